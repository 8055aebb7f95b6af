/*
 * Makes test pictures and media files, and inspects what the tests produce. Pictures are built in
 * memory with row 0 at the bottom, and pixel checks use those same coordinates. Clips, sounds and
 * probes go through one routine that starts a program, drains its output and waits for it. That
 * routine reports success through a flag.
 */
#include "MediaTestSupport.h"

#include <errno.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "media/ChildProcess.h"
#include "media/FfmpegCommand.h"

namespace mediatest {

Image solidImage(int width, int height, Rgba colour) {
    return twoToneImage(width, height, colour, colour);
}

Image twoToneImage(int width, int height, Rgba bottom, Rgba top) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Integer division gives the middle row of an odd height to the top: with height 5, rows 0
        // and 1 are `bottom` and rows 2 to 4 are `top`.
        const Rgba c = y < height / 2 ? bottom : top;
        for (int x = 0; x < width; ++x) image.setPixel(x, y, {c.r, c.g, c.b, c.a});
    }
    return image;
}

bool near(const Image& image, int x, int y, Rgba colour, int tolerance) {
    const Image::Pixel p = image.pixel(x, y);
    const int expected[4] = {colour.r, colour.g, colour.b, colour.a};
    // The tolerance is inclusive, and alpha is held to it like the colours: with tolerance 12, an
    // expected 254 accepts 242 but not 241.
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(p[c]) - expected[c]) > tolerance) return false;
    return true;
}

std::string describePixel(const Image& image, int x, int y) {
    const Image::Pixel p = image.pixel(x, y);
    char text[96];
    std::snprintf(text, sizeof text, "pixel (%d, %d) is (%d, %d, %d, %d)", x, y, p[0], p[1], p[2], p[3]);
    return text;
}

std::string runProgram(const std::vector<std::string>& argv, bool& ok) {
    ffglmedia::ChildProcess child;
    std::string error;
    ok = child.start(argv, ffglmedia::ChildProcess::Pipe::FromOutput, error);
    if (!ok) return std::string();
    // The output is read before waiting, because a child that fills the pipe blocks until someone
    // reads and would never exit.
    const std::string output = child.readAll();
    // Starting is not enough: the result of the wait replaces `ok`, and output from a failed run
    // is dropped.
    ok = child.wait();
    return ok ? output : std::string();
}

bool makeClip(const std::string& path, int frames, int width, int height, int rate) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // ffmpeg counts y downwards, so for height 48 the box starts at row 24 from the top. Its
    // height of `ih` runs past the frame and is clipped there.
    const std::string lowerHalf =
        "drawbox=x=0:y=" + std::to_string(height / 2) + ":w=iw:h=ih:color=blue:t=fill";
    bool ok = false;
    // The colour source is endless, so `-frames:v` is what ends the run. Lossless x264 with full
    // chroma keeps the red and blue close to their source values.
    runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                "color=c=red:s=" + size + ":r=" + std::to_string(rate), "-vf", lowerHalf,
                "-frames:v", std::to_string(frames), "-c:v", "libx264", "-pix_fmt", "yuv444p",
                "-qp", "0", "-f", "mp4", ffglmedia::ffmpegFileUrl(path)},
               ok);
    return ok;
}

bool makeWav(const std::string& path, double seconds) {
    bool ok = false;
    runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                "sine=frequency=440:duration=" + std::to_string(seconds), "-f", "wav",
                ffglmedia::ffmpegFileUrl(path)},
               ok);
    return ok;
}

std::string probeEntries(const std::string& path, const std::string& entries,
                         const std::string& streams) {
    bool ok = false;
    std::vector<std::string> argv = {"ffprobe", "-v", "error"};
    // An empty `streams` leaves the selection out, as a query about the container such as
    // "format=duration" needs.
    if (!streams.empty()) argv.insert(argv.end(), {"-select_streams", streams});
    argv.insert(argv.end(), {"-count_frames", "-show_entries", entries, "-of",
                             "default=noprint_wrappers=1", "-i", ffglmedia::ffmpegFileUrl(path)});
    return runProgram(argv, ok);
}

bool hasChildProcess() {
    siginfo_t info{};
    // WNOHANG makes waitid return 0 even while a child is still running, and WNOWAIT leaves an
    // exited one to be reaped by its owner. ECHILD alone means there is no child.
    return waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD;
}

}  // namespace mediatest
