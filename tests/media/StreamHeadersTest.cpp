// What ffprobe and ffmpeg tell the renderer about a video before its frames: ffprobe's lines
// about the streams and the header of each PAM picture from standard input, as written by them
// and as a damaged or unusual stream may make them.
#include <gtest/gtest.h>

#include <string>

#include "extras/CaseName.h"
#include "media/PamHeader.h"
#include "media/VideoProbeOutput.h"

namespace {

using ffglmedia::VideoInfo;

// When an error is expected, the numbers of the case are not looked at.
struct ProbeCase {
    const char* name;
    std::string output;
    int width, height;
    double frameRate, durationSeconds;
    size_t notes;
    std::string error;  // empty: the video reads
};

class VideoProbeLines : public testing::TestWithParam<ProbeCase> {};

TEST_P(VideoProbeLines, giveTheSizeRateAndLengthWithinTheBoundsOrTheReason) {
    const ProbeCase& c = GetParam();
    VideoInfo info;
    std::string error;
    // Success and an empty expected error must go together; an assertion, because the values below
    // mean nothing after a wrong result.
    ASSERT_EQ(ffglmedia::readVideoProbe("clip.mp4", c.output, info, error), c.error.empty());
    EXPECT_EQ(error, c.error);
    if (!c.error.empty()) return;
    EXPECT_EQ(info.width, c.width);
    EXPECT_EQ(info.height, c.height);
    EXPECT_DOUBLE_EQ(info.frameRate, c.frameRate);
    EXPECT_DOUBLE_EQ(info.durationSeconds, c.durationSeconds);
    EXPECT_EQ(info.notes.size(), c.notes);
}

// The first usable value wins: 8.008 before 8.05, and 3.5 after an N/A. A quarter turn swaps
// 1280x720 to 720x1280. A rate over 1000 or a length over 86400 is clipped with one note each,
// hence 2 notes for the pair of 1e400, while nan, infinite and negative values count as unknown, 0
// and without a note. 4294967360 is 2^32 + 64, which would pass as 64 if cut to 32 bits; the
// twenty-digit width is held at the largest long long.
INSTANTIATE_TEST_SUITE_P(
    StreamHeaders, VideoProbeLines,
    testing::Values(
        ProbeCase{"ordinary", "width=1280\nheight=720\nr_frame_rate=30000/1001\navg_frame_rate=30000/1001\n"
                              "duration=8.008000\nduration=8.050000\n", 1280, 720, 30000.0 / 1001, 8.008, 0, ""},
        ProbeCase{"turnedAQuarter", "width=1280\nheight=720\nr_frame_rate=25/1\nrotation=-90\nduration=N/A\n"
                                    "duration=3.5\n", 720, 1280, 25, 3.5, 0, ""},
        ProbeCase{"rateOnlyOnAverage", "width=64\nheight=48\nr_frame_rate=0/0\navg_frame_rate=24\n", 64, 48, 24, 0, 0,
                  ""},
        ProbeCase{"nothingKnownButTheSize", "width=64\nheight=48\nr_frame_rate=N/A\nduration=N/A\n", 64, 48, 0, 0, 0,
                  ""},
        ProbeCase{"rateAndLengthBeyondDoublesClipped",
                  "width=64\nheight=48\nr_frame_rate=1e400/1\nduration=1e400\n", 64, 48, 1000, 86400, 2, ""},
        ProbeCase{"rateOfAnOddFractionClipped", "width=64\nheight=48\nr_frame_rate=300001000/01\n", 64, 48, 1000, 0, 1,
                  ""},
        ProbeCase{"notANumberNotTold", "width=64\nheight=48\nr_frame_rate=nan\nduration=-inf\n", 64, 48, 0, 0, 0, ""},
        ProbeCase{"negativeRateNotTold", "width=64\nheight=48\nr_frame_rate=-30/1\navg_frame_rate=30/-1\n", 64, 48, 0,
                  0, 0, ""},
        ProbeCase{"noLines", "", 0, 0, 0, 0, 0, "no video stream"},
        ProbeCase{"zeroSize", "width=0\nheight=0\n", 0, 0, 0, 0, 0, "no video stream"},
        ProbeCase{"sizeWithTrailingText", "width=64px\nheight=48\n", 0, 0, 0, 0, 0, "no video stream"},
        ProbeCase{"negativeSize", "width=-64\nheight=48\n", 0, 0, 0, 0, 0, "no video stream"},
        ProbeCase{"sizeBeyondInt", "width=4294967360\nheight=720\n", 0, 0, 0, 0, 0,
                  "its picture is 4294967360x720: frames of at most 16384 pixels a side are rendered"},
        ProbeCase{"sizeBeyondLongLong", "width=99999999999999999999\nheight=720\n", 0, 0, 0, 0, 0,
                  "its picture is 9223372036854775807x720: frames of at most 16384 pixels a side are rendered"}),
    testsupport::CaseName());

// An endless audio length is dropped to 0, not clipped as for the video. The second call reuses
// the same info and must replace both values. A length without a codec does not count, since there
// is no sound to go with it.
TEST(StreamHeaders, audioLinesGiveTheCodecAndAFiniteLength) {
    VideoInfo info;
    ffglmedia::readAudioProbe("codec_name=aac\nduration=N/A\nduration=1e999\n", info);
    EXPECT_EQ(info.audioCodec, "aac");
    EXPECT_EQ(info.audioSeconds, 0.0);
    ffglmedia::readAudioProbe("codec_name=pcm_s16le\nduration=2.5\n", info);
    EXPECT_EQ(info.audioSeconds, 2.5);
    VideoInfo silent;
    ffglmedia::readAudioProbe("duration=2.5\n", silent);
    EXPECT_EQ(silent.audioCodec, "");
    EXPECT_EQ(silent.audioSeconds, 0.0);
}

// An unread header with an empty error stands for a stream that simply ended; the size is compared
// only when the header is read.
struct PamCase {
    const char* name;
    std::string stream;
    bool read;
    long long width, height;
    std::string error;
};

class PamHeaders : public testing::TestWithParam<PamCase> {};

TEST_P(PamHeaders, giveTheSizeOfAnRgbaPictureOrTheReason) {
    const PamCase& c = GetParam();
    size_t at = 0;
    // Hands out one byte per call and false at the end, so "at" stays on the first byte the reader
    // has not taken.
    const auto next = [&](char& byte) {
        if (at == c.stream.size()) return false;
        byte = c.stream[at++];
        return true;
    };
    long long width = 0, height = 0;
    std::string error;
    EXPECT_EQ(ffglmedia::readPamHeader(next, width, height, error), c.read);
    EXPECT_EQ(error, c.error);
    if (c.read) {
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        // A reader that took even one byte past ENDHDR would shift all the pixels that follow.
        EXPECT_EQ(c.stream.substr(at), "pixels") << "the header was not read to its end alone";
    }
}

// TUPLTYPE is present here but missing in other cases that still read, so DEPTH 4 and MAXVAL 255
// are enough for RGBA.
const std::string ffmpegHeader = "P7\nWIDTH 320\nHEIGHT 180\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";

// A stream cut inside the header is treated like one that ended before it: no picture and no error
// text. 99999999999 is beyond int but fits a long long, so the header reads and the limit on size
// is left to the caller; 9999999999999999999 exceeds the largest long long, 9223372036854775807,
// and is refused with the text as written. The last case is 5003 bytes without a second line end,
// so the limit of 4096 must stop the reader before the stream does.
INSTANTIATE_TEST_SUITE_P(
    StreamHeaders, PamHeaders,
    testing::Values(
        PamCase{"asFfmpegWritesIt", ffmpegHeader + "pixels", true, 320, 180, ""},
        PamCase{"withAComment", "P7\n# made\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\npixels", true, 2, 1, ""},
        PamCase{"endOfStream", "", false, 0, 0, ""},
        PamCase{"cutOff", "P7\nWIDTH 320\nHEI", false, 0, 0, ""},
        PamCase{"threeChannels", "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\nENDHDR\n", false, 0, 0,
                "the decoder's pictures are not RGBA"},
        PamCase{"sixteenBitSamples", "P7\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 65535\nENDHDR\n", false, 0, 0,
                "the decoder's pictures are not RGBA"},
        PamCase{"notPam", "P6\nWIDTH 2\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\n", false, 0, 0,
                "the decoder's pictures are not RGBA"},
        PamCase{"widthBeyondInt", "P7\nWIDTH 99999999999\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\npixels", true,
                99999999999, 1, ""},
        PamCase{"widthOfNineteenDigits", "P7\nWIDTH 9999999999999999999\nHEIGHT 1\nDEPTH 4\nMAXVAL 255\nENDHDR\n", false,
                0, 0, "the decoder's picture header has no size: WIDTH 9999999999999999999, HEIGHT 1"},
        PamCase{"signedHeight", "P7\nWIDTH 2\nHEIGHT -1\nDEPTH 4\nMAXVAL 255\nENDHDR\n", false, 0, 0,
                "the decoder's picture header has no size: WIDTH 2, HEIGHT -1"},
        PamCase{"longerThanAHeader", "P7\n" + std::string(5000, '#'), false, 0, 0,
                "the decoder's picture header is longer than 4096 bytes"}),
    testsupport::CaseName());

}  // namespace
