#include "media/VideoWriter.h"

#include <errno.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "media/FfmpegCommand.h"
#include "media/WritablePath.h"

namespace ffglmedia {

namespace {

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

bool VideoWriter::open(const std::string& path, int width, int height, double frameRate,
                       const std::string& wavPath) {
    close();
    lastError.clear();
    videoPath = path;
    frameCount = 0;
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0)
        return fail("the size " + sizeText(width, height) + " is not positive and even");
    if (!(frameRate > 0) || !std::isfinite(frameRate)) return fail("the frame rate is not positive");
    std::string reason;
    if (!canWrite(path, reason)) return fail(reason);
    if (!wavPath.empty() && access(wavPath.c_str(), R_OK) != 0)
        return fail("cannot read audio " + wavPath + ": " + std::strerror(errno));

    char rate[32];
    std::snprintf(rate, sizeof rate, "%.10g", frameRate);
    std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "rawvideo",
                                     "-pix_fmt", "rgba", "-video_size", sizeText(width, height),
                                     "-framerate", rate, "-i", "pipe:0"};
    if (!wavPath.empty()) argv.insert(argv.end(), {"-i", ffmpegFileUrl(wavPath)});
    argv.insert(argv.end(), {"-map", "0:v:0", "-vf", "vflip", "-c:v", "libx264", "-crf", "18",
                             "-pix_fmt", "yuv420p"});
    if (!wavPath.empty())
        argv.insert(argv.end(), {"-map", "1:a:0", "-af", "apad", "-c:a", "aac", "-shortest"});
    argv.insert(argv.end(), {"-movflags", "+faststart", "-f", "mp4", ffmpegFileUrl(path)});
    if (!encoder.start(argv, ChildProcess::Pipe::ToInput, reason)) return fail(reason);
    videoWidth = width;
    videoHeight = height;
    return true;
}

bool VideoWriter::writeFrame(const Image& frame) {
    if (!encoder.isRunning()) {
        if (lastError.empty()) lastError = "no video is open";
        return false;
    }
    if (frame.width != videoWidth || frame.height != videoHeight ||
        frame.rgba.size() != size_t(videoWidth) * videoHeight * 4)
        return fail("a frame of " + sizeText(frame.width, frame.height) + " does not fit the " +
                    sizeText(videoWidth, videoHeight) + " video");
    if (!encoder.write(frame.rgba.data(), frame.rgba.size())) {
        encoder.wait();
        return fail(ffmpegFailure(encoder, videoPath));
    }
    ++frameCount;
    return true;
}

bool VideoWriter::close() {
    if (!encoder.isRunning()) {
        if (lastError.empty()) lastError = "no video is open";
        return false;
    }
    if (frameCount == 0) {
        encoder.stop();
        return fail("no frame was written");
    }
    if (!encoder.wait()) return fail(ffmpegFailure(encoder, videoPath));
    return true;
}

bool VideoWriter::fail(const std::string& reason) {
    lastError = "cannot write video " + videoPath + ": " + reason;
    return false;
}

}  // namespace ffglmedia
