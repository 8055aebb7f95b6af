#pragma once
// What the scene's output should look like: the globe picture as the plug-in embeds it, input
// frames, the fisheye's mapping, where the composite puts the offscreen picture in a viewport,
// and comparisons of a read-back frame with the expected one. Pictures are in GL's row order
// (row 0 at the bottom) and coordinates count from the bottom-left corner, as in GL.
#include <array>
#include <string>

#include "ffglhost/Image.h"

namespace scenetest {

using ffglhost::Image;
using Pixel = Image::Pixel;

constexpr int kSceneWidth = 1920;
constexpr int kSceneHeight = 1080;

constexpr Pixel kRed = {200, 40, 40, 255};
constexpr Pixel kGreen = {40, 200, 40, 255};
constexpr Pixel kBlue = {40, 40, 200, 255};
constexpr Pixel kYellow = {200, 200, 40, 255};
constexpr Pixel kWhite = {255, 255, 255, 255};
constexpr Pixel kBlack = {0, 0, 0, 255};
constexpr Pixel kTransparentBlack = {0, 0, 0, 0};

struct Point {
    double x;
    double y;
};

// The embedded globe picture unpacked (8-bit blue, green, red, alpha rows from the top) and
// turned into RGBA rows from the bottom.
const Image& globePicture();

// An input frame of one colour.
Image plainInput(int width, int height, Pixel colour);
// An input frame as a person sees it: red top left, green top right, blue bottom left, yellow
// bottom right, and a white 8 × 8 mark in the centre.
Image quadrantInput(int width, int height);
// The colour of quadrantInput at a point of it (0 to 1 on each axis), or false when the point
// is within `margin` input pixels of a colour edge, where filtering blends colours.
bool quadrantColourAt(int width, int height, Point at, double margin, Pixel& colour);

// An input frame of 32 × 32 squares, orange and teal, an orange one in the bottom-left corner:
// its edges show where the fisheye maps every part of the input, across as well as out from
// the centre.
constexpr Pixel kOrange = {230, 150, 40, 255};
constexpr Pixel kTeal = {30, 90, 120, 255};
Image checkerInput(int width, int height);
bool checkerColourAt(int width, int height, Point at, double margin, Pixel& colour);

// The globe pixel blended over `below` as the globe layer blends: colour by source alpha and
// one minus source alpha, alpha by the "over" rule (source alpha plus the alpha below times
// one minus source alpha).
Pixel over(Pixel globe, Pixel below);
// The offscreen picture for a plain input and no snow: the globe picture over that colour.
Image globeOver(Pixel colour);

// The point of the input frame (0 to 1 on each axis) that offscreen pixel (x, y) shows through
// the fisheye, for pixels inside the quad the input is drawn on.
Point fisheyeSource(int x, int y);

// The composite's placement of the offscreen picture: the fitted picture scaled further,
// turned counter-clockwise about the viewport's centre and pushed sideways in output pixels.
struct Placement {
    double scale = 1.0;
    double degrees = 0.0;
    double push = 0.0;
};
// The fit factor of a width × height viewport: the picture's height fills a landscape viewport,
// its width a square or portrait one.
double fitFactor(int width, int height);
// The point of the offscreen picture, in its pixels, shown at the centre of output pixel (x, y).
Point pictureAt(int width, int height, const Placement& placement, int x, int y);

struct Comparison {
    int compared = 0;
    int wrong = 0;
    std::string firstWrong;  // where and how, for the failure message
};
// Compares every output pixel with the offscreen picture placed in the output: inside the
// picture (away from its border) with the colour GL's linear filtering samples there, within
// `tolerance` per channel, and its alpha where the picture is opaque; outside it, transparent
// black exactly.
Comparison compareComposite(const Image& output, const Image& offscreen, const Placement& placement,
                            int tolerance);

// Compares the output of a full-HD viewport with the globe picture wherever that is opaque:
// there the composite shows it pixel for pixel.
Comparison compareWithOpaqueGlobe(const Image& output);

// True when every channel of a and b differs by at most `tolerance` (alpha only if withAlpha).
bool near(Pixel a, Pixel b, int tolerance, bool withAlpha);
std::string describe(Pixel pixel);

}  // namespace scenetest
