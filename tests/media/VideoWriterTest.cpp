/*
 * Checks video files written through ffmpeg, with and without sound. The usual path is open, write
 * frames, close, and then a look at the file with ffprobe or the project's own reader. Errors are
 * checked at each stage: refused settings before an encoder starts, a frame of the wrong size,
 * closing without a frame, and an encoder that dies midway. Unlike the queued writer, this one
 * judges a frame's size within the call itself.
 */
#include "media/VideoWriter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "MediaTestSupport.h"
#include "extras/CaseName.h"
#include "extras/TempFolder.h"
#include "media/TestPattern.h"
#include "media/VideoReader.h"

namespace {

using ffglmedia::Image;
using ffglmedia::VideoReader;
using ffglmedia::VideoWriter;
using mediatest::Rgba;

constexpr Rgba kGreen{20, 220, 40, 255};
constexpr Rgba kYellow{240, 220, 20, 255};
// Allows for losses from compression and from chroma stored at half resolution.
constexpr int kColourTolerance = 16;

class VideoWriterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.exists()); }

    // Writes `frames` frames of the test pattern; the writer's error, "" on success.
    std::string writePattern(const std::string& path, int frames, const std::string& wav = "") {
        VideoWriter writer;
        // An empty `wav` means a video without sound. Early returns leave an open writer to its
        // destructor.
        if (!writer.open(path, 64, 48, 12, wav)) return writer.error();
        const ffglmedia::TestPattern pattern(64, 48);
        // Dividing by 12.0 matches the frame rate given to `open`, so frame 6 shows the pattern at
        // 0.5 s.
        for (int i = 0; i < frames; ++i)
            if (!writer.writeFrame(pattern.frameAt(i / 12.0))) return writer.error();
        // The result of `close` counts as well, since the encoder can still fail while it finishes
        // the file.
        return writer.close() ? std::string() : writer.error();
    }

    testsupport::TempFolder folder;
    std::string video = folder.file("out.mp4");
};

TEST_F(VideoWriterTest, writesH264Yuv420WithTheFramesAndSizeAsked) {
    ASSERT_EQ(writePattern(video, 12), "");
    // ffprobe prints the entries in its own order, not in the order asked, which is why `pix_fmt`
    // comes after the height.
    EXPECT_EQ(mediatest::probeEntries(video, "stream=codec_name,pix_fmt,width,height,nb_read_frames", "v:0"),
              "codec_name=h264\nwidth=64\nheight=48\npix_fmt=yuv420p\nnb_read_frames=12\n");
    VideoReader reader;
    ASSERT_TRUE(reader.open(video)) << reader.error();
    EXPECT_DOUBLE_EQ(reader.frameRate(), 12);
}

TEST_F(VideoWriterTest, keepsTheBottomRowAtTheBottom) {
    VideoWriter writer;
    ASSERT_TRUE(writer.open(video, 32, 32, 25)) << writer.error();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(writer.writeFrame(mediatest::twoToneImage(32, 32, kGreen, kYellow))) << writer.error();
    ASSERT_TRUE(writer.close()) << writer.error();
    EXPECT_EQ(writer.framesWritten(), 5);

    VideoReader reader;
    ASSERT_TRUE(reader.open(video)) << reader.error();
    Image frame;
    ASSERT_TRUE(reader.readFrame(frame)) << reader.error();
    // Rows 2 and 29 lie well away from the colour edge between rows 15 and 16, where compression
    // mixes the two halves.
    EXPECT_TRUE(mediatest::near(frame, 16, 2, kGreen, kColourTolerance))
        << "the lower half should be green: " << mediatest::describePixel(frame, 16, 2);
    EXPECT_TRUE(mediatest::near(frame, 16, 29, kYellow, kColourTolerance))
        << "the upper half should be yellow: " << mediatest::describePixel(frame, 16, 29);
}

