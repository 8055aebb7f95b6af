#include "FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

const cairo_user_data_key_t kFaceKey{};

void doneFace(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}  // namespace

FontFace::FontFace(const std::string& path) {
    FT_Library ft = nullptr;
    if (FT_Init_FreeType(&ft) != 0) return;
    library = ft;
    FT_Face face = nullptr;
    if (FT_New_Face(ft, path.c_str(), 0, &face) != 0) return;
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // cairo may keep the face past our last use of it; it hands it back to FreeType itself.
    if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, doneFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        cairoFace = nullptr;
        FT_Done_Face(face);
    }
}

FontFace::~FontFace() {
    if (cairoFace) cairo_font_face_destroy(cairoFace);
    // Fonts cached by cairo hold the face until its static data is reset.
    cairo_debug_reset_static_data();
    if (library) FT_Done_FreeType(static_cast<FT_Library>(library));
}
