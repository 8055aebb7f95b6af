/*
 * Draws snowflakes from a table of designs and lays them side by side in one strip. Each flake is
 * built from a single arm along the x axis, repeated at six angles, with the centre piece drawn
 * last over the joints. A blurred copy goes beneath the crisp one as a halo. The strip painter
 * measures each finished sprite and repaints it at a corrected scale until its margin fits. The
 * drawing helpers work in unscaled units about the origin and rely on the colour, caps and
 * transform that paintFlake sets up.
 */
#include "FlakeStrip.h"

#include "Blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Measured before paintFlake's scale is applied, as are the other lengths and widths of a design.
constexpr double kArmReach = 26.0;  // from the centre to the tip of an arm, in pixels

enum class Tip { None, Diamond, Fork, Disc, Arrow };
enum class Centre { Disc, Hexagon, HexagonRing, PlateWithRing };

// A pair of side branches leaving the arm symmetrically.
struct Branch {
    double at;      // where along the arm, 0 centre to 1 tip
    double length;  // pixels
    double angle;   // degrees from the arm
    double width;
    bool forked;    // whether the branch grows two twigs of its own
};

// The designs are brace-initialised by position, so a field that is added or moved here changes
// the meaning of each entry in designs().
struct Design {
    double armWidth;
    std::vector<Branch> branches;
    Tip tip;
    Centre centre;
    double centreSize;
    double ringRadius;   // a hexagon joining the arms, or 0
    bool platedArms;     // arms widen into plates
};

