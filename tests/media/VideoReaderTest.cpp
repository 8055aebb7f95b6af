/*
 * Checks decoding of video files through ffmpeg, using small clips that are red above and blue
 * below, so that a flipped picture shows at once. Most successful reads go through one helper that
 * reads to the end and checks the size and the outer rows of each frame. The rest covers scaling,
 * stopping early, awkward file names and the wording of errors. Several tests also check that no
 * decoder process is left over.
 */
#include "media/VideoReader.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "MediaTestSupport.h"
#include "extras/CaseName.h"
#include "extras/TempFolder.h"

namespace {

using ffglmedia::Image;
using ffglmedia::VideoReader;
using mediatest::Rgba;

// The expected values sit one below full, near what red and blue give after conversion to YUV and
// back; with the tolerance, 242 to 255 is accepted.
constexpr Rgba kRed{254, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 254, 255};
constexpr int kColourTolerance = 12;

// Reads to the end; the frame count, every frame checked for size and rows in order.
int readAll(VideoReader& reader, int width, int height) {
    Image frame;
    int count = 0;
    // The loop ends at the end of the video and on an error alike. Callers tell them apart by the
    // count returned, or by `reader.error()`.
    while (reader.readFrame(frame)) {
        ++count;
        // Non-fatal checks are needed here, because googletest's ASSERT macros work only in
        // functions that return void.
        EXPECT_EQ(frame.width, width);
        EXPECT_EQ(frame.height, height);
        EXPECT_TRUE(mediatest::near(frame, width / 2, 0, kBlue, kColourTolerance))
            << "the bottom row should be the clip's blue half: "
            << mediatest::describePixel(frame, width / 2, 0);
        EXPECT_TRUE(mediatest::near(frame, width / 2, height - 1, kRed, kColourTolerance))
            << "the top row should be the clip's red half: "
            << mediatest::describePixel(frame, width / 2, height - 1);
    }
    return count;
}

class VideoReaderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.exists());
        // A fatal failure in SetUp keeps the test body from running, so a missing ffmpeg shows up
        // here and not as a reader error.
        ASSERT_TRUE(mediatest::makeClip(clip, 12, 64, 48, 12)) << "ffmpeg could not make the clip";
    }

    testsupport::TempFolder folder;
    std::string clip = folder.file("clip.mp4");
};

TEST_F(VideoReaderTest, readsEveryFrameAtTheVideosSizeBottomRowFirst) {
    VideoReader reader;
    ASSERT_TRUE(reader.open(clip)) << reader.error();
    EXPECT_EQ(reader.width(), 64);
    EXPECT_EQ(reader.height(), 48);
    EXPECT_DOUBLE_EQ(reader.frameRate(), 12);
    EXPECT_EQ(readAll(reader, 64, 48), 12);
    EXPECT_EQ(reader.error(), "") << "the end of the video is no error";
    // Nobody called `close`: reaching the end must by itself close the reader and reap ffmpeg.
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(mediatest::hasChildProcess()) << "ffmpeg was not reaped at the end";
}

TEST_F(VideoReaderTest, scalesToTheSizeAsked) {
    VideoReader reader;
    // 30x20 has other proportions than 64x48, so the size asked for must be met exactly and not
    // fitted to the clip's shape.
    ASSERT_TRUE(reader.open(clip, 30, 20)) << reader.error();
    EXPECT_EQ(readAll(reader, 30, 20), 12);
}

TEST_F(VideoReaderTest, closingBeforeTheEndStopsAndReapsTheDecoder) {
    VideoReader reader;
    ASSERT_TRUE(reader.open(clip)) << reader.error();
    Image frame;
    ASSERT_TRUE(reader.readFrame(frame)) << reader.error();
    // Eleven of the twelve frames are still unread, so the decoder may be in the middle of its
    // work when it is stopped.
    reader.close();
    EXPECT_FALSE(reader.isOpen());
    EXPECT_FALSE(reader.readFrame(frame));
    EXPECT_FALSE(mediatest::hasChildProcess()) << "the stopped decoder was left as a zombie";
}

struct NameCase {
    const char* name;
    std::string fileName;
};

