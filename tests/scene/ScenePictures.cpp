/*
 * Builds the pictures a correct frame should show and counts the pixels of a read-back frame that
 * differ from them. The globe picture is unpacked on first use and shared from then on; blended
 * over a colour, it gives the expected offscreen picture. The composite is checked backwards:
 * pictureAt takes an output pixel to a point of the offscreen picture, and the colour sampled
 * there is compared with the pixel. The input patterns are painted by the same functions that tell
 * which colour belongs at a point.
 */
#include "ScenePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "BandAfterBand.h"
#include "util/Text.h"

namespace scenetest {

namespace {

constexpr int kMarkSize = 8;
constexpr int kCheckerSquare = 32;

// The input quad of the fisheye pass, in offscreen pixels: centre and half-extents.
constexpr double kQuadCentreX = 960.0;
constexpr double kQuadCentreY = 688.5;
// With these half-extents the quad covers x 432 to 1488 and y 391.5 to 985.5.
constexpr double kQuadHalfWidth = 528.0;
constexpr double kQuadHalfHeight = 297.0;
constexpr double kFishy = 0.75;

Image unpackGlobe() {
    const std::vector<unsigned char> bgra = unpackBandAfterBand(g_imageData, g_imageBands, g_imageBandCount, kSceneWidth);
    Image picture;
    if (bgra.size() != size_t(kSceneWidth) * kSceneHeight * 4) return picture;
    picture = Image(kSceneWidth, kSceneHeight);
    for (int row = 0; row < kSceneHeight; ++row) {
        // The data starts with the top row, so row 0 of the picture is read from data row 1079;
        // the bytes are swapped from BGRA to RGBA on the way.
        const unsigned char* from = &bgra[size_t(kSceneHeight - 1 - row) * kSceneWidth * 4];
        for (int x = 0; x < kSceneWidth; ++x, from += 4)
            picture.setPixel(x, row, {from[2], from[1], from[0], from[3]});
    }
    return picture;
}

// GL_LINEAR at a point in texel units of a picture, for points at least half a texel inside.
std::array<double, 4> sampleLinear(const Image& picture, Point at) {
    // Texel i has its centre at i + 0.5. At x 10.75, s is 10.25, so column 10 weighs 0.75 and
    // column 11 weighs 0.25. compareComposite keeps x between 1 and width - 1, so column i + 1
    // exists.
    const double s = at.x - 0.5, t = at.y - 0.5;
    const int i = static_cast<int>(std::floor(s)), j = static_cast<int>(std::floor(t));
    const double fx = s - i, fy = t - j;
    std::array<double, 4> sum = {0, 0, 0, 0};
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
            const double weight = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy);
            const Pixel texel = picture.pixel(i + dx, j + dy);
            for (int c = 0; c < 4; ++c) sum[c] += weight * texel[c];
        }
    return sum;
}

// Looks at the same four texels as sampleLinear: blended alpha is sure to be 255 when all four are
// opaque.
bool opaqueAround(const Image& picture, Point at) {
    const int i = static_cast<int>(std::floor(at.x - 0.5)), j = static_cast<int>(std::floor(at.y - 0.5));
    for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx)
            if (picture.pixel(i + dx, j + dy)[3] != 255) return false;
    return true;
}

}  // namespace

const Image& globePicture() {
    static const Image picture = unpackGlobe();
    return picture;
}

Image plainInput(int width, int height, Pixel colour) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.setPixel(x, y, colour);
    return image;
}

namespace {

Image patternInput(int width, int height, bool (*colourAt)(int, int, Point, double, Pixel&)) {
    Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Pixel colour;
            // With a margin of 0 no distance is below the margin, so colourAt cannot return false
            // here and the colour is set for each pixel.
            colourAt(width, height, {(x + 0.5) / width, (y + 0.5) / height}, 0.0, colour);
            image.setPixel(x, y, colour);
        }
    return image;
}

}  // namespace

Image quadrantInput(int width, int height) {
    return patternInput(width, height, quadrantColourAt);
}

