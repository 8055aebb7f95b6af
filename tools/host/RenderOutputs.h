#pragma once
// Where the frames of a render go: numbered PNG files (encoded on worker threads), a video (fed
// to its encoder on a thread of its own), a contact sheet. A video that fails is reported and
// dropped; the PNG files and the sheet go on without it.
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "SheetPlan.h"
#include "ffglhost/Image.h"
#include "media/ContactSheet.h"
#include "media/PngWriterPool.h"
#include "media/QueuedVideoWriter.h"

namespace ffglhost {

class RenderOutputs {
public:
    RenderOutputs() = default;
    // Removes the names claimed for outputs that were never written.
    ~RenderOutputs();
    RenderOutputs(const RenderOutputs&) = delete;
    RenderOutputs& operator=(const RenderOutputs&) = delete;

    // Checks that every output can be written (and, without -y, claims its name: it must not
    // exist yet, and no other run can take it after) and starts
    // the video with `video` settings, before any frame is run; `frames` is how many the run
    // is expected to have (0: not known). False with error() set when an output cannot be
    // written.
    bool open(const Options& options, int width, int height, double framesPerSecond, int frames,
              const std::string& sheetTitle, const ffglmedia::VideoSettings& video);
    // Whether any output wants the frames read back.
    bool wantsFrames() const { return !pattern.empty() || video || sheet; }
    // Frame `index` (from 1) of the run; false with error() set when a PNG cannot be written.
    // The video takes the frame's pixels: `frame` comes back holding a buffer to fill again
    // (of any size, or none). A video that failed on an earlier frame is reported here and
    // dropped; the run goes on.
    bool write(int index, Image& frame);
    // Writes the last frame where the PNG pattern has no frame number, finishes the video and
    // writes the sheet with the frames it has (none when it would show no frame); false with
    // error() set, also when the video failed on the way.
    bool finish();
    const std::string& error() const { return lastError; }
    // The files written (a PNG pattern as given), for the closing lines.
    const std::vector<std::string>& written() const { return files; }

private:
    bool fail(const std::string& message);
    bool checkTarget(const std::string& path, const std::string& what, bool overwrite);
    void dropVideo();

    std::string pattern;
    bool numbered = false;  // the pattern has a frame number
    Image lastFrame;        // for a pattern without one
    std::unique_ptr<ffglmedia::PngWriterPool> pngs;  // for a pattern with one
    int pngsWritten = 0;
    std::unique_ptr<ffglmedia::QueuedVideoWriter> video;
    std::string videoPath;
    bool videoFailed = false;
    std::unique_ptr<ffglmedia::ContactSheet> sheet;
    std::string sheetPath;
    std::vector<SheetFrame> sheetFrames;
    std::vector<std::string> files;
    std::vector<std::string> claimed;  // created empty by open(), to be filled
    std::string lastError;
};

}  // namespace ffglhost
