#include "RenderOutputs.h"

#include <algorithm>

#include "ToolSetup.h"
#include "media/PngFile.h"
#include "media/WritablePath.h"

namespace ffglhost {

std::string framePath(const std::string& pattern, int frame) {
    const size_t start = pattern.find('#');
    if (start == std::string::npos) return pattern;
    const size_t end = pattern.find_first_not_of('#', start);
    const size_t digits = (end == std::string::npos ? pattern.size() : end) - start;
    std::string number = std::to_string(frame);
    if (number.size() < digits) number.insert(0, digits - number.size(), '0');
    return pattern.substr(0, start) + number + (end == std::string::npos ? "" : pattern.substr(end));
}

bool RenderOutputs::fail(const std::string& message) {
    if (lastError.empty()) lastError = message;
    return false;
}

bool RenderOutputs::open(const Options& options, int width, int height, double framesPerSecond,
                         int frames, const std::string& sheetTitle) {
    std::string reason;
    pattern = options.outputPattern;
    numbered = pattern.find('#') != std::string::npos;
    if (!pattern.empty()) {
        const std::string first = framePath(pattern, 1);
        if (!ffglmedia::canWrite(first, reason))
            return fail("cannot write PNG " + first + ": " + reason);
    }
    if (!options.sheetPath.empty()) {
        if (!ffglmedia::canWrite(options.sheetPath, reason))
            return fail("cannot write the sheet " + options.sheetPath + ": " + reason);
        sheetPath = options.sheetPath;
        sheetFrames = planSheet(options.sheetTimes, options.events, frames, framesPerSecond);
        sheet = std::make_unique<ffglmedia::ContactSheet>(sheetTitle);
    }
    if (!options.videoPath.empty()) {
        video = std::make_unique<ffglmedia::VideoWriter>();
        if (!video->open(options.videoPath, width, height, framesPerSecond)) return fail(video->error());
        videoPath = options.videoPath;
    }
    return true;
}

bool RenderOutputs::write(int index, const Image& frame) {
    std::string error;
    if (numbered) {
        if (!ffglmedia::writePng(framePath(pattern, index), frame, error)) return fail(error);
        ++pngsWritten;
    } else if (!pattern.empty()) {
        lastFrame = frame;
    }
    if (video && !video->writeFrame(frame)) return fail(video->error());
    if (sheet) {
        const auto shown = std::find_if(sheetFrames.begin(), sheetFrames.end(),
                                        [index](const SheetFrame& f) { return f.frame == index; });
        if (shown != sheetFrames.end()) sheet->add(frame, shown->label);
    }
    return true;
}

bool RenderOutputs::finish() {
    bool done = true;
    std::string error;
    if (!lastFrame.isEmpty()) {
        if (ffglmedia::writePng(pattern, lastFrame, error)) ++pngsWritten;
        else done = fail(error);
    }
    if (pngsWritten > 0) files.push_back(pattern);
    if (video) {
        // A run that drew no frame has no video to finish: nothing more to say about it.
        const bool framesWritten = video->framesWritten() > 0;
        if (video->close()) files.push_back(videoPath);
        else if (framesWritten) done = fail(video->error());
        video.reset();
    }
    if (sheet) {
        if (sheet->frameCount() == 0)
            complain("the sheet shows no frame: its times lie beyond the run");
        if (sheet->write(sheetPath, error)) files.push_back(sheetPath);
        else done = fail(error);
        sheet.reset();
    }
    return done;
}

}  // namespace ffglhost