Image checkerInput(int width, int height) {
    return patternInput(width, height, checkerColourAt);
}

bool checkerColourAt(int width, int height, Point at, double margin, Pixel& colour) {
    const double x = at.x * width, y = at.y * height;
    // The nearer edge of the square is min(inX, 32 - inX) away. At x 70.5, inX is 6.5, so a margin
    // of 7 rejects the point and a margin of 6 keeps it.
    const double inX = std::fmod(x, kCheckerSquare), inY = std::fmod(y, kCheckerSquare);
    if (std::min(inX, kCheckerSquare - inX) < margin || std::min(inY, kCheckerSquare - inY) < margin) return false;
    // Column plus row gives the parity: the point (40, 10) is in square 1 + 0, teal, and (40, 40)
    // in 1 + 1, orange.
    const int square = static_cast<int>(x / kCheckerSquare) + static_cast<int>(y / kCheckerSquare);
    colour = square % 2 == 0 ? kOrange : kTeal;
    return true;
}

bool quadrantColourAt(int width, int height, Point at, double margin, Pixel& colour) {
    const double x = at.x * width, y = at.y * height;
    const double fromMiddleX = x - width / 2.0, fromMiddleY = y - height / 2.0;
    const double half = kMarkSize / 2.0;
    // Rejects points near the mark's left and right sides, 4 pixels from the middle; the next line
    // does the same for its top and bottom.
    if (std::abs(std::abs(fromMiddleX) - half) < margin && std::abs(fromMiddleY) < half + margin) return false;
    if (std::abs(std::abs(fromMiddleY) - half) < margin && std::abs(fromMiddleX) < half + margin) return false;
    // Must come before the test of the middle lines: these run through the mark too, but there is
    // no colour edge inside it, and its centre would be rejected.
    if (std::abs(fromMiddleX) < half && std::abs(fromMiddleY) < half) {
        colour = kWhite;
        return true;
    }
    if (std::abs(fromMiddleX) < margin || std::abs(fromMiddleY) < margin) return false;
    // Rows count from the bottom, so a positive distance from the middle means the upper half.
    const bool top = fromMiddleY > 0, right = fromMiddleX > 0;
    colour = top ? (right ? kGreen : kRed) : (right ? kYellow : kBlue);
    return true;
}

Pixel over(Pixel globe, Pixel below) {
    const double a = globe[3] / 255.0;
    Pixel result;
    // Globe alpha 51 makes a 0.2: a channel of 100 over 200 becomes 20 + 160 = 180. Alpha over an
    // opaque pixel becomes 51 + 204 = 255.
    for (int c = 0; c < 3; ++c) result[c] = static_cast<uint8_t>(std::lround(globe[c] * a + below[c] * (1.0 - a)));
    result[3] = static_cast<uint8_t>(std::lround(globe[3] + below[3] * (1.0 - a)));
    return result;
}

Image globeOver(Pixel colour) {
    const Image& globe = globePicture();
    Image picture(globe.width, globe.height);
    for (int y = 0; y < globe.height; ++y)
        for (int x = 0; x < globe.width; ++x) picture.setPixel(x, y, over(globe.pixel(x, y), colour));
    return picture;
}

Point fisheyeSource(int x, int y) {
    const double px = (x + 0.5 - kQuadCentreX) / kQuadHalfWidth;
    const double py = (y + 0.5 - kQuadCentreY) / kQuadHalfHeight;
    // A pixel centre x + 0.5 cannot be 960, so px and r are not 0 and the division by r below is
    // defined, even on row 688, where py is 0.
    const double r = std::hypot(px, py);
    // At a corner r is √2 and warped is √2 as well, so corners stay in place. At the middle of the
    // right edge r is 1 and warped about 0.78, which shows the input at x 0.89.
    const double warped = (1.0 - kFishy) * r + kFishy * r * r / std::sqrt(2.0);
    return {0.5 + px / r * warped / 2.0, 0.5 + py / r * warped / 2.0};
}

