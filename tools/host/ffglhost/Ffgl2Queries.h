#pragma once
// The description queries FFGL 2 adds: a parameter's range, group, visibility, usage,
// elements, separators and file extensions; strings copied into a host's buffer; the short
// name and the thumbnail. The optional queries (groups and separators came with 2.2, display
// names with 2.3) are made with PluginLibrary::call: FF_FAIL there only means "none".
#include <cstdint>
#include <string>
#include <vector>

#include "ffgl/FFGL2.h"
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

class PluginLibrary;

// The longest string a host takes from a plug-in's pointer (names, elements, extensions).
constexpr size_t longestPluginString = 4096;
// The largest thumbnail side a host takes.
constexpr FFUInt32 largestThumbnailSide = 4096;

// A string the plug-in answers as a pointer, read up to its zero or longestPluginString; empty
// for null or FF_FAIL.
std::string answeredString(FFWord answer);
// Everything beyond name, type and default of `parameter` (its number set).
void readFfgl2Details(PluginLibrary& library, ParameterInfo& parameter);
// FF_GET_PARAM_GROUP or FF_GET_PARAM_DISPLAY_NAME (`code`) of parameter `number` into a zeroed
// buffer of the host's; false when the plug-in answers FF_FAIL.
bool copiedString(PluginLibrary& library, FFUInt32 code, FFUInt32 number, void* instance, std::string& text);
// FF_GET_PLUGIN_SHORT_NAME; empty when there is none.
std::string shortName(PluginLibrary& library);

// A thumbnail's size and its pixels, native 0xRRGGBBAA words, rows top first.
struct Thumbnail {
    FFUInt32 width = 0;
    FFUInt32 height = 0;
    std::vector<uint32_t> pixels;
};
// FF_GET_THUMBNAIL: the size only, or (withPixels) the size and then the pixels. False for none,
// with `error` set when the plug-in answers something no host can take (a size of 0 or beyond
// largestThumbnailSide, a second call that fails).
bool readThumbnail(PluginLibrary& library, bool withPixels, Thumbnail& thumbnail, std::string& error);

}  // namespace ffglhost
