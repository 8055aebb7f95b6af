/*
 * Turns a video into upright-flipped RGBA frames by reading the output pipe of an ffmpeg child. A
 * named file is probed first, so its frames arrive as bare pixels of a size known ahead; a stream
 * arrives as PAM pictures, and the first header, read while opening, supplies the size.
 * readFrame() serves both ways, with streamed and headerPending telling it whether a header stands
 * before the next pixels. An empty lastError after a false result means a normal end, so each open
 * clears it first.
 */
#include "media/VideoReader.h"

#include <unistd.h>

#include <cstdio>

#include "media/FfmpegCommand.h"
#include "media/PamHeader.h"
#include "media/RenderBounds.h"

namespace ffglmedia {

namespace {

// The codec of the first sound stream among the input's, as ffmpeg describes them
// ("  Stream #0:1: Audio: pcm_s16le, 44100 Hz, mono, s16, 705 kb/s"), before its output's.
std::string inputSoundCodec(const std::string& log) {
    // Without an output section find() gives npos, and the whole log is searched.
    const std::string input = log.substr(0, log.find("\nOutput #"));
    const std::string marker = ": Audio: ";
    for (size_t at = input.find(marker); at != std::string::npos; at = input.find(marker, at + 1)) {
        const size_t lineStart = input.rfind('\n', at) + 1;
        // The marker can also turn up in other text, such as a title in the metadata, so only
        // lines that begin as a stream's description count. On the log's first line rfind() gives
        // npos, and adding 1 wraps lineStart to 0.
        if (input.compare(lineStart, 9, "  Stream ") != 0) continue;
        const size_t start = at + marker.size();
        // The name ends at the first space, comma or bracket: "aac (LC), 48000 Hz" gives "aac".
        return input.substr(start, input.find_first_of(" ,(\n", start) - start);
    }
    return std::string();
}

}  // namespace

bool VideoReader::open(const std::string& path, int width, int height, double outputRate) {
    close();
    lastError.clear();
    videoPath = path;
    if (width < 0 || height < 0 || (width == 0) != (height == 0))
        return fail("output size " + std::to_string(width) + "x" + std::to_string(height) +
                    " is neither positive nor the video's own (0x0)");
    streamed = false;
    if (path == "-") return openStream(STDIN_FILENO, width, height, outputRate);
    if (!probeVideo(path, info, lastError)) return false;
    outputWidth = width > 0 ? width : info.width;
    outputHeight = height > 0 ? height : info.height;
    // For a file declaring more than 1000 frames a second, info.frameRate is already the bound of
    // 1000. Taking it as the output rate and testing rateClipped again below adds the fps filter
    // although the two rates are equal; without it ffmpeg would decode at the declared rate.
    if (!(outputRate > 0) && info.rateClipped) outputRate = info.frameRate;
    char rate[48] = "";
    if (outputRate > 0 && (outputRate != info.frameRate || info.rateClipped))
        std::snprintf(rate, sizeof rate, "fps=%.10g,", outputRate);
    // A 25 fps file opened at 1280x720 and 30 fps gets
    // "fps=30,scale=1280:720:flags=bicubic,vflip". With fps first, frames it drops are never
    // scaled.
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

bool VideoReader::openStream(int fd, const std::string& name, int width, int height, double outputRate) {
    close();
    lastError.clear();
    videoPath = name;
    return openStream(fd, width, height, outputRate);
}

// A stream cannot be probed ahead: ffmpeg writes PAM pictures, each with a header that
// tells its size, and the first one is read here.
bool VideoReader::openStream(int fd, int width, int height, double outputRate) {
    info = VideoInfo();
    std::string filters = "vflip";
    if (width > 0) filters = "scale=" + std::to_string(width) + ":" + std::to_string(height) + ":flags=bicubic," + filters;
    char rate[48];
    if (outputRate > 0) {
        std::snprintf(rate, sizeof rate, "fps=%.10g,", outputRate);
        filters = rate + filters;
    }
    std::string error;
    decoder.setStandardInput(fd);
    // At the info level ffmpeg describes the input's streams before its first picture, which
    // is how a stream tells whether it has sound; errors still come last.
    if (!decoder.start({"ffmpeg", "-v", "info", "-hide_banner", "-nostats", "-nostdin", "-i", "pipe:0", "-map",
                        "0:v:0", "-an", "-sn",
                        "-dn", "-vf", filters, "-f", "image2pipe", "-c:v", "pam", "-pix_fmt", "rgba", "pipe:1"},
                       ChildProcess::Pipe::FromOutput, error))
        return fail(error);
    streamed = true;
    if (!readPamHeader(outputWidth, outputHeight)) {
        decoder.wait();
        // An empty lastError means that the header reader gave no reason of its own, so the
        // decoder's is used.
        return fail(lastError.empty() ? "no picture arrived: " + decoder.failureReason() : lastError);
    }
    info.width = outputWidth;
    info.height = outputHeight;
    // Read only once the first header has arrived, as the input's description is in the log by
    // then.
    info.audioCodec = inputSoundCodec(decoder.errorOutput());
    headerPending = true;
    return true;
}

bool VideoReader::readPamHeader(int& width, int& height) {
    long long wide = 0, high = 0;
    std::string error;
    // One byte at a time, so that nothing past the header is taken from the pipe: the pixels
    // follow it directly and readFrame() reads them from there.
    if (!ffglmedia::readPamHeader([this](char& c) { return decoder.read(&c, 1) == 1; }, wide, high, error))
        return error.empty() ? false : fail(error);
    if (!frameFits(wide, high, "its picture", error)) return fail(error);
    width = int(wide);
    height = int(high);
    return true;
}

bool VideoReader::readFrame(Image& frame) {
    if (!decoder.isRunning()) return false;
    // The first call on a stream skips this, as openStream() has consumed that picture's header;
    // each later picture has its own to read.
    if (streamed && !headerPending) {
        int width = 0, height = 0;
        if (!readPamHeader(width, height)) {
            if (!lastError.empty()) return false;
            if (!decoder.wait()) return fail(ffmpegFailure(decoder, videoPath));
            return false;
        }
        if (width != outputWidth || height != outputHeight) return fail("the stream changed its size");
    }
    headerPending = false;
    if (frame.width != outputWidth || frame.height != outputHeight)
        frame = Image(outputWidth, outputHeight);
    const size_t count = decoder.read(frame.rgba.data(), frame.rgba.size());
    if (count == frame.rgba.size()) return true;
    // The exit status is judged before the byte count, so a decoder that failed reports its own
    // reason rather than a short frame. After a clean exit, 0 bytes is the normal end and anything
    // between 0 and a full frame is an error.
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
