// A cairo font face read from a font file through FreeType. It must outlive every other cairo
// object of the program: its destructor resets cairo's caches, which hold the face.
#pragma once

#include <cairo.h>

#include <string>

class FontFace {
public:
    explicit FontFace(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Null when the file could not be read as a font.
    cairo_font_face_t* face() const { return cairoFace; }

private:
    void* library = nullptr;  // FT_Library
    cairo_font_face_t* cairoFace = nullptr;
};
