#include "QuadrantCross.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "util/Text.h"

namespace scenetest {

namespace {

// The centre of the input quad lies this far above the offscreen picture's centre.
constexpr double kQuadCentreAbovePictureCentre = 148.5;
constexpr int kCleanRun = 4;       // pixels of one quadrant's colour on each side of an edge
constexpr int kWidestEdge = 24;    // pixels an edge may be blurred over
constexpr double kSameColour = 45.0;
constexpr double kOnTheLine = 1.5;  // pixels off the fitted line that still count
constexpr size_t kFewestPoints = 40;

enum Quadrant { NONE = -1, RED, GREEN, BLUE, YELLOW };

using Colours = std::array<std::array<double, 3>, 4>;

// The quadrants' colours as the globe's window tints them.
Colours windowColours() {
    const Pixel window = globePicture().pixel(960, 688);
    Colours colours;
    const Pixel quadrants[] = {kRed, kGreen, kBlue, kYellow};
    for (int q = 0; q < 4; ++q) {
        const Pixel seen = over(window, quadrants[q]);
        for (int c = 0; c < 3; ++c) colours[q][c] = seen[c];
    }
    return colours;
}

int classify(const Pixel& p, const Colours& colours) {
    for (int q = 0; q < 4; ++q) {
        double squared = 0;
        for (int c = 0; c < 3; ++c) squared += (p[c] - colours[q][c]) * (p[c] - colours[q][c]);
        if (squared < kSameColour * kSameColour) return q;
    }
    return NONE;
}

// How far p has gone from colour a towards colour b, 0 to 1.
double progress(const Pixel& p, const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double along = 0, length = 0;
    for (int c = 0; c < 3; ++c) {
        along += (p[c] - a[c]) * (b[c] - a[c]);
        length += (b[c] - a[c]) * (b[c] - a[c]);
    }
    return along / length;
}

// One scan line through the output: its pixels and their quadrants.
struct Line {
    std::vector<Pixel> pixels;
    std::vector<int> quadrants;
};

bool runOf(const Line& line, int from, int step, int quadrant) {
    for (int k = 0; k < kCleanRun; ++k) {
        const int at = from + k * step;
        if (at < 0 || at >= int(line.quadrants.size()) || line.quadrants[at] != quadrant) return false;
    }
    return true;
}

// Positions (pixel units along the line) where the line's colour passes half-way from quadrant
// a to quadrant b, between clean runs of both.
void findEdges(const Line& line, const Colours& colours, int a, int b, std::vector<double>& edges) {
    const std::vector<int>& classes = line.quadrants;
    for (int i = 0; i + 1 < int(classes.size()); ++i) {
        if (classes[i] != a || classes[i + 1] == a || !runOf(line, i, -1, a)) continue;
        int j = i + 1;
        while (j < int(classes.size()) && classes[j] == NONE && j - i <= kWidestEdge) ++j;
        if (!runOf(line, j, 1, b)) continue;
        for (int k = i + 1; k <= j; ++k) {
            const double before = progress(line.pixels[k - 1], colours[a], colours[b]);
            const double now = progress(line.pixels[k], colours[a], colours[b]);
            if (now < 0.5) continue;
            edges.push_back(k - 1 + (0.5 - before) / (now - before) + 0.5);
            break;
        }
    }
}

struct Sample {
    double along;   // the coordinate the line is a function of
    double across;  // the measured one
};

// across = slope · along + offset, started from the medians of the pairwise slopes and offsets
// (so that stray edges do not pull it) and refined by least squares over the points near it.
bool fitLine(const std::vector<Sample>& samples, double& slope, double& offset) {
    if (samples.size() < kFewestPoints) return false;
    std::vector<double> slopes;
    const size_t stride = samples.size() / kFewestPoints;
    for (size_t i = 0; i < samples.size(); i += stride)
        for (size_t j = i + stride; j < samples.size(); j += stride)
            if (std::abs(samples[j].along - samples[i].along) > 8.0)
                slopes.push_back((samples[j].across - samples[i].across) / (samples[j].along - samples[i].along));
    if (slopes.empty()) return false;
    std::nth_element(slopes.begin(), slopes.begin() + slopes.size() / 2, slopes.end());
    slope = slopes[slopes.size() / 2];
    std::vector<double> offsets;
    for (const Sample& s : samples) offsets.push_back(s.across - slope * s.along);
    std::nth_element(offsets.begin(), offsets.begin() + offsets.size() / 2, offsets.end());
    offset = offsets[offsets.size() / 2];

    for (int pass = 0; pass < 3; ++pass) {
        double n = 0, st = 0, sv = 0, stt = 0, stv = 0;
        for (const Sample& s : samples) {
            if (std::abs(s.across - (slope * s.along + offset)) > kOnTheLine) continue;
            n += 1, st += s.along, sv += s.across, stt += s.along * s.along, stv += s.along * s.across;
        }
        if (n < kFewestPoints) return false;
        slope = (n * stv - st * sv) / (n * stt - st * st);
        offset = (sv - slope * st) / n;
    }
    return true;
}

double degrees(double radians) { return radians * 180.0 / M_PI; }

}  // namespace

CrossMeasurement measureCross(const Image& output) {
    const Colours colours = windowColours();
    CrossMeasurement result;

    // The near-vertical line: red to green in the upper half, blue to yellow in the lower,
    // found along rows; the near-horizontal one: blue to red on the left, yellow to green on
    // the right, found up columns.
    std::vector<Sample> vertical, horizontal;
    std::vector<double> edges;
    auto lineThrough = [&](int length, auto pixelAt) {
        Line line;
        for (int i = 0; i < length; ++i) {
            line.pixels.push_back(pixelAt(i));
            line.quadrants.push_back(classify(line.pixels.back(), colours));
        }
        return line;
    };
    for (int y = 0; y < output.height; y += 2) {
        const Line row = lineThrough(output.width, [&](int x) { return output.pixel(x, y); });
        edges.clear();
        findEdges(row, colours, RED, GREEN, edges);
        findEdges(row, colours, BLUE, YELLOW, edges);
        for (double x : edges) vertical.push_back({y + 0.5, x});
    }
    for (int x = 0; x < output.width; x += 2) {
        const Line column = lineThrough(output.height, [&](int y) { return output.pixel(x, y); });
        edges.clear();
        findEdges(column, colours, BLUE, RED, edges);
        findEdges(column, colours, YELLOW, GREEN, edges);
        for (double y : edges) horizontal.push_back({x + 0.5, y});
    }

    double a, b, c, d;  // x = a·y + b and y = c·x + d
    if (!fitLine(vertical, a, b) || !fitLine(horizontal, c, d)) {
        QV::stdPrintf(result.problem, "the quadrants' edges are not two straight lines (%zu and %zu edge points)",
                                       vertical.size(), horizontal.size());
        return result;
    }
    result.verticalDegrees = degrees(std::atan(-a));
    result.horizontalDegrees = degrees(std::atan(c));
    const double turn = (result.verticalDegrees + result.horizontalDegrees) / 2.0 * M_PI / 180.0;
    const double crossX = (a * d + b) / (1.0 - a * c);
    const double crossY = c * crossX + d;

    // The quad's centre lands at the viewport's centre + push + fit · scale · turned (0, 148.5).
    const double fit = fitFactor(output.width, output.height);
    const double scale = (crossY - output.height / 2.0) / (kQuadCentreAbovePictureCentre * fit * std::cos(turn));
    result.placement.scale = scale;
    result.placement.degrees = degrees(turn);
    result.placement.push = crossX - output.width / 2.0 + fit * scale * kQuadCentreAbovePictureCentre * std::sin(turn);
    result.found = true;
    return result;
}

}  // namespace scenetest
