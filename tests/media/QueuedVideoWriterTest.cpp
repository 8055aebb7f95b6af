/*
 * Checks the video writer that takes frames on the caller's thread and encodes them on its own.
 * Because of that split, a bad frame or a dead encoder is reported by a later call, not by the one
 * that caused it. The tests therefore use `flush`, `close` or repeated writes to bring the error
 * out. Finished files are read back or probed, and failure paths also check that no ffmpeg process
 * remains.
 */
#include "media/QueuedVideoWriter.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <string>

#include "MediaTestSupport.h"
#include "extras/TempFolder.h"
#include "media/VideoReader.h"

namespace {

using ffglmedia::Image;
using ffglmedia::QueuedVideoWriter;
using ffglmedia::VideoReader;
using ffglmedia::VideoSettings;
using mediatest::Rgba;

// Encoding is lossy, so colours come back slightly off. 16 stays well below the steps of 50 in red
// and 60 in green that separate the frames' colours.
constexpr int kColourTolerance = 16;

// Frame `i`'s colour: every frame its own, so that a lost, doubled or reordered frame shows.
Rgba colourOf(int i) { return Rgba{uint8_t(40 + 50 * (i % 4)), uint8_t(220 - 60 * (i / 4)), 90, 255}; }

class QueuedVideoWriterTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.exists()); }

    testsupport::TempFolder folder;
    // Initialised from `folder`, so it must stay declared after it.
    std::string video = folder.file("out.mp4");
};

TEST_F(QueuedVideoWriterTest, writesEveryFrameInOrderAndHandsBuffersBack) {
    constexpr int frames = 12;
    QueuedVideoWriter writer(2);
    ASSERT_TRUE(writer.open(video, 32, 24, 10, VideoSettings())) << writer.error();
    int buffersBack = 0;
    for (int i = 0; i < frames; ++i) {
        // A new picture for each frame, since `writeFrame` may keep the buffer and leave another
        // in its place. Frame 5, for example, is (90, 160, 90).
        Image frame = mediatest::solidImage(32, 24, colourOf(i));
        ASSERT_TRUE(writer.writeFrame(frame)) << writer.error();
        // A buffer of the full 3072 bytes after the call is one the queue has handed back for
        // reuse.
        if (frame.rgba.size() == size_t(32) * 24 * 4) ++buffersBack;
    }
    // Two frames queued, one in the caller's hands: every frame from the fourth on is a reuse.
    EXPECT_GE(buffersBack, frames - 3) << "the queue allocated for frames it could have reused";
    // The file is complete only after closing, so this must come before the reader opens it.
    ASSERT_TRUE(writer.close()) << writer.error();
    EXPECT_EQ(writer.framesQueued(), frames);

    VideoReader reader;
    ASSERT_TRUE(reader.open(video)) << reader.error();
    Image frame;
    for (int i = 0; i < frames; ++i) {
        ASSERT_TRUE(reader.readFrame(frame)) << "frame " << i << ": " << reader.error();
        EXPECT_TRUE(mediatest::near(frame, 16, 12, colourOf(i), kColourTolerance))
            << "frame " << i << ": " << mediatest::describePixel(frame, 16, 12);
    }
    // Reading on past the twelfth frame catches a doubled last frame, which the loop alone would
    // miss.
    EXPECT_FALSE(reader.readFrame(frame)) << "more frames than were written";
}

TEST_F(QueuedVideoWriterTest, aFrameThatDoesNotFitEndsTheVideoAndIsNamedOnTheNextCall) {
    QueuedVideoWriter writer(2);
    ASSERT_TRUE(writer.open(video, 32, 24, 10, VideoSettings())) << writer.error();
    Image good = mediatest::solidImage(32, 24, colourOf(0));
    ASSERT_TRUE(writer.writeFrame(good)) << writer.error();
    Image wrong = mediatest::solidImage(24, 32, colourOf(1));
    ASSERT_TRUE(writer.writeFrame(wrong)) << "a queued frame is judged on the writer's thread";
    // `flush` brings out the verdict on the queued frames, so from here on the error is certain to
    // be known.
    EXPECT_FALSE(writer.flush());
    const std::string reason = "cannot write video " + video + ": a frame of 24x32 does not fit the 32x24 video";
    EXPECT_EQ(writer.error(), reason);
    // The first write may have taken the buffer of `good`, so it is filled again; this frame has
    // the right size and is refused only because of the earlier loss.
    good = mediatest::solidImage(32, 24, colourOf(2));
    EXPECT_FALSE(writer.writeFrame(good)) << "frames were taken after one was lost";
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.error(), reason);
    EXPECT_FALSE(mediatest::hasChildProcess());
    EXPECT_EQ(mediatest::probeEntries(video, "stream=nb_read_frames", "v:0"), "nb_read_frames=1\n")
        << "the frames before the lost one should stay playable";
}

TEST_F(QueuedVideoWriterTest, anEncoderThatDiesIsReportedWithItsReasonAndNoSigpipe) {
    const std::string subfolder = folder.file("gone");
    ASSERT_TRUE(std::filesystem::create_directory(subfolder));
    const std::string path = subfolder + "/out.mp4";
    QueuedVideoWriter writer(2);
    ASSERT_TRUE(writer.open(path, 64, 48, 12, VideoSettings())) << writer.error();
    // The folder must exist for `open` to succeed and be gone before the encoder creates its file,
    // which puts the failure inside the running encoder.
    std::filesystem::remove(subfolder);
    int taken = 0;
    // Frames are accepted until the encoder's death is noticed, and how many is a matter of
    // timing. The limit of 200 only keeps the loop from running on.
    for (Image frame; taken < 200; ++taken) {
        frame = mediatest::solidImage(64, 48, colourOf(taken % 8));
        if (!writer.writeFrame(frame)) break;
    }
    EXPECT_LT(taken, 200) << "the encoder took frames for a file it cannot create";
    EXPECT_EQ(writer.error(), "cannot write video " + path + ": No such file or directory");
    EXPECT_FALSE(writer.close());
    EXPECT_EQ(writer.error(), "cannot write video " + path + ": No such file or directory");
    // A signal raised while blocked stays pending and is delivered once unblocked. For SIGPIPE the
    // default action would then end the whole test program.
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE)) << "a SIGPIPE was left pending";
    EXPECT_FALSE(mediatest::hasChildProcess());
}

TEST_F(QueuedVideoWriterTest, withoutAnOpenVideoEveryCallFails) {
    QueuedVideoWriter writer;
    Image frame = mediatest::solidImage(8, 8, colourOf(0));
    EXPECT_FALSE(writer.writeFrame(frame));
    EXPECT_EQ(writer.error(), "no video is open");
    EXPECT_FALSE(writer.close());
    // A refused `open` replaces the error with its own reason and leaves the writer closed, so the
    // write after it fails too.
    EXPECT_FALSE(writer.open(folder.file("a.avi"), 8, 8, 10, VideoSettings()));
    EXPECT_EQ(writer.error(), "cannot write video " + folder.file("a.avi") +
                                  ": the name ends in no known container (.mp4, .mov, .mkv)");
    EXPECT_FALSE(writer.writeFrame(frame));
    EXPECT_FALSE(mediatest::hasChildProcess());
}

}  // namespace
