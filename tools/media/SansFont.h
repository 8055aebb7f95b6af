#pragma once
// The one typeface of test pictures and contact sheets: DejaVu Sans from Debian's
// fonts-dejavu-core, read through FreeType so that every machine draws the same glyphs.
#include <cairo.h>

namespace ffglmedia {

// Loaded once and kept for the life of the process (not to be destroyed by the caller); where
// the font file is missing, cairo's own "sans-serif" face.
cairo_font_face_t* sansFontFace();

}  // namespace ffglmedia