// Uses the current source and operator, so under CAIRO_OPERATOR_CLEAR the same call cuts a groove
// instead of drawing one.
void line(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

// Only lays the path; the caller fills or strokes it. The radius runs to the corners, and with
// rotation 0 the corners lie on the arms' axes.
void hexagon(cairo_t* cr, double radius, double rotation) {
    for (int i = 0; i < 6; ++i) {
        const double a = rotation + i * M_PI / 3;
        if (i == 0)
            cairo_move_to(cr, radius * std::cos(a), radius * std::sin(a));
        else
            cairo_line_to(cr, radius * std::cos(a), radius * std::sin(a));
    }
    cairo_close_path(cr);
}

// Two strokes from (x, 0) on the arm, `degrees` either side of it.
void mirroredStrokes(cairo_t* cr, double x, double degrees, double length, double width) {
    for (int side = -1; side <= 1; side += 2) {
        const double a = side * degrees * M_PI / 180.0;
        line(cr, x, 0, x + length * std::cos(a), length * std::sin(a), width);
    }
}

// One pair of branches at `base` along the arm, mirrored about the arm (the x axis).
void branchPair(cairo_t* cr, const Branch& b) {
    const double base = b.at * kArmReach;
    for (int side = -1; side <= 1; side += 2) {
        const double a = side * b.angle * M_PI / 180.0;
        const double x1 = base + b.length * std::cos(a), y1 = b.length * std::sin(a);
        line(cr, base, 0, x1, y1, b.width);
        if (b.forked) {
            // Twigs shrink towards the branch's end: a length of 11.5 gives about 2.6 at t = 0.45
            // and 1.4 at t = 0.75.
            for (double t : {0.45, 0.75}) {
                const double bx = base + t * b.length * std::cos(a), by = t * b.length * std::sin(a);
                const double twig = b.length * 0.35 * (1.1 - t);
                // Turns 60 degrees back towards the arm's direction on either side, so twigs on a
                // 60 degree branch run parallel to the arm.
                const double outward = a - side * M_PI / 3;
                line(cr, bx, by, bx + twig * std::cos(outward), by + twig * std::sin(outward), b.width * 0.8);
            }
        }
    }
}

void tip(cairo_t* cr, const Design& d) {
    const double end = kArmReach;
    switch (d.tip) {
    case Tip::None:
        break;
    case Tip::Diamond:
        cairo_move_to(cr, end - 9, 0);
        cairo_line_to(cr, end - 4.5, -3.6);
        cairo_line_to(cr, end - 0.5, 0);
        cairo_line_to(cr, end - 4.5, 3.6);
        cairo_close_path(cr);
        cairo_fill(cr);
        break;
    case Tip::Fork:
        // Starts 6 short of the tip, and 6.5 at 32 degrees advances about 5.5, so the prongs end
        // just inside the arm's reach.
        mirroredStrokes(cr, end - 6, 32.0, 6.5, d.armWidth * 0.8);
        break;
    case Tip::Disc:
        cairo_arc(cr, end - 2.6, 0, 2.8, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Tip::Arrow:
        // An angle above 90 degrees sends the strokes backwards: from 24.5 they end near x = 19,
        // which makes the barbs of an arrowhead.
        mirroredStrokes(cr, end - 1.5, 140.0, 7.0, d.armWidth * 0.75);
        break;
    }
}

void arm(cairo_t* cr, const Design& d) {
    // The round cap adds half the line width, so the arm is shortened by that much to end exactly
    // at kArmReach. Under a disc it stops earlier and its cap is hidden in the disc.
    const double length = d.tip == Tip::Disc ? kArmReach - 3.0 : kArmReach - d.armWidth / 2;
    if (d.platedArms) {
        // A slender kite with a ridge cut along it.
        cairo_move_to(cr, 2, 0);
        cairo_curve_to(cr, 7, -5.5, 14, -6.0, kArmReach - 0.5, 0);
        cairo_curve_to(cr, 14, 6.0, 7, 5.5, 2, 0);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_save(cr);
        // CLEAR makes the strokes transparent rather than dark, so whatever lies behind the sprite
        // shows through the ridge. The restore brings back the normal operator for the branches
        // and the tip.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        line(cr, 6, 0, kArmReach - 6, 0, 1.0);
        for (double x : {11.0, 16.0}) {
            line(cr, x, 0, x + 2.5, -2.6, 0.9);
            line(cr, x, 0, x + 2.5, 2.6, 0.9);
        }
        cairo_restore(cr);
    } else {
        line(cr, 0, 0, length, 0, d.armWidth);
    }
    for (const Branch& b : d.branches) branchPair(cr, b);
    tip(cr, d);
}

// Has to run after the arms: they all start at or near the origin, and the hole of the Hexagon
// centre must cut through them as well as through the plate.
void centre(cairo_t* cr, const Design& d) {
    const double s = d.centreSize;
    switch (d.centre) {
    case Centre::Disc:
        cairo_arc(cr, 0, 0, s, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Centre::Hexagon:
        hexagon(cr, s, 0);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, 0, 0, s * 0.3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
        break;
    case Centre::HexagonRing:
        cairo_set_line_width(cr, 1.8);
        hexagon(cr, s, 0);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, s * 0.35, 0, 2 * M_PI);
        cairo_fill(cr);
        break;
    case Centre::PlateWithRing:
        hexagon(cr, s, 0);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, 1.1);
        hexagon(cr, s * 0.62, 0);
        cairo_stroke(cr);
        cairo_restore(cr);
        break;
    }
    if (d.ringRadius > 0) {
        cairo_set_line_width(cr, 1.7);
        hexagon(cr, d.ringRadius, 0);
        cairo_stroke(cr);
    }
}

// The order of the entries is the order of the sprites in the strip. paintFlakeStrip indexes this
// table up to kSpriteCount, so it needs at least that many designs.
const std::vector<Design>& designs() {
    static const std::vector<Design> all = {
        // Fern-like dendrite.
        {2.6, {{0.36, 9.0, 60, 2.0, false}, {0.58, 8.0, 60, 1.8, false}, {0.78, 5.0, 60, 1.6, false}},
         Tip::None, Centre::HexagonRing, 5.5, 0, false},
        // Many short twigs.
        {2.2, {{0.30, 6.5, 45, 1.5, false}, {0.44, 7.0, 45, 1.5, false}, {0.58, 6.5, 45, 1.5, false},
               {0.71, 5.0, 45, 1.4, false}, {0.83, 3.5, 45, 1.3, false}},
         Tip::None, Centre::Disc, 3.6, 0, false},
        // A plate with diamond tips.
        {3.0, {{0.55, 4.5, 60, 1.8, false}}, Tip::Diamond, Centre::PlateWithRing, 10.5, 0, false},
        // Sectored plates.
        {2.0, {}, Tip::None, Centre::Hexagon, 4.5, 0, true},
        // Forked tips and a ring joining the arms.
        {2.6, {{0.32, 5.0, 60, 1.6, false}}, Tip::Fork, Centre::Disc, 3.0, 12.5, false},
        // Discs on the tips, small rings of twigs.
        {2.2, {{0.30, 5.5, 60, 1.6, false}, {0.62, 6.5, 50, 1.6, false}}, Tip::Disc, Centre::HexagonRing, 6.5,
         0, false},
        // Big branches that branch again.
        {2.6, {{0.42, 11.5, 60, 1.9, true}, {0.76, 5.5, 60, 1.6, false}}, Tip::None, Centre::Hexagon, 5.0, 0,
         false},
        // Arrow tips with wide side branches.
        {3.0, {{0.30, 4.0, 70, 1.7, false}, {0.52, 7.5, 70, 1.9, false}}, Tip::Arrow, Centre::Hexagon, 7.0, 0,
         false},
    };
    return all;
}

void paintFlake(cairo_surface_t* cell, const Design& d, double scale) {
    cairo_t* cr = cairo_create(cell);
    // Puts the origin at the cell's middle, (32, 32). The scale that follows applies to line
    // widths too, so a flake keeps its proportions when it is resized.
    cairo_translate(cr, kSpriteSize / 2.0, kSpriteSize / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        arm(cr, d);
        cairo_restore(cr);
    }
    centre(cr, d);
    cairo_destroy(cr);
}

// The crystal with a soft halo under it, on a new cell-sized surface.
cairo_surface_t* paintSprite(const Design& d, double scale) {
    cairo_surface_t* sprite = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSpriteSize, kSpriteSize);
    cairo_surface_t* crisp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSpriteSize, kSpriteSize);
    paintFlake(crisp, d, scale);
    paintFlake(sprite, d, scale);
    // Works on the pixels directly, after paintFlake has released its context. The blur is a fixed
    // number of pixels whatever the scale, so the halo does not grow with the flake.
    blurSurface(sprite, 1.4);
    cairo_t* cr = cairo_create(sprite);
    // DEST_IN keeps the colour already there and multiplies it by the source's alpha, here 0.7.
    // The operator must return to OVER before the crisp flake is laid on top, or it would only
    // mask the halo.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);  // the halo, fainter
    cairo_set_source_rgba(cr, 0, 0, 0, 0.7);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, crisp, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(crisp);
    // margin() reads the pixel memory directly, so pending drawing has to be finished first.
    cairo_surface_flush(sprite);
    return sprite;
}