struct SoundCase {
    const char* name;
    double wavSeconds;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class VideoWriterSound : public VideoWriterTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(VideoWriterSound, addsAnAacTrackAndKeepsEveryFrame) {
    const std::string wav = folder.file("tone.wav");
    ASSERT_TRUE(mediatest::makeWav(wav, GetParam().wavSeconds));
    ASSERT_EQ(writePattern(video, 12, wav), "");
    EXPECT_EQ(mediatest::probeEntries(video, "stream=nb_read_frames", "v:0"), "nb_read_frames=12\n")
        << "the sound's length changed the video";
    EXPECT_EQ(mediatest::probeEntries(video, "stream=codec_name", "a:0"), "codec_name=aac\n");
    // "duration=" is nine characters long, so `substr(9)` leaves just the number. The empty stream
    // argument is right here because the duration asked for is the container's.
    const double seconds =
        std::atof(mediatest::probeEntries(video, "format=duration", "").substr(9).c_str());
    // Twelve frames at 12 fps last 1 s. The slack is there because AAC sound comes in whole blocks
    // of samples and seldom ends exactly with the picture.
    EXPECT_NEAR(seconds, 1.0, 0.15) << "the file should last as long as its twelve frames";
}

// One sound is shorter than the one-second video and one is longer: the first must not cut frames
// off, and the second must not stretch the file.
INSTANTIATE_TEST_SUITE_P(VideoWriter, VideoWriterSound,
                         testing::Values(SoundCase{"shorterSound", 0.3},
                                         SoundCase{"longerSound", 4.0}),
                         testsupport::CaseName());

TEST_F(VideoWriterTest, refusesAFrameOfAnotherSizeAndGoesOn) {
    VideoWriter writer;
    ASSERT_TRUE(writer.open(video, 32, 24, 10)) << writer.error();
    const Image good = mediatest::solidImage(32, 24, kGreen);
    ASSERT_TRUE(writer.writeFrame(good));
    // The refusal is immediate and the writer stays usable, so the two good frames around it are
    // all that the file holds.
    EXPECT_FALSE(writer.writeFrame(mediatest::solidImage(24, 32, kGreen)));
    EXPECT_EQ(writer.error(), "cannot write video " + video + ": a frame of 24x32 does not fit the 32x24 video");
    ASSERT_TRUE(writer.writeFrame(good)) << writer.error();
    ASSERT_TRUE(writer.close()) << writer.error();
    EXPECT_EQ(mediatest::probeEntries(video, "stream=nb_read_frames", "v:0"), "nb_read_frames=2\n");
}

struct OpenErrorCase {
    const char* name;
    std::string fileName;
    int width, height;
    double frameRate;
    std::string wavName;
    std::string reason;
};

class VideoWriterOpenError : public VideoWriterTest, public testing::WithParamInterface<OpenErrorCase> {};

TEST_P(VideoWriterOpenError, isNamedAtOnceAndStartsNoEncoder) {
    const OpenErrorCase& c = GetParam();
    const std::string path = folder.file(c.fileName);
    // An empty name has to stay empty to mean no sound; joined to the folder it would name a path.
    const std::string wav = c.wavName.empty() ? "" : folder.file(c.wavName);
    std::string reason = c.reason;
    // The sound's full path is known only at run time, so the table writes WAV in its place. The
    // other reasons do not contain that word and pass unchanged.
    if (size_t at = reason.find("WAV"); at != std::string::npos) reason.replace(at, 3, wav);
    VideoWriter writer;
    EXPECT_FALSE(writer.open(path, c.width, c.height, c.frameRate, wav));
    EXPECT_EQ(writer.error(), "cannot write video " + path + ": " + reason);
    EXPECT_FALSE(writer.isOpen());
    // Settings must be checked before ffmpeg is started; a refusal may leave neither a process nor
    // a file.
    EXPECT_FALSE(mediatest::hasChildProcess());
    EXPECT_FALSE(std::filesystem::exists(path)) << "a refused video left a file behind";
}

// The cases spoil one setting each and keep the others valid, so the reason is unambiguous. NaN
// has its own case because comparisons with it are false, so a test for `rate <= 0` would let it
// through.
INSTANTIATE_TEST_SUITE_P(
    VideoWriter, VideoWriterOpenError,
    testing::Values(
        OpenErrorCase{"zeroHeight", "a.mp4", 64, 0, 12, "", "the size 64x0 is not positive"},
        OpenErrorCase{"unknownContainer", "a.avi", 64, 48, 12, "", "the name ends in no known container (.mp4, .mov, .mkv)"},
        OpenErrorCase{"zeroFrameRate", "a.mp4", 64, 48, 0, "", "the frame rate is not positive"},
        OpenErrorCase{"nanFrameRate", "a.mp4", 64, 48, std::nan(""), "", "the frame rate is not positive"},
        OpenErrorCase{"missingFolder", "absent/a.mp4", 64, 48, 12, "", "No such file or directory"},
        OpenErrorCase{"missingSound", "a.mp4", 64, 48, 12, "absent.wav",
                      "cannot read audio WAV: No such file or directory"}),
    testsupport::CaseName());

TEST_F(VideoWriterTest, closingWithoutAFrameIsAnError) {
    VideoWriter writer;
    ASSERT_TRUE(writer.open(video, 64, 48, 12)) << writer.error();
    // With no frame there is nothing to make a video from, so `close` must fail with its own
    // reason while still reaping the encoder.
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.error(), "cannot write video " + video + ": no frame was written");
    EXPECT_FALSE(mediatest::hasChildProcess());
}

TEST_F(VideoWriterTest, anEncoderThatDiesIsReportedWithItsReasonAndNoSigpipe) {
    const std::string subfolder = folder.file("gone");
    ASSERT_TRUE(std::filesystem::create_directory(subfolder));
    const std::string path = subfolder + "/out.mp4";
    VideoWriter writer;
    ASSERT_TRUE(writer.open(path, 64, 48, 12)) << writer.error();
    // Removed only after `open` has accepted the path, so the missing folder is met by the encoder
    // and not by the checks made beforehand.
    std::filesystem::remove(subfolder);
    const Image frame = mediatest::solidImage(64, 48, kGreen);
    // Writes may succeed for a while, as data sits in the pipe before the encoder's exit is
    // noticed; the exact count does not matter as long as it stays below 200.
    int written = 0;
    while (written < 200 && writer.writeFrame(frame)) ++written;
    EXPECT_LT(written, 200) << "the encoder took frames for a file it cannot create";
    EXPECT_EQ(writer.error(), "cannot write video " + path + ": No such file or directory");
    // Closing after the failure must not turn it into a success, and it must leave no child
    // behind.
    EXPECT_FALSE(writer.close());
    sigset_t pending;
    // Writing to a pipe whose reader has gone raises SIGPIPE. This checks that none is still
    // waiting to be delivered to the test program.
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "a SIGPIPE was left pending";
    EXPECT_FALSE(mediatest::hasChildProcess());
}

}  // namespace
