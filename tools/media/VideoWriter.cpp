/*
 * Encodes frames by piping their raw RGBA rows into an ffmpeg child. open() checks its arguments,
 * then builds one argument vector in ffmpeg's order: the frame input, the optional sound input,
 * filters, codec, sound handling, container and output. writeFrame() sends the rows of each frame
 * and counts it, and close() waits for ffmpeg to finish the file. The first failure's text stays
 * in lastError when later calls find the encoder no longer running.
 */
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

int roundUp(int value, int multiple) {
    // For positive values: 1918 with a multiple of 4 gives 1921 / 4 = 480, times 4 = 1920; a value
    // that already fits, such as 1920, stays.
    return (value + multiple - 1) / multiple * multiple;
}

// An ffmpeg filter chain.
std::string joined(const std::vector<std::string>& filters) {
    std::string chain;
    for (const std::string& filter : filters) chain += (chain.empty() ? "" : ",") + filter;
    return chain;
}

}  // namespace

bool VideoWriter::open(const std::string& path, int width, int height, double frameRate,
                       const std::string& wavPath) {
    VideoSettings settings;
    settings.soundPath = wavPath;
    return open(path, width, height, frameRate, settings);
}

bool VideoWriter::open(const std::string& path, int width, int height, double frameRate,
                       const VideoSettings& settings) {
    // Finishes a video still open from an earlier call while videoPath still names it. Its result
    // is dropped, as the error is cleared next.
    close();
    lastError.clear();
    videoPath = path;
    frameCount = 0;
    Container container = Container::Mp4;
    if (!containerOf(path, container)) return fail("the name ends in no known container (.mp4, .mov, .mkv)");
    const VideoCodec* codec = settings.codec.empty() ? &defaultCodec(container) : findCodec(settings.codec);
    if (codec == nullptr) return fail("unknown codec " + settings.codec + " (known: " + codecNames() + ")");
    if (!containerTakes(container, *codec))
        return fail(std::string("the ") + containerName(container) + " container does not take " + codec->name);
    if (width <= 0 || height <= 0) return fail("the size " + sizeText(width, height) + " is not positive");
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(frameRate > 0) || !std::isfinite(frameRate)) return fail("the frame rate is not positive");
    std::string reason;
    if (path != "-" && !canWrite(path, reason)) return fail(reason);
    if (!settings.soundPath.empty() && access(settings.soundPath.c_str(), R_OK) != 0)
        return fail("cannot read audio " + settings.soundPath + ": " + std::strerror(errno));

    paddedWidth = roundUp(width, codec->sizeMultiple);
    paddedHeight = roundUp(height, codec->sizeMultiple);
    std::vector<std::string> filters;
    // The frame sits at 0:0, the top left corner, so the added pixels fall to the right and below.
    // A 1918x1080 frame for a codec with multiples of 4 and no alpha gets
    // "pad=1920:1080:0:0:color=black@1".
    if (paddedWidth != width || paddedHeight != height)
        filters.push_back("pad=" + std::to_string(paddedWidth) + ":" + std::to_string(paddedHeight) +
                          ":0:0:color=black@" + (codec->alpha ? "0" : "1"));
    if (!conversionFilter(*codec).empty()) filters.push_back(conversionFilter(*codec));

    char rate[32];
    std::snprintf(rate, sizeof rate, "%.10g", frameRate);
    std::vector<std::string> argv = {"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "rawvideo",
                                     "-pix_fmt", "rgba", "-video_size", sizeText(width, height),
                                     "-framerate", rate, "-i", "pipe:0"};
    const bool sound = !settings.soundPath.empty();
    // An option before -i applies to the input that follows, so the loop has to stand ahead of the
    // sound file and after the frames' pipe.
    if (sound && settings.loopSound) argv.insert(argv.end(), {"-stream_loop", "-1"});
    if (sound) argv.insert(argv.end(), {"-i", ffmpegFileUrl(settings.soundPath)});
    argv.insert(argv.end(), {"-map", "0:v:0"});
    if (!filters.empty()) argv.insert(argv.end(), {"-vf", joined(filters)});
    const std::vector<std::string> codecOptions = codecArguments(*codec, settings.quality);
    argv.insert(argv.end(), codecOptions.begin(), codecOptions.end());
    // Copied packets cannot pass through a filter, so a sound that may need silence at its end has
    // to be encoded. For a 10 s video, a 12 s sound in a codec the container takes is copied,
    // while an 8 s one is encoded, looped or not. An unknown video length (0) also means encoding.
    // There apad adds silence without end, and -shortest stops it with the video.
    const bool copySound = containerTakesSound(container, settings.soundCodec) && settings.videoSeconds > 0 &&
                           settings.soundSeconds >= settings.videoSeconds;
    if (sound && copySound) argv.insert(argv.end(), {"-map", "1:a:0", "-c:a", "copy", "-shortest"});
    else if (sound) argv.insert(argv.end(), {"-map", "1:a:0", "-af", "apad", "-c:a", "aac", "-shortest"});
    // -shortest ends at a packet of the longer stream; the sound is cut where the video ends.
    char length[32];
    std::snprintf(length, sizeof length, "%.6f", settings.videoSeconds);
    if (sound && settings.videoSeconds > 0) argv.insert(argv.end(), {"-t", length});
    const std::vector<std::string> containerOptions = containerArguments(container);
    argv.insert(argv.end(), containerOptions.begin(), containerOptions.end());
    argv.push_back(path == "-" ? "pipe:1" : ffmpegFileUrl(path));
    if (path == "-") encoder.setStandardOutput(settings.standardOutput);
    // x264 faults in a pool of some sixty frames (its lookahead and frame threads) over the
    // first seconds, in huge pages where allowed; in small pages that took a 1920x1080 render's
    // first three seconds from 24 to 15 ms a frame here. The encoded bits stay the same.
    encoder.setHugePages(false);
    encoderCommand = argv;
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
    // The byte count is checked as well as the size, since the row pointers below are computed
    // from the video's size and must stay inside the frame's buffer.
    if (frame.width != videoWidth || frame.height != videoHeight ||
        frame.rgba.size() != size_t(videoWidth) * videoHeight * 4)
        return fail("a frame of " + sizeText(frame.width, frame.height) + " does not fit the " +
                    sizeText(videoWidth, videoHeight) + " video");
    const size_t rowBytes = size_t(videoWidth) * 4;
    rows.resize(size_t(videoHeight));
    // The rows are listed in reverse without copying pixels: at height 1080, entry 0 points at the
    // frame's row 1079, its top one. The cast is needed because iovec holds a non-const pointer.
    // The entries point into the caller's frame and are rebuilt on each call.
    for (int row = 0; row < videoHeight; ++row)
        rows[size_t(row)] = {const_cast<uint8_t*>(&frame.rgba[size_t(videoHeight - 1 - row) * rowBytes]), rowBytes};
    // A failed write tells little by itself; waiting for ffmpeg to exit lets the message give its
    // reason.
    if (!encoder.write(rows)) {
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
    // With no frame there is nothing to finish, so the encoder is stopped instead of waited for,
    // and the call fails.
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
