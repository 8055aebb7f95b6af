/*
 * Counts finished frames and turns the count and the clock into a progress line or a closing
 * summary. frameDone() limits how often drawLine() runs, and both the line and the summary take
 * their rate from framesPerSecond(), averaged since construction. After finish(), frames are still
 * counted but nothing more is drawn.
 */
#include "media/ProgressReporter.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

namespace ffglmedia {

namespace {

constexpr double kRedrawInterval = 0.1;
constexpr int kBarWidth = 20;
// Carriage return to redraw; erase to the end of the line for a line shorter than the last.
const char* const kLineStart = "\r";
const char* const kEraseRest = "\x1b[K";

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// "0:42", "12:05" or "1:02:03".
std::string clockTime(double seconds) {
    // Rounded up, so 41.2 seconds left shows as 0:42 and zero appears only when no time is left.
    const long total = long(std::ceil(seconds));
    char text[32];
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

}  // namespace

double ProgressReporter::steadySeconds() {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so elapsed times stay valid.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// `this->clock` is needed: the parameter of the same name has been moved from by then. The member
// is declared before startTime, so it is ready when called.
ProgressReporter::ProgressReporter(int totalFrames, std::ostream& out, bool terminal, Clock clock)
    : totalFrames(std::max(0, totalFrames)), out(out), terminal(terminal), clock(std::move(clock)),
      startTime(this->clock()) {}

ProgressReporter::ProgressReporter(int totalFrames)
    : ProgressReporter(totalFrames, std::cerr, isatty(STDERR_FILENO) == 1) {}

ProgressReporter::~ProgressReporter() {
    if (lineShown && !finished) out << '\n' << std::flush;
}

void ProgressReporter::frameDone() {
    ++framesDone;
    if (!terminal || finished) return;
    const double now = clock();
    // The last frame is drawn even within the redraw interval, so that the bar ends full.
    const bool last = totalFrames > 0 && framesDone >= totalFrames;
    if (lineShown && !last && now - lastDrawTime < kRedrawInterval) return;
    lastDrawTime = now;
    drawLine();
}

void ProgressReporter::finish() {
    if (finished) return;
    finished = true;
    const double elapsed = clock() - startTime;
    const double fps = framesPerSecond(elapsed);
    // One write, so that lines other threads write to the same stream stay whole.
    const std::string line = std::string(terminal ? std::string(kLineStart) + kEraseRest : "") + "rendered " +
                             std::to_string(framesDone) + (framesDone == 1 ? " frame" : " frames") + " in " +
                             formatted("%.2f", elapsed) + " s (" +
                             (fps > 0 ? formatted("%.1f", fps) : std::string("--")) + " fps)\n";
    out << line << std::flush;
}

void ProgressReporter::drawLine() {
    // frameDone() sets lastDrawTime just before this, so the rate is that of the present moment.
    const double fps = framesPerSecond(lastDrawTime - startTime);
    std::string line = kLineStart;
    if (totalFrames > 0) {
        // Capped, since more frames than announced would make the count of dots below negative. 25
        // of 100 frames fill 5 of the 20 cells.
        const double done = std::min(1.0, double(framesDone) / totalFrames);
        const int filled = int(done * kBarWidth);
        line += "[" + std::string(size_t(filled), '#') + std::string(size_t(kBarWidth - filled), '.') +
                "] " + std::to_string(framesDone) + "/" + std::to_string(totalFrames) + " " +
                formatted("%3.0f", done * 100) + "%";
    } else {
        line += "frame " + std::to_string(framesDone);
    }
    line += "  " + (fps > 0 ? formatted("%.1f", fps) : std::string("--")) + " fps";
    if (totalFrames > 0) {
        // With 25 of 100 frames done in 10 s, the rate is 2.5 and 75 / 2.5 gives "0:30".
        const int left = std::max(0, totalFrames - framesDone);
        line += "  " + (fps > 0 ? clockTime(left / fps) : std::string("-:--")) + " left";
    }
    out << line << kEraseRest << std::flush;
    lineShown = true;
}

double ProgressReporter::framesPerSecond(double elapsed) const {
    // Zero stands for "no rate yet", which the callers print as dashes and do not divide by.
    return elapsed > 0 ? framesDone / elapsed : 0;
}

}  // namespace ffglmedia
