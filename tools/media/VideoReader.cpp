#include "media/VideoReader.h"

#include <cstdio>

#include "media/FfmpegCommand.h"

namespace ffglmedia {

bool VideoReader::open(const std::string& path, int width, int height, double outputRate) {
    close();
    lastError.clear();
    videoPath = path;
    if (width < 0 || height < 0 || (width == 0) != (height == 0))
        return fail("output size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is neither positive nor the video's own (0x0)");
    if (!probeVideo(path, info, lastError)) return false;
    outputWidth = width > 0 ? width : info.width;
    outputHeight = height > 0 ? height : info.height;
    char rate[48] = "";
    if (outputRate > 0 && outputRate != info.frameRate) std::snprintf(rate, sizeof rate, "fps=%.10g,", outputRate);
    const std::string filters = std::string(rate) + "scale=" + std::to_string(outputWidth) + ":" +
                                std::to_string(outputHeight) + ":flags=bicubic,vflip";
    std::string error;
    if (!decoder.start({"ffmpeg", "-v", "error", "-nostdin", "-i", ffmpegFileUrl(path), "-map",
                        "0:v:0", "-an", "-sn", "-dn", "-vf", filters, "-f", "rawvideo",
                        "-pix_fmt", "rgba", "pipe:1"},
                       ChildProcess::Pipe::FromOutput, error))
        return fail(error);
    return true;
}

bool VideoReader::readFrame(Image& frame) {
    if (!decoder.isRunning()) return false;
    if (frame.width != outputWidth || frame.height != outputHeight)
        frame = Image(outputWidth, outputHeight);
    const size_t count = decoder.read(frame.rgba.data(), frame.rgba.size());
    if (count == frame.rgba.size()) return true;
    const bool clean = decoder.wait();
    if (!clean) return fail(ffmpegFailure(decoder, videoPath));
    if (count > 0) return fail("the last frame ends after " + std::to_string(count) + " bytes");
    return false;
}

void VideoReader::close() { decoder.stop(); }

bool VideoReader::fail(const std::string& reason) {
    lastError = "cannot read video " + videoPath + ": " + reason;
    return false;
}

}  // namespace ffglmedia
