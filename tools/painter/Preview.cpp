/*
 * Builds sample scenes in memory and writes them as PNG files. For the globe, a painted video
 * frame is warped into the scene, flakes are added to it and the globe picture is blended on top,
 * all on the same surface. Cairo drawing alternates with loops that work on the raw pixels, so the
 * scene is flushed before such a loop and marked dirty after it. The strip preview is plain cairo
 * drawing on a surface of its own.
 */
#include "Preview.h"

#include "Layout.h"
#include "Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// 16:9, like the 1056 x 594 area it is warped into, so the picture keeps its proportions. The size
// itself is free, as the frame is sampled with coordinates from 0 to 1.
constexpr int kFrameWidth = 1280;
constexpr int kFrameHeight = 720;

// A stand-in for the host's video: a concert stage at night.
cairo_surface_t* paintSampleFrame() {
    // RGB24 takes four bytes per pixel, which sampleBilinear relies on. The caller destroys the
    // surface.
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFrameWidth, kFrameHeight);
    cairo_t* cr = cairo_create(frame);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, kFrameHeight);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.05, 0.02, 0.18);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.38, 0.06, 0.42);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.95, 0.35, 0.20);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Light beams fanning out from the rig.
    const double colours[][3] = {{0.3, 0.8, 1.0}, {1.0, 0.4, 0.8}, {1.0, 0.85, 0.3}, {0.5, 1.0, 0.6}};
    for (int i = 0; i < 7; ++i) {
        const double x = 140.0 + i * 170.0;
        const double* c = colours[i % 4];
        cairo_pattern_t* beam = cairo_pattern_create_linear(0, 0, 0, kFrameHeight);
        cairo_pattern_add_color_stop_rgba(beam, 0.0, c[0], c[1], c[2], 0.65);
        cairo_pattern_add_color_stop_rgba(beam, 1.0, c[0], c[1], c[2], 0.0);
        cairo_set_source(cr, beam);
        cairo_move_to(cr, x - 6, 0);
        cairo_line_to(cr, x + 6, 0);
        // A beam widens from 12 pixels at the top to 180 at the bottom. Its foot shifts by 60 for
        // each step away from the middle beam: -180 for the first, 0 for the fourth, 180 for the
        // last.
        cairo_line_to(cr, x + 90 + (i - 3) * 60, kFrameHeight);
        cairo_line_to(cr, x - 90 + (i - 3) * 60, kFrameHeight);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(beam);
    }
    // The crowd in silhouette.
    Random random(2024);
    cairo_set_source_rgb(cr, 0.03, 0.01, 0.05);
    cairo_move_to(cr, 0, kFrameHeight);
    // The last head starts at 1260 and ends at 1288, past the right edge, so the crowd leaves no
    // gap there.
    for (double x = 0; x <= kFrameWidth; x += 28) {
        const double head = kFrameHeight - random.range(90, 150);
        cairo_line_to(cr, x, head + 30);
        cairo_arc(cr, x + 14, head + 14, 14, M_PI, 2 * M_PI);
    }
    cairo_line_to(cr, kFrameWidth, kFrameHeight);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(frame);
    return frame;
}

// Mixes the four pixels around a position, with u and v running from 0 to 1 from the top-left
// corner, and returns an opaque pixel. Byte c of a pixel goes to bits 8 * c of the result, which
// matches memory order on a little-endian machine.
std::uint32_t sampleBilinear(cairo_surface_t* image, double u, double v) {
    const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Pixel centres lie at half positions, hence the 0.5. With w = 1280, u = 0.5 gives x = 639.5,
    // an equal mix of columns 639 and 640; u = 0 gives -0.5 and is held at column 0.
    const double x = std::clamp(u * w - 0.5, 0.0, w - 1.0), y = std::clamp(v * h - 0.5, 0.0, h - 1.0);
    const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    // In the last column or row the neighbour is the pixel itself, so nothing is read beyond the
    // image.
    const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const double fx = x - x0, fy = y - y0;
    std::uint32_t out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        auto at = [&](int px, int py) { return data[py * stride + px * 4 + c]; };
        const double top = at(x0, y0) * (1 - fx) + at(x1, y0) * fx;
        const double bottom = at(x0, y1) * (1 - fx) + at(x1, y1) * fx;
        // A weighted mean of bytes stays within 255, so no channel spills into the next.
        out |= static_cast<std::uint32_t>(std::lround(top * (1 - fy) + bottom * fy)) << (8 * c);
    }
    return out;
}

