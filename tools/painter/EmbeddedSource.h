// Turns a picture into the C++ source that compiles it into the plug-in.
#pragma once

#include <cairo.h>

#include <string>

// The object file format of the module the source is compiled into: ELF (Linux) or COFF (Windows).
enum class ObjectFormat { Elf, Coff };

// Splits the picture's pixels (blue, green, red, alpha bytes; rows top to bottom, no padding)
// into `bandCount` bands of rows, as even as can be, compresses each band on its own with LZF
// into <folder>/<stem>.lzf, one after the other, and writes <folder>/<stem>.cpp, which embeds
// those bytes as `g_imageData` with their length `g_imageDataSize` and the bands' table
// `g_imageBands` of `g_imageBandCount` entries (see EmbeddedPictures.h), in namespace
// `nameSpace` (empty: the global namespace). False, with a message on standard error, when
// the picture cannot be compressed or a file cannot be written.
bool writeEmbeddedPicture(cairo_surface_t* picture, const std::string& folder, const std::string& stem,
                          const std::string& nameSpace, const std::string& description, int bandCount,
                          ObjectFormat format);
