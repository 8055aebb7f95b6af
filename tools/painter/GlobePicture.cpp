/*
 * Paints the whole picture onto one surface from back to front, so the order of the calls decides
 * what covers what: the pedestal's back goes under the glass, its front over it.
 */
#include "GlobePicture.h"

#include "Backdrop.h"
#include "GlassGlobe.h"
#include "Layout.h"
#include "Pedestal.h"
#include "SnowLandscape.h"

cairo_surface_t* paintGlobePicture(cairo_font_face_t* greetingFace) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout::kWidth, layout::kHeight);
    cairo_t* cr = cairo_create(surface);
    paintBackdrop(cr);
    paintPedestalBack(cr);
    paintGlobeInterior(cr);
    paintSnowLandscape(cr);
    paintGlassRim(cr);
    paintGlassHighlights(cr);
    paintPedestalFront(cr, greetingFace);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}
