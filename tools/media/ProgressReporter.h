#pragma once
// Progress of a render. On a terminal, one line redrawn in place at most ten times a second:
// a bar, frame i of N, frames per second and the time left. Elsewhere (a log, a pipe) nothing
// until the summary "rendered N frames in S s (F fps)". Terminal, stream and clock are
// injectable so that both modes can be checked.
#include <functional>
#include <ostream>

namespace ffglmedia {

class ProgressReporter {
public:
    // Seconds from any fixed origin.
    using Clock = std::function<double()>;
    static double steadySeconds();

    // totalFrames 0: the count is not known, the line shows no bar and no time left.
    ProgressReporter(int totalFrames, std::ostream& out, bool terminal,
                     Clock clock = &ProgressReporter::steadySeconds);
    // On standard error, as a terminal when it is one.
    explicit ProgressReporter(int totalFrames);
    // Ends a progress line that finish() did not replace, so that later output starts afresh.
    ~ProgressReporter();
    ProgressReporter(const ProgressReporter&) = delete;
    ProgressReporter& operator=(const ProgressReporter&) = delete;

    // One more frame is done.
    void frameDone();
    // Writes the summary (in place of the progress line on a terminal); once.
    void finish();

private:
    void drawLine();
    double framesPerSecond(double elapsed) const;

    int totalFrames;
    std::ostream& out;
    bool terminal;
    Clock clock;
    double startTime;
    double lastDrawTime = 0;
    int framesDone = 0;
    bool lineShown = false;
    bool finished = false;
};

}  // namespace ffglmedia
