/*
 * Supplies one shared cairo font face, loaded through FreeType on first use, with a fallback when
 * that fails.
 */
#include "media/SansFont.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace ffglmedia {

namespace {

const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

cairo_font_face_t* loadFace() {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) {
        if (library != nullptr) FT_Done_FreeType(library);
        return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                          CAIRO_FONT_WEIGHT_NORMAL);
    }
    // The FreeType library and face stay open because the cairo face keeps using them.
    return cairo_ft_font_face_create_for_ft_face(face, 0);
}

}  // namespace

cairo_font_face_t* sansFontFace() {
    // A static local is initialised once, even when several threads make the first call.
    static cairo_font_face_t* const face = loadFace();
    return face;
}

}  // namespace ffglmedia