// Runs the test in the temporary folder, so that the names are given as they are, without a
// folder before them that would hide a leading dash or a protocol prefix.
class VideoReaderFileName : public testing::TestWithParam<NameCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.exists());
        // The working directory belongs to the whole process, so it must be put back for the tests
        // that follow.
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
    }
    // TearDown runs before the members are destroyed, so the process has left the temporary folder
    // by the time that is cleaned up.
    void TearDown() override { ASSERT_EQ(chdir(previous.c_str()), 0); }

    // Taken when the fixture is constructed, before SetUp changes the directory.
    std::string previous = std::filesystem::current_path().string();
    testsupport::TempFolder folder;
};

TEST_P(VideoReaderFileName, opensTheFileAsNamed) {
    // The bare name goes to both the clip maker and the reader, so each has to hand it to ffmpeg
    // as a file.
    const std::string path = GetParam().fileName;
    ASSERT_TRUE(mediatest::makeClip(path, 3, 32, 24, 10));
    VideoReader reader;
    ASSERT_TRUE(reader.open(path)) << reader.error();
    EXPECT_EQ(readAll(reader, 32, 24), 3);
}

// Taken literally, "-i.mp4" looks like an option and "pipe:1.mp4" like ffmpeg's pipe protocol. The
// quotes, `$(...)` and `|` would be altered or executed if a shell ever saw the command.
INSTANTIATE_TEST_SUITE_P(
    VideoReader, VideoReaderFileName,
    testing::Values(NameCase{"spacesAndQuotes", "my clip's \"best\" take.mp4"},
                    NameCase{"shellCharacters", "a;b $(touch x) `c` & d|e.mp4"},
                    NameCase{"leadingDash", "-i.mp4"},
                    NameCase{"colonLikeAProtocol", "pipe:1.mp4"}),
    testsupport::CaseName());

struct ErrorCase {
    const char* name;
    std::string fileName;
    const char* content;  // null: no file; "": a folder
    std::string reason;
};

class VideoReaderError : public testing::TestWithParam<ErrorCase> {};

TEST_P(VideoReaderError, isOneLineNamingTheFileAndTheReason) {
    const ErrorCase& c = GetParam();
    testsupport::TempFolder folder;
    const std::string path = folder.file(c.fileName);
    // The null test has to come first, since a null `content` cannot be dereferenced; in that case
    // nothing is created at all.
    if (c.content != nullptr && *c.content == '\0')
        std::filesystem::create_directory(path);
    else if (c.content != nullptr)
        std::ofstream(path) << c.content;
    VideoReader reader;
    EXPECT_FALSE(reader.open(path));
    EXPECT_EQ(reader.error(), "cannot read video " + path + ": " + c.reason);
    EXPECT_FALSE(reader.isOpen());
    Image frame;
    // A reader whose `open` failed must refuse to read, not crash or wait.
    EXPECT_FALSE(reader.readFrame(frame));
}

INSTANTIATE_TEST_SUITE_P(
    VideoReader, VideoReaderError,
    testing::Values(
        ErrorCase{"missingFile", "absent.mp4", nullptr, "No such file or directory"},
        ErrorCase{"textNamedMp4", "notes.mp4", "just some text\n",
                  "Invalid data found when processing input"},
        ErrorCase{"folder", "folder.mp4", "", "Is a directory"}),
    testsupport::CaseName());

// The file is valid media that ffmpeg can open, so the refusal must come from finding no video in
// it.
TEST(VideoReader, aSoundFileHasNoVideoStream) {
    testsupport::TempFolder folder;
    const std::string path = folder.file("tone.wav");
    ASSERT_TRUE(mediatest::makeWav(path, 0.2));
    VideoReader reader;
    EXPECT_FALSE(reader.open(path));
    EXPECT_EQ(reader.error(), "cannot read video " + path + ": no video stream");
}

TEST_F(VideoReaderTest, refusesAnOutputSizeThatIsNeitherPositiveNorTheVideos) {
    VideoReader reader;
    // The second pair has a positive width and a zero height: a single missing side is refused,
    // not worked out from the clip's proportions.
    for (const auto& [width, height] : {std::pair{-4, 4}, std::pair{16, 0}}) {
        EXPECT_FALSE(reader.open(clip, width, height));
        EXPECT_NE(reader.error().find("cannot read video " + clip + ": output size"), std::string::npos)
            << reader.error();
    }
}

}  // namespace
