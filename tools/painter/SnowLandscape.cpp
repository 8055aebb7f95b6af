/*
 * Paints the snowy hills and two fir trees in the lower half of the globe. The scene is built from
 * back to front in three layers, each clipped to the sphere and then laid onto the picture: the
 * far and middle drifts, the trees, and the front drift. A drift is described by the points of its
 * crest, and the same outline serves for its fill, its shadow and the clipping of its highlight
 * and glints. Random details come from fixed seeds, so the number and order of the draws are part
 * of the picture.
 */
#include "SnowLandscape.h"

#include "Layout.h"
#include "Random.h"
#include "SoftLayer.h"

#include <cmath>
#include <cstdint>

using layout::kCentreX;
using layout::kCentreY;
using layout::kGlobeRadius;

namespace {

// At 808, so that the flat underside of the drifts falls outside the sphere and is clipped away.
constexpr double kGround = kCentreY + kGlobeRadius + 10.0;  // below the sphere

// A crest point in picture pixels. A crest lists its points from left to right.
struct Point {
    double x, y;
};

// A drift whose crest passes smoothly through the given points, filled down to the ground.
void driftPath(cairo_t* cr, const Point* crest, int count) {
    cairo_move_to(cr, crest[0].x, kGround);
    cairo_line_to(cr, crest[0].x, crest[0].y);
    for (int i = 0; i + 1 < count; ++i) {
        // Horizontal tangents at every point: rounded tops and smooth valleys.
        const double dx = (crest[i + 1].x - crest[i].x) * 0.45;
        // The control points lie 45 % of the way in from either end, so they do not pass each
        // other. From (720, 600) to (905, 641) they are (803.25, 600) and (821.75, 641).
        cairo_curve_to(cr, crest[i].x + dx, crest[i].y, crest[i + 1].x - dx, crest[i + 1].y, crest[i + 1].x,
                       crest[i + 1].y);
    }
    cairo_line_to(cr, crest[count - 1].x, kGround);
    cairo_close_path(cr);
}

// Snow lit from the upper left: white where the light falls, blue in the shade.
cairo_pattern_t* snowShade(double lightX, double lightY, double reach, double brightness) {
    // Beyond the reach a gradient keeps its last colour. The middle drift is lit from (720, 560)
    // with a reach of 560, so its right end, some 600 away, lies in full shade.
    cairo_pattern_t* p = cairo_pattern_create_radial(lightX, lightY, 0, lightX, lightY, reach);
    cairo_pattern_add_color_stop_rgb(p, 0.0, brightness, brightness, brightness);
    cairo_pattern_add_color_stop_rgb(p, 0.45, 0.90 * brightness, 0.93 * brightness, 0.99 * brightness);
    cairo_pattern_add_color_stop_rgb(p, 1.0, 0.60 * brightness, 0.70 * brightness, 0.88 * brightness);
    return p;
}

// Takes over the shade and destroys it, so that callers can pass a fresh snowShade directly; a
// pattern can't be used for a second drift.
void fillDrift(cairo_t* cr, const Point* crest, int count, cairo_pattern_t* shade) {
    driftPath(cr, crest, count);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

// A soft blue shadow that a drift throws on the snow behind it, just above its crest.
void driftShadow(cairo_t* cr, const Point* crest, int count) {
    SoftLayer shadow(static_cast<int>(kCentreX - kGlobeRadius), static_cast<int>(kCentreY),
                     static_cast<int>(2 * kGlobeRadius), static_cast<int>(kGlobeRadius + 20));
    cairo_t* sc = shadow.context();
    // Moves the silhouette right and up, so that a strip of it shows above the crest. The drift
    // itself must be filled afterwards to cover the rest.
    cairo_translate(sc, 6.0, -5.0);
    driftPath(sc, crest, count);
    cairo_set_source_rgba(sc, 0.35, 0.45, 0.70, 0.45);
    cairo_fill(sc);
    shadow.blur(5.0);
    shadow.paintOnto(cr);
}

// The light rim along a crest, where the snow faces the light.
void crestHighlight(cairo_t* cr, const Point* crest, int count) {
    SoftLayer rim(static_cast<int>(kCentreX - kGlobeRadius), static_cast<int>(kCentreY),
                  static_cast<int>(2 * kGlobeRadius), static_cast<int>(kGlobeRadius + 20));
    cairo_t* rc = rim.context();
    driftPath(rc, crest, count);
    // Clipped before the shift below, so the clip stays on the true crest while the line moves
    // down. The stroke, 5 wide and 3 lower, then lies wholly inside the snow, about 0.5 to 5.5
    // below a level crest.
    cairo_clip(rc);
    cairo_translate(rc, 0.0, 3.0);
    // The same curves as in driftPath, but without the sides and the ground, which must not be
    // stroked.
    for (int i = 0; i + 1 < count; ++i) {
        const double dx = (crest[i + 1].x - crest[i].x) * 0.45;
        if (i == 0) cairo_move_to(rc, crest[0].x, crest[0].y);
        cairo_curve_to(rc, crest[i].x + dx, crest[i].y, crest[i + 1].x - dx, crest[i + 1].y, crest[i + 1].x,
                       crest[i + 1].y);
    }
    cairo_set_line_width(rc, 5.0);
    cairo_set_source_rgba(rc, 1, 1, 1, 0.9);
    cairo_stroke(rc);
    rim.blur(2.0);
    rim.paintOnto(cr);
}

// One tier of boughs: a broad skirt whose lower edge is a row of drooping tips.
void tierPath(cairo_t* cr, double x, double top, double bottom, double halfWidth, int tips) {
    // The outline runs down the left flank, along the tips to the right and back up the right
    // flank. The tips count must be at least 1.
    const double h = bottom - top;
    cairo_move_to(cr, x, top);
    cairo_curve_to(cr, x - halfWidth * 0.30, top + h * 0.45, x - halfWidth * 0.72, bottom - h * 0.28,
                   x - halfWidth, bottom);
    // Each step goes from one tip up to a notch and down to the next tip, so there is one more tip
    // than the count says. Inner tips hang lower, by up to 7 % of the height in the middle; the
    // last gets no droop, so that it meets the right flank at the bottom.
    for (int i = 0; i < tips; ++i) {
        const double x0 = x - halfWidth + 2 * halfWidth * i / tips;
        const double x1 = x - halfWidth + 2 * halfWidth * (i + 1) / tips;
        const double w = x1 - x0, mid = (x0 + x1) / 2, notch = bottom - h * 0.20;
        const double droop = i + 1 < tips ? h * 0.07 * std::sin(M_PI * (i + 1) / tips) : 0.0;
        cairo_curve_to(cr, x0 + w * 0.22, bottom - h * 0.04, mid - w * 0.12, notch, mid, notch);
        cairo_curve_to(cr, mid + w * 0.12, notch, x1 - w * 0.22, bottom + droop - h * 0.04, x1, bottom + droop);
    }
    cairo_curve_to(cr, x + halfWidth * 0.72, bottom - h * 0.28, x + halfWidth * 0.30, top + h * 0.45, x, top);
    cairo_close_path(cr);
}

// Heights are picture rows, so bottom is greater than top.
struct Tier {
    double top, bottom, halfWidth;
    int tips;
};

// Green boughs lit from the left, with snow lying on their upper side down to `snowLine`,
// deeper on the lit side.
void paintTier(cairo_t* cr, double x, const Tier& t, double snowLine, Random& random) {
    cairo_pattern_t* green = cairo_pattern_create_linear(x - t.halfWidth, 0, x + t.halfWidth, 0);
    cairo_pattern_add_color_stop_rgb(green, 0.0, 0.13, 0.40, 0.25);
    cairo_pattern_add_color_stop_rgb(green, 0.45, 0.06, 0.28, 0.17);
    cairo_pattern_add_color_stop_rgb(green, 1.0, 0.02, 0.13, 0.08);
    tierPath(cr, x, t.top, t.bottom, t.halfWidth, t.tips);
    cairo_set_source(cr, green);
    cairo_fill(cr);
    cairo_pattern_destroy(green);

    cairo_save(cr);
    // Filling has used up the path, so it is built again as a clip. The snow's outline below is
    // rough and reaches past the boughs; the clip trims it to them.
    tierPath(cr, x, t.top, t.bottom, t.halfWidth, t.tips);
    cairo_clip(cr);
    const double left = x - t.halfWidth - 4, right = x + t.halfWidth + 4, depth = t.bottom - snowLine;
    cairo_move_to(cr, left, t.top - 2);
    const int bumps = t.tips + 2;
    for (int i = 0; i <= bumps; ++i) {
        const double bx = left + (right - left) * i / bumps;
        const double lean = (x - bx) / t.halfWidth;  // 1 on the lit left, -1 on the right
        // With a depth of 20 the snow's edge lies about 5 below the snow line on the left and 5
        // above it on the right, each varied by up to 2.4.
        const double y = snowLine + depth * (0.25 * lean + random.range(-0.12, 0.12));
        if (i == 0)
            cairo_line_to(cr, bx, y);
        else {
            const double px = left + (right - left) * (i - 0.5) / bumps;
            // Both control points coincide below the end point, which makes the snow sag in a
            // rounded tongue between two points.
            cairo_curve_to(cr, px, y + depth * 0.35, px, y + depth * 0.35, bx, y);
        }
    }
    cairo_line_to(cr, right, t.top - 2);
    cairo_close_path(cr);
    cairo_pattern_t* snow = cairo_pattern_create_linear(x - t.halfWidth, t.top, x + t.halfWidth, t.bottom);
    cairo_pattern_add_color_stop_rgb(snow, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(snow, 0.55, 0.90, 0.93, 0.99);
    cairo_pattern_add_color_stop_rgb(snow, 1.0, 0.66, 0.75, 0.90);
    cairo_set_source(cr, snow);
    cairo_fill(cr);
    cairo_pattern_destroy(snow);
    cairo_restore(cr);
}

// Paints a tree standing on the row `base`, all its measures being fractions of the height. The
// seed fixes the shape of its snow.
void firTree(cairo_t* cr, double x, double base, double height, std::uint64_t seed) {
    Random random(seed);
    // The widest tier has a half width of half this value, so a shade layer reaching this far to
    // either side leaves room for the blur.
    const double width = height * 0.72;
    const double treeLeft = x - width, treeTop = base - height - 10;
    // The tree's shadow on the snow, away from the light.
    paintSoftEllipse(cr, x + width * 0.40, base + 1, width * 0.80, 6.5, 0.28, 0.38, 0.62, 0.55, 3.0);
    cairo_set_source_rgb(cr, 0.28, 0.16, 0.09);
    cairo_rectangle(cr, x - height * 0.04, base - height * 0.14, height * 0.08, height * 0.14);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.10, 0.05, 0.02, 0.6);
    cairo_rectangle(cr, x + height * 0.005, base - height * 0.14, height * 0.035, height * 0.14);
    cairo_fill(cr);

    const int count = 5;
    Tier tiers[count];
    // Tiers start 14.5 % of the height apart but are 28 to 34 % tall, so they overlap. For a
    // height of 124 on base 600, the top one spans rows 476 to 510.7 and the lowest 547.9 to
    // 590.1, which leaves a piece of trunk in view.
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / (count - 1);
        tiers[i].top = base - height + height * 0.145 * i;
        tiers[i].bottom = tiers[i].top + height * (0.28 + 0.06 * t);
        tiers[i].halfWidth = width * (0.24 + 0.26 * t);
        tiers[i].tips = 2 + i;
    }
    // From the lowest tier up, each throwing a little shade on the one below before it is laid.
    for (int i = count - 1; i >= 0; --i) {
        const Tier& t = tiers[i];
        // The lowest tier has no boughs below it to shade.
        if (i < count - 1) {
            SoftLayer shade(static_cast<int>(treeLeft), static_cast<int>(treeTop), static_cast<int>(2 * width),
                            static_cast<int>(height + 20));
            cairo_t* sc = shade.context();
            cairo_translate(sc, 1.5, 3.5);
            tierPath(sc, x, t.top, t.bottom, t.halfWidth, t.tips);
            cairo_set_source_rgba(sc, 0.0, 0.05, 0.03, 0.6);
            cairo_fill(sc);
            shade.blur(1.6);
            shade.paintOnto(cr);
        }
        // Only the part below the tier above stays in view, so the snow line is set within that
        // part. In the lowest tier of the 124 tree it runs from 570.2 to 590.1, which puts the
        // line at 578.6.
        const double visibleTop = i == 0 ? t.top : tiers[i - 1].bottom;
        paintTier(cr, x, t, visibleTop + (t.bottom - visibleTop) * 0.42, random);
    }
}

// Glints of light on the snow of one drift.
void sparkles(cairo_t* cr, const Point* crest, int count) {
    cairo_save(cr);
    driftPath(cr, crest, count);
    cairo_clip(cr);
    Random random(1224);
    for (int i = 0; i < 260; ++i) {
        // Points are drawn from the whole box around the drift, and the clip drops those above the
        // crest. Skipping them before all their draws were made would move the glints that follow.
        const double x = random.range(crest[0].x, crest[count - 1].x);
        const double y = random.range(layout::kSnowLine - 60.0, kGround);
        const double r = random.range(0.5, 1.3);
        const double a = random.range(0.35, 0.95);
        cairo_set_source_rgba(cr, 0.85 + 0.15 * random.uniform(), 0.95, 1.0, a);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// A layer for the part of the landscape below the globe's centre, clipped to the sphere.
SoftLayer landLayer() {
    // The box covers columns 605 to 1314 and rows 443 to 817, enough to reach the ground line. The
    // clip stays set in the layer's context, so it also holds for what the caller paints.
    SoftLayer land(static_cast<int>(kCentreX - kGlobeRadius), static_cast<int>(kCentreY),
                   static_cast<int>(2 * kGlobeRadius), static_cast<int>(kGlobeRadius + 20));
    cairo_arc(land.context(), kCentreX, kCentreY, kGlobeRadius - 1.0, 0, 2 * M_PI);
    cairo_clip(land.context());
    return land;
}

}  // namespace

void paintSnowLandscape(cairo_t* cr) {
    const double left = kCentreX - kGlobeRadius, right = kCentreX + kGlobeRadius;
    // The outer points lie on the sphere's left and right edges, so the drifts span its full
    // width. The counts passed below must match these arrays: 7, 5 and 4 points.
    const Point far[] = {{left, 618}, {720, 600}, {905, 641}, {1010, 645}, {1110, 626}, {1220, 612}, {right, 608}};
    const Point middle[] = {{left, 640}, {770, 590}, {985, 652}, {1175, 604}, {right, 640}};
    const Point front[] = {{left, 700}, {860, 688}, {1080, 712}, {right, 680}};

    // The drifts are softened a little, the trees stay crisp.
    {
        SoftLayer land = landLayer();
        cairo_t* lc = land.context();
        fillDrift(lc, far, 7, snowShade(700, 560, 620, 0.86));
        // Between the two fills, so that the shadow falls on the far drift and the middle one then
        // covers its lower part.
        driftShadow(lc, middle, 5);
        fillDrift(lc, middle, 5, snowShade(720, 560, 560, 1.0));
        crestHighlight(lc, middle, 5);
        sparkles(lc, middle, 5);
        // Softens everything painted in this layer so far, so it comes after the last detail and
        // before the layer is laid down.
        land.blur(1.0);
        land.paintOnto(cr);
    }
    {
        SoftLayer trees = landLayer();
        // Both trees stand about 10 pixels below the two peaks of the middle crest, so their feet
        // and shadows lie on its snow.
        firTree(trees.context(), 776, 600, 124, 7);
        firTree(trees.context(), 1162, 615, 96, 11);
        trees.paintOnto(cr);
    }
    {
        SoftLayer land = landLayer();
        cairo_t* lc = land.context();
        // Painted in the front layer, this shadow falls on the middle drift once the layer is laid
        // over the picture.
        driftShadow(lc, front, 4);
        fillDrift(lc, front, 4, snowShade(820, 660, 520, 1.0));
        crestHighlight(lc, front, 4);
        land.blur(1.0);
        land.paintOnto(cr);
    }
}