// Distance from the cell's edge to the nearest visible pixel.
int margin(cairo_surface_t* sprite) {
    const unsigned char* data = cairo_image_surface_get_data(sprite);
    const int stride = cairo_image_surface_get_stride(sprite);
    // Starts at the largest possible answer, 32, which is also the result for a blank sprite. Any
    // alpha above zero counts as visible, so the faint fringe of the halo is included.
    int nearest = kSpriteSize / 2;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x)
            if (data[y * stride + x * 4 + 3] != 0)
                nearest = std::min({nearest, x, y, kSpriteSize - 1 - x, kSpriteSize - 1 - y});
    return nearest;
}

}  // namespace

cairo_surface_t* paintFlakeStrip() {
    cairo_surface_t* strip =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSpriteSize * kSpriteCount, kSpriteSize);
    cairo_t* cr = cairo_create(strip);
    const std::vector<Design>& all = designs();
    for (int i = 0; i < kSpriteCount; ++i) {
        // Sized so that the flake, halo included, comes to within 4 px of its cell's edge.
        const int wanted = 4;
        double scale = 1.0;
        cairo_surface_t* sprite = paintSprite(all[static_cast<size_t>(i)], scale);
        // One correction may miss, because the halo does not scale and the margin is a whole
        // number, so up to four repaints follow. The last sprite is used even if its margin is
        // still off.
        for (int attempt = 0; attempt < 4 && margin(sprite) != wanted; ++attempt) {
            const double reach = kSpriteSize / 2.0 - margin(sprite);
            // With a margin of 2 the flake reaches 30 from the middle and 28 is wanted, so the
            // scale shrinks by 28 / 30. A flake that overruns the cell measures 0 and may need
            // several rounds.
            scale *= (kSpriteSize / 2.0 - wanted) / reach;
            cairo_surface_destroy(sprite);
            sprite = paintSprite(all[static_cast<size_t>(i)], scale);
        }
        // Outside the sprite this source is transparent, so painting the whole strip leaves the
        // neighbouring cells alone.
        cairo_set_source_surface(cr, sprite, i * kSpriteSize, 0);
        cairo_paint(cr);
        cairo_surface_destroy(sprite);
    }
    cairo_destroy(cr);
    cairo_surface_flush(strip);
    return strip;
}