double fitFactor(int width, int height) {
    // 1280 × 720 gives 720 / 1080 = 0.667; 960 × 960 takes the width and gives 0.5.
    return height < width ? double(height) / kSceneHeight : double(width) / kSceneWidth;
}

Point pictureAt(int width, int height, const Placement& placement, int x, int y) {
    const double factor = fitFactor(width, height) * placement.scale;
    // The composite pushes after it turns and scales, so going back the push comes off first, then
    // the turn, then the scale. With scale 2 and no turn or push, output x 970 of 1920 is 10.5
    // from the centre and shows picture x 965.25.
    const double dx = x + 0.5 - width / 2.0 - placement.push, dy = y + 0.5 - height / 2.0;
    const double angle = -placement.degrees * M_PI / 180.0;
    return {kSceneWidth / 2.0 + (dx * std::cos(angle) - dy * std::sin(angle)) / factor,
            kSceneHeight / 2.0 + (dx * std::sin(angle) + dy * std::cos(angle)) / factor};
}

Comparison compareComposite(const Image& output, const Image& offscreen, const Placement& placement,
                            int tolerance) {
    Comparison result;
    for (int y = 0; y < output.height; ++y)
        for (int x = 0; x < output.width; ++x) {
            const Point at = pictureAt(output.width, output.height, placement, x, y);
            // Points within one picture pixel of the border are neither inside nor outside and are
            // skipped, so they do not count as compared.
            const bool inside = at.x >= 1 && at.y >= 1 && at.x <= offscreen.width - 1 && at.y <= offscreen.height - 1;
            const bool outside = at.x < -1 || at.y < -1 || at.x > offscreen.width + 1 || at.y > offscreen.height + 1;
            if (!inside && !outside) continue;
            const Pixel got = output.pixel(x, y);
            Pixel expected = kTransparentBlack;
            bool right = got == expected;
            if (inside) {
                const std::array<double, 4> sample = sampleLinear(offscreen, at);
                // The rounded colour is for the message; the check below uses the unrounded
                // sample, so rounding takes nothing from the tolerance.
                for (int c = 0; c < 4; ++c) expected[c] = static_cast<uint8_t>(std::lround(sample[c]));
                right = true;
                for (int c = 0; c < 3; ++c) right = right && std::abs(got[c] - sample[c]) <= tolerance;
                if (opaqueAround(offscreen, at)) right = right && got[3] == 255;
            }
            ++result.compared;
            if (right) continue;
            // The old count is tested, so the first wrong pixel is described and later ones are
            // just counted.
            if (result.wrong++ == 0)
                QV::stdPrintf(result.firstWrong, "output pixel (%d, %d) is %s where %s was expected (picture point %.2f, %.2f)",
                                                  x, y, describe(got).c_str(), describe(expected).c_str(), at.x, at.y);
        }
    return result;
}

Comparison compareWithOpaqueGlobe(const Image& output) {
    const Image& globe = globePicture();
    Comparison result;
    for (int y = 0; y < kSceneHeight; ++y)
        for (int x = 0; x < kSceneWidth; ++x) {
            if (globe.pixel(x, y)[3] != 255) continue;
            ++result.compared;
            // wrong++ runs only when the pixels differ. It yields 0 for the first difference,
            // which goes on to the message, and more than 0 for later ones, which are counted and
            // skipped.
            if (output.pixel(x, y) == globe.pixel(x, y) || result.wrong++) continue;
            QV::stdPrintf(result.firstWrong, "output pixel (%d, %d) is %s, the globe picture's %s", x, y,
                          describe(output.pixel(x, y)).c_str(), describe(globe.pixel(x, y)).c_str());
        }
    return result;
}

bool near(Pixel a, Pixel b, int tolerance, bool withAlpha) {
    for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    return true;
}

std::string describe(Pixel pixel) {
    std::string text;
    QV::stdPrintf(text, "(%d, %d, %d, %d)", pixel[0], pixel[1], pixel[2], pixel[3]);
    return text;
}

}  // namespace scenetest