// The effect's fisheye: the frame fills a 1056 x 594 quad, magnified in its middle.
void drawWarpedFrame(cairo_surface_t* scene, cairo_surface_t* frame) {
    cairo_surface_flush(scene);
    unsigned char* data = cairo_image_surface_get_data(scene);
    const int stride = cairo_image_surface_get_stride(scene);
    const double centreX = (layout::kInputLeft + layout::kInputRight) / 2;
    const double centreY = (layout::kInputTop + layout::kInputBottom) / 2;
    const double halfW = (layout::kInputRight - layout::kInputLeft) / 2;
    const double halfH = (layout::kInputBottom - layout::kInputTop) / 2;
    for (int py = static_cast<int>(layout::kInputTop); py < static_cast<int>(layout::kInputBottom); ++py) {
        for (int px = static_cast<int>(layout::kInputLeft); px < static_cast<int>(layout::kInputRight); ++px) {
            // Position of the pixel's centre relative to the middle of the area, about -1 to 1
            // each way, with y pointing up.
            const double x = (px + 0.5 - centreX) / halfW, y = (centreY - (py + 0.5)) / halfH;
            const double r = std::hypot(x, y);
            // The slope of 0.25 at the centre magnifies the middle four times. A corner, r =
            // 1.414, maps to itself, while r = 1 samples the frame at 0.78.
            const double warped = 0.25 * r + 0.75 * r * r / std::sqrt(2.0);
            const double scale = r > 0 ? warped / r : 0.0;
            // Back to 0 to 1; v is turned over because the frame's rows run downwards.
            const double u = x * scale / 2 + 0.5, v = 1.0 - (y * scale / 2 + 0.5);
            *reinterpret_cast<std::uint32_t*>(data + py * stride + px * 4) = sampleBilinear(frame, u, v);
        }
    }
    cairo_surface_mark_dirty(scene);
}

// Flakes drifting in the window, added onto the scene as the effect adds them.
void drawFlakes(cairo_surface_t* scene, cairo_surface_t* strip) {
    cairo_t* cr = cairo_create(scene);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    Random random(1031);
    for (int i = 0; i < 60; ++i) {
        // The square root spreads the flakes evenly over the disc; without it they would crowd at
        // the centre. A draw of 0.25 gives 140, half the radius, and that inner disc holds a
        // quarter of the area.
        const double angle = random.range(0, 2 * M_PI), distance = std::sqrt(random.uniform()) * 280.0;
        const double x = layout::kCentreX + distance * std::cos(angle);
        const double y = layout::kCentreY + distance * std::sin(angle);
        const double size = random.range(14.0, 30.0);
        // The draw stays below 1, so this is 0 to 7: the strip must hold eight sprites of 64
        // pixels side by side.
        const int sprite = static_cast<int>(random.uniform() * 8);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, random.range(0, M_PI));
        cairo_scale(cr, size / 64.0, size / 64.0);
        cairo_rectangle(cr, -32, -32, 64, 64);
        cairo_clip(cr);
        // Shifts the strip so that the chosen sprite fills the clipped square. For sprite 3 the
        // strip starts at -224, and its columns 192 to 255 land on -32 to 32; the clip hides the
        // neighbours.
        cairo_set_source_surface(cr, strip, -32 - 64 * sprite, -32);
        cairo_paint_with_alpha(cr, random.range(0.6, 1.0));
        cairo_restore(cr);
    }
    cairo_destroy(cr);
}

// The globe on top with the effect's blending: the picture's (premultiplied) colour times its
// alpha, plus what lies below times one minus its alpha.
void blendGlobe(cairo_surface_t* scene, cairo_surface_t* globe) {
    cairo_surface_flush(scene);
    unsigned char* out = cairo_image_surface_get_data(scene);
    const unsigned char* in = cairo_image_surface_get_data(globe);
    const int outStride = cairo_image_surface_get_stride(scene), inStride = cairo_image_surface_get_stride(globe);
    // Both surfaces must have the layout's full size, since their own sizes are not asked for.
    for (int y = 0; y < layout::kHeight; ++y) {
        for (int x = 0; x < layout::kWidth; ++x) {
            const unsigned char* g = in + y * inStride + x * 4;
            unsigned char* s = out + y * outStride + x * 4;
            // Alpha is applied to a colour that already contains it. A stored 59 with alpha 76
            // over a scene value of 200 gives 59 * 0.298 + 200 * 0.702 = 158.
            const double alpha = g[3] / 255.0;
            for (int c = 0; c < 3; ++c)
                s[c] = static_cast<unsigned char>(std::lround(std::min(255.0, g[c] * alpha + s[c] * (1.0 - alpha))));
            s[3] = 255;
        }
    }
    cairo_surface_mark_dirty(scene);
}

}  // namespace

bool writeGlobePreview(cairo_surface_t* globe, cairo_surface_t* strip, const std::string& path) {
    // A new image surface starts out black, so the scene stays black around the warped frame until
    // the globe covers it.
    cairo_surface_t* scene = cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout::kWidth, layout::kHeight);
    cairo_surface_t* frame = paintSampleFrame();
    drawWarpedFrame(scene, frame);
    cairo_surface_destroy(frame);
    drawFlakes(scene, strip);
    blendGlobe(scene, globe);
    const bool written = cairo_surface_write_to_png(scene, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(scene);
    return written;
}

bool writeStripPreview(cairo_surface_t* strip, const std::string& path) {
    const int width = cairo_image_surface_get_width(strip) * 2, height = cairo_image_surface_get_height(strip) * 2;
    cairo_surface_t* preview = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(preview);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.04, 0.07, 0.18);
    cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.10, 0.16, 0.32);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Scaled only now, because the sky's gradient above is laid out in the preview's own pixels.
    cairo_scale(cr, 2.0, 2.0);
    cairo_set_source_surface(cr, strip, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(preview, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(preview);
    return written;
}
