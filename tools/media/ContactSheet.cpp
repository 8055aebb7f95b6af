/*
 * Gathers frames as thumbnails of one width and draws them in a grid, with a title above and a
 * label under each. add() scales at once and keeps only the small picture, so full-size frames
 * need not stay in memory. render() lays out whatever has been added and changes nothing, so it
 * can be repeated, and write() passes its result to the PNG writer.
 */
#include "media/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "media/CairoImage.h"
#include "media/PngFile.h"
#include "media/SansFont.h"

namespace ffglmedia {

namespace {

constexpr double kBackground[3] = {0.094, 0.098, 0.114};
constexpr double kBorder[3] = {0.23, 0.24, 0.27};
constexpr double kTitleSize = 20;
constexpr double kLabelSize = 13;

// `text` at `size` with its baseline at y, starting at x or centred in x .. x + width, and
// clipped to that width.
void drawText(cairo_t* cr, const std::string& text, double size, double x, double width,
              double y, bool centred) {
    cairo_save(cr);
    // The box reaches 1.5 sizes above the baseline and half a size below: 19.5 and 6.5 pixels for
    // a label of size 13. The save and restore around it confine the clip to this text.
    cairo_rectangle(cr, x, y - size * 1.5, width, size * 2);
    cairo_clip(cr);
    cairo_set_font_face(cr, sansFontFace());
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    // Text 60 wide in a width of 100 starts at x + 20. Text that is too wide starts at x, so its
    // beginning stays visible and its end is cut.
    const double left = centred ? x + std::max(0.0, (width - extents.x_advance) / 2) : x;
    cairo_move_to(cr, left, y);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

}  // namespace

ContactSheet::ContactSheet(std::string title, int columns, int thumbnailWidth)
    : title(std::move(title)), columns(std::max(1, columns)),
      thumbnailWidth(std::max(1, thumbnailWidth)) {}

bool ContactSheet::add(const Image& frame, const std::string& label) {
    // surfaceFromImage() reads width * height * 4 bytes without checking, so the buffer must match
    // exactly.
    if (frame.isEmpty() || frame.rgba.size() != size_t(frame.width) * frame.height * 4)
        return false;
    // 1920 x 1080 at width 320 gives 180. A very flat frame would round to 0, hence the minimum of
    // 1.
    const int height =
        std::max(1, int(std::lround(double(thumbnailWidth) * frame.height / frame.width)));
    cairo_surface_t* source = surfaceFromImage(frame);
    cairo_surface_t* scaled = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, thumbnailWidth, height);
    cairo_t* cr = cairo_create(scaled);
    // The height was rounded, so each axis has its own factor and the frame fills the thumbnail
    // exactly.
    cairo_scale(cr, double(thumbnailWidth) / frame.width, double(height) / frame.height);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Repeats the edge pixels outwards; otherwise the filter would blend transparency into the
    // borders.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    thumbnails.push_back({imageFromSurface(scaled), label});
    cairo_surface_destroy(scaled);
    cairo_surface_destroy(source);
    return true;
}

Image ContactSheet::render() const {
    const int count = frameCount();
    // Fewer frames than columns make a narrower sheet. The minimum of 1 avoids dividing by zero
    // when there are no frames.
    const int usedColumns = std::max(1, std::min(columns, count));
    // Rounds up: 7 frames in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = (count + usedColumns - 1) / usedColumns;
    int tallest = 0;
    for (const Thumbnail& thumbnail : thumbnails) tallest = std::max(tallest, thumbnail.image.height);
    const int rowHeight = tallest + kLabelHeight + kMargin;
    const int width = kMargin + usedColumns * (thumbnailWidth + kMargin);
    const int height = kTitleHeight + rows * rowHeight;

    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, kBackground[0], kBackground[1], kBackground[2]);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.96);
    drawText(cr, title, kTitleSize, kMargin, width - 2 * kMargin, kTitleHeight - 14, false);

    for (int i = 0; i < count; ++i) {
        const Thumbnail& thumbnail = thumbnails[size_t(i)];
        const int left = kMargin + (i % usedColumns) * (thumbnailWidth + kMargin);
        const int rowTop = kTitleHeight + (i / usedColumns) * rowHeight;
        // Centres lower thumbnails in the row: 120 high beside a tallest of 180 starts 30 down.
        const int top = rowTop + (tallest - thumbnail.image.height) / 2;

        // A filled rectangle one pixel larger on each side, then covered with background, leaves a
        // thin border; transparent parts of the picture show background, not border colour.
        cairo_rectangle(cr, left - 1, top - 1, thumbnailWidth + 2, thumbnail.image.height + 2);
        cairo_set_source_rgb(cr, kBorder[0], kBorder[1], kBorder[2]);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, kBackground[0], kBackground[1], kBackground[2]);
        cairo_rectangle(cr, left, top, thumbnailWidth, thumbnail.image.height);
        cairo_fill(cr);
        cairo_surface_t* picture = surfaceFromImage(thumbnail.image);
        cairo_set_source_surface(cr, picture, left, top);
        cairo_paint(cr);
        // The context keeps its own reference to the source surface, so ours can go now.
        cairo_surface_destroy(picture);

        cairo_set_source_rgb(cr, 0.82, 0.84, 0.88);
        // Measured from the tallest thumbnail, so the labels of all rows sit at the same depth,
        // whatever each picture's height.
        drawText(cr, thumbnail.label, kLabelSize, left, thumbnailWidth,
                 rowTop + tallest + kLabelHeight - 8, true);
    }
    cairo_destroy(cr);
    Image picture = imageFromSurface(sheet);
    cairo_surface_destroy(sheet);
    return picture;
}

bool ContactSheet::write(const std::string& path, std::string& error) const {
    return writePng(path, render(), error);
}

}  // namespace ffglmedia
