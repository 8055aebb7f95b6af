#pragma once
// Where the frames of a render go: numbered PNG files, an MP4 video, a contact sheet.
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SheetPlan.h"
#include "ffglhost/Image.h"
#include "media/ContactSheet.h"
#include "media/VideoWriter.h"

namespace ffglhost {

class RenderOutputs {
public:
    // Checks that every output can be written and starts the video, before any frame is run;
    // `frames` is how many the run is expected to have (0: not known). False with error() set
    // when an output cannot be written.
    bool open(const Options& options, int width, int height, double framesPerSecond, int frames,
              const std::string& sheetTitle);
    // Whether any output wants the frames read back.
    bool wantsFrames() const { return !pattern.empty() || video || sheet; }
    // Frame `index` (from 1) of the run; false with error() set when it cannot be written.
    bool write(int index, const Image& frame);
    // Writes the last frame where the PNG pattern has no '#', finishes the video and writes the
    // sheet with the frames it has; false with error() set.
    bool finish();
    const std::string& error() const { return lastError; }
    // The files written (a PNG pattern as given), for the closing lines.
    const std::vector<std::string>& written() const { return files; }

private:
    bool fail(const std::string& message);

    std::string pattern;
    bool numbered = false;  // the pattern has a run of '#'
    Image lastFrame;        // for a pattern without one
    int pngsWritten = 0;
    std::unique_ptr<ffglmedia::VideoWriter> video;
    std::string videoPath;
    std::unique_ptr<ffglmedia::ContactSheet> sheet;
    std::string sheetPath;
    std::vector<SheetFrame> sheetFrames;
    std::vector<std::string> files;
    std::string lastError;
};

// The pattern with its first run of '#' replaced by the zero-padded frame number; without a
// run, the pattern itself.
std::string framePath(const std::string& pattern, int frame);

}  // namespace ffglhost
