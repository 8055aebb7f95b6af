// ffgl-host render run as a program on the real effect and on the test plug-in: the frames, the
// video and the contact sheet it writes, a video going in, the virtual clock's repeatability,
// and a Ctrl-C in the middle of a render.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "HostFixture.h"
#include "MediaTestSupport.h"
#include "ToolRun.h"
#include "media/ContactSheet.h"
#include "media/PictureFile.h"
#include "media/PngFile.h"
#include "media/VideoReader.h"

extern char** environ;

namespace hosttest {
namespace {

using ffglhost::Image;
using ffglmedia::ContactSheet;

const std::string frostmirth = FROSTMIRTH_PLUGIN;

Image picture(const std::string& path) {
    Image image;
    std::string error;
    EXPECT_TRUE(ffglmedia::readPicture(path, image, error)) << error;
    return image;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether the w x h block at (x, y) of `a` equals the one at (0, 0) of `b`.
bool sameBlock(const Image& a, int x, int y, const Image& b) {
    if (x + b.width > a.width || y + b.height > a.height) return false;
    for (int row = 0; row < b.height; ++row)
        for (int column = 0; column < b.width; ++column)
            if (a.pixel(x + column, y + row) != b.pixel(column, row)) return false;
    return true;
}

using RenderCommand = ToolFolder;

// 20 frames at 10 fps with a shake at 0.5 s (frame 6, drawn at 0.5 s): the sheet shows frame 5
// ("before"), 7 (+0.1 s), 11 (+0.5 s) and 16 (+1 s); +3 s and +10 s lie beyond the run.
TEST_F(RenderCommand, WritesEveryFrameTheVideoAndTheSheetOfTheShake) {
    const ToolRun run = runTool("render " + frostmirth + " --size 64x36 --fps 10 --duration 2 --event shake@0.5" +
                                " --output " + file("f-##.png") + " --video " + file("demo.mp4") +
                                " --sheet " + file("sheet.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("rendered 20 frames in "), std::string::npos)
        << "no summary line off a terminal:\n" << run.output;
    const std::vector<std::string> frames = filesStartingWith(folder, "f-");
    ASSERT_EQ(frames.size(), 20u) << "one PNG per frame";
    EXPECT_EQ(frames.front(), "f-01.png");
    EXPECT_EQ(frames.back(), "f-20.png");
    EXPECT_EQ(mediatest::probeEntries(file("demo.mp4"), "stream=codec_name,width,height,nb_read_frames", "v:0"),
              "codec_name=h264\nwidth=64\nheight=36\nnb_read_frames=20\n");
    EXPECT_NE(bytesOf(file("f-05.png")), bytesOf(file("f-07.png"))) << "the shake changed nothing";

    // The sheet's thumbnails, row by row, as a sheet of the written frames lays them out.
    const Image sheet = picture(file("sheet.png"));
    const int shown[] = {5, 7, 11, 16};
    ContactSheet expected("", 3);
    for (int frame : shown) expected.add(picture(file("f-" + std::to_string(100 + frame).substr(1) + ".png")), "");
    const Image layout = expected.render();
    ASSERT_EQ(sheet.width, layout.width) << "the sheet shows another number of columns";
    ASSERT_EQ(sheet.height, layout.height) << "the sheet shows another number of rows";
    const int thumbnailHeight = 320 * 36 / 64;
    const int rowHeight = thumbnailHeight + ContactSheet::kLabelHeight + ContactSheet::kMargin;
    for (int i = 0; i < 4; ++i) {
        Image thumbnail(320, thumbnailHeight);
        const int left = ContactSheet::kMargin + (i % 3) * (320 + ContactSheet::kMargin);
        const int topFromTop = ContactSheet::kTitleHeight + (i / 3) * rowHeight;
        const int bottom = layout.height - topFromTop - thumbnailHeight;
        for (int y = 0; y < thumbnailHeight; ++y)
            for (int x = 0; x < 320; ++x) thumbnail.setPixel(x, y, layout.pixel(left + x, bottom + y));
        EXPECT_TRUE(sameBlock(sheet, left, bottom, thumbnail))
            << "thumbnail " << i << " is not frame " << shown[i];
    }
}

// The test plug-in at full tint draws its input unchanged: what comes out is the clip.
TEST_F(RenderCommand, RendersEveryFrameOfAVideoAtItsOwnSizeAndRate) {
    ASSERT_TRUE(mediatest::makeClip(file("clip.mp4"), 7, 32, 24, 12));
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --input " + file("clip.mp4") +
                                " --set tint=1 --output " + file("f-#.png") + " --video " + file("out.mp4") +
                                " --sheet " + file("sheet.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(filesStartingWith(folder, "f-").size(), 7u) << run.output;
    EXPECT_EQ(picture(file("sheet.png")).height, ContactSheet::kTitleHeight + 2 * (240 + ContactSheet::kLabelHeight + ContactSheet::kMargin))
        << "the sheet does not show six frames spread over the clip, in two rows";
    EXPECT_EQ(mediatest::probeEntries(file("out.mp4"), "stream=width,height,r_frame_rate,nb_read_frames", "v:0"),
              "width=32\nheight=24\nr_frame_rate=12/1\nnb_read_frames=7\n");

    ffglmedia::VideoReader clip;
    ASSERT_TRUE(clip.open(file("clip.mp4"))) << clip.error();
    Image expected;
    for (int frame = 1; clip.readFrame(expected); ++frame) {
        const Image rendered = picture(file("f-" + std::to_string(frame) + ".png"));
        EXPECT_TRUE(rendered.width == 32 && sameBlock(rendered, 0, 0, expected))
            << "frame " << frame << " is not the clip's frame: " << mediatest::describePixel(rendered, 0, 0)
            << " at the bottom left, the clip has " << mediatest::describePixel(expected, 0, 0);
    }
}

TEST_F(RenderCommand, TheSameCommandOnTheVirtualClockRendersTheSameFrames) {
    for (const char* run : {"a", "b"}) {
        const ToolRun done = runTool("render " + frostmirth + " --size 48x32 --fps 20 --duration 1.5 --event shake@0.3" +
                                     " --output " + file(std::string(run) + "-##.png"));
        ASSERT_EQ(done.status, 0) << done.output;
    }
    for (int frame = 1; frame <= 30; ++frame) {
        const std::string number = std::to_string(100 + frame).substr(1);
        const std::string a = bytesOf(file("a-" + number + ".png")), b = bytesOf(file("b-" + number + ".png"));
        ASSERT_FALSE(a.empty()) << "frame " << frame << " was not written";
        EXPECT_EQ(a, b) << "frame " << frame << " differs between two runs of the same command";
    }
}

// The video is silent, so the plug-in's sound goes to SDL's dummy driver: no lines from a sound
// system that is not there (ALSA's errors on a machine without a sound card).
TEST_F(RenderCommand, GivesThePluginSilentAudioWhenTheUserChoseNoDriver) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const std::string before = chosen != nullptr ? chosen : "";
    for (bool setButEmpty : {false, true}) {
        if (setButEmpty) setenv("SDL_AUDIODRIVER", "", 1);
        else unsetenv("SDL_AUDIODRIVER");
        const ToolRun run = runTool("render " + frostmirth + " --size 32x18 --frames 6 --event shake@0.05");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("ALSA"), std::string::npos)
            << (setButEmpty ? "SDL_AUDIODRIVER empty:\n" : "SDL_AUDIODRIVER unset:\n") << run.output;
    }
    if (chosen != nullptr) setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

// SDL's own log lines (its disk driver announces itself when the bells open) are the plug-in's.
TEST_F(RenderCommand, MarksTheLogLinesOfThePluginsSoundLibrary) {
    const ToolRun run = runShell("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + file("bells.raw") + " " + FFGL_HOST_TOOL +
                                 " render " + frostmirth + " --size 32x18 --frames 6 --event shake@0.05 2>&1");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("ffgl-host: plug-in: CRITICAL: You are using the SDL disk i/o audio driver!\n"),
              std::string::npos) << run.output;
    EXPECT_TRUE(run.output.rfind("CRITICAL", 0) != 0 && run.output.find("\nCRITICAL") == std::string::npos)
        << "an unmarked line:\n" << run.output;
}

// ffprobe's view of a rendered file, in the order ffprobe writes it.
struct OutputRow {
    const char* name;
    std::string arguments;  // after "render <plug-in>": {dir} is the test's folder, {clip} a 1 s
                            // Matroska clip of 32x24 at 25 fps with a 16-bit PCM sound track
    const char* file;       // in {dir}
    std::string video;      // codec_name, codec_tag_string (HAP), width, height, pix_fmt, nb_read_frames
    bool bt709;             // tagged BT.709 limited range (checked where true)
    const char* sound;      // the sound track's codec: copied where the container takes it; "": none
    double duration;        // of the file, ±0.06 s
};

std::ostream& operator<<(std::ostream& out, const OutputRow& row) { return out << row.name; }

std::string expand(std::string text, const std::string& key, const std::string& value) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
    return text;
}

std::string h264(int width, int height, int frames) {
    return "codec_name=h264\nwidth=" + std::to_string(width) + "\nheight=" + std::to_string(height) +
           "\npix_fmt=yuv420p\nnb_read_frames=" + std::to_string(frames) + "\n";
}

std::string hap(const char* tag, int width, int height, int frames, bool alpha) {
    return std::string("codec_name=hap\ncodec_tag_string=") + tag + "\nwidth=" + std::to_string(width) +
           "\nheight=" + std::to_string(height) + "\npix_fmt=" + (alpha ? "rgba" : "rgb0") +
           "\nnb_read_frames=" + std::to_string(frames) + "\n";
}

class RenderedOutput : public ToolFolder, public ::testing::WithParamInterface<OutputRow> {};

TEST_P(RenderedOutput, IsWhatTheCommandLineAskedFor) {
    const OutputRow& row = GetParam();
    ASSERT_TRUE(mediatest::runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                       "testsrc2=size=32x24:rate=25", "-f", "lavfi", "-i", "sine=frequency=440",
                                       "-t", "1", "-pix_fmt", "yuv420p", "-c:a", "pcm_s16le", file("clip.mkv")},
                                      *std::make_unique<bool>())
                    .empty());
    const std::string arguments = expand(expand(row.arguments, "{dir}", folder.string()), "{clip}", file("clip.mkv"));
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " " + arguments);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string path = file(row.file);
    const bool isHap = row.video.find("codec_name=hap") != std::string::npos;
    EXPECT_EQ(mediatest::probeEntries(path, std::string("stream=codec_name,") + (isHap ? "codec_tag_string," : "") +
                                                "width,height,pix_fmt,nb_read_frames", "v:0"),
              row.video);
    if (row.bt709) {
        EXPECT_EQ(mediatest::probeEntries(path, "stream=color_range,color_space", "v:0"),
                  "color_range=tv\ncolor_space=bt709\n") << "not tagged BT.709 limited range";
    }
    EXPECT_EQ(mediatest::probeEntries(path, "stream=codec_name", "a"),
              *row.sound ? "codec_name=" + std::string(row.sound) + "\n" : "")
        << "not the sound track asked for";
    if (row.duration > 0) {
        EXPECT_NEAR(std::atof(mediatest::probeEntries(path, "format=duration", "").substr(9).c_str()), row.duration, 0.06);
    }
    // Where the container tells each stream's length, the sound ends within a frame of the video.
    const std::string videoLength = mediatest::probeEntries(path, "stream=duration", "v:0");
    const std::string soundLength = mediatest::probeEntries(path, "stream=duration", "a:0");
    if (*row.sound && videoLength.rfind("duration=", 0) == 0 && soundLength.rfind("duration=", 0) == 0) {
        EXPECT_NEAR(std::atof(soundLength.c_str() + 9), std::atof(videoLength.c_str() + 9), 0.034)
            << "video " << videoLength << "sound " << soundLength;
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, RenderedOutput,
    ::testing::Values(
        OutputRow{"Mp4", "--size 32x18 --fps=12 --frames 6 -o {dir}/v.mp4", "v.mp4", h264(32, 18, 6), true, "", 0.5},
        OutputRow{"OddSizePadded", "--size 33x19 --frames 3 --video={dir}/v.mp4", "v.mp4", h264(34, 20, 3), true, "", 0},
        OutputRow{"HapInMov", "--size 33x19 --frames 3 --codec hap -o {dir}/v.mov", "v.mov", hap("Hap1", 36, 20, 3, false), false, "", 0},
        OutputRow{"HapAlphaInMkv", "--size 32x18 --frames 3 --codec hap-alpha -o {dir}/v.mkv", "v.mkv", hap("Hap5", 32, 20, 3, true), false, "", 0},
        OutputRow{"HapQ", "--size 32x16 --frames 3 --codec=hap-q -o {dir}/v.mov", "v.mov", hap("HapY", 32, 16, 3, false), false, "", 0},
        OutputRow{"ProResIsTheDefaultOfMov", "--size 31x17 --frames 3 --quality 4 -o {dir}/v.mov", "v.mov",
                  "codec_name=prores\nwidth=31\nheight=17\npix_fmt=yuva444p12le\nnb_read_frames=3\n", true, "", 0},
        OutputRow{"ClipWithSound", "--input {clip} -o {dir}/v.mp4", "v.mp4", h264(32, 24, 25), true, "aac", 1.0},
        OutputRow{"SoundTrimmedToTheRender", "--input {clip} --duration 0.4 --crf 30 -o {dir}/v.mkv", "v.mkv", h264(32, 24, 10), true, "pcm_s16le", 0.4},
        OutputRow{"HapAtNtscRateCutsTheSound", "--input {clip} --fps 30000/1001 --duration 0.7 --codec hap -o {dir}/v.mov",
                  "v.mov", hap("Hap1", 32, 24, 21, false), false, "pcm_s16le", 0.7007},
        OutputRow{"NoAudio", "--input {clip} --no-audio -o {dir}/v.mp4", "v.mp4", h264(32, 24, 25), true, "", 1.0},
        OutputRow{"RateDoubledKeepsTheDuration", "--input {clip} --fps 50 -o {dir}/v.mp4", "v.mp4", h264(32, 24, 50), true, "aac", 1.0},
        OutputRow{"RateAsFfmpegWritesIt", "--input {clip} --fps 30000/1001 --no-audio -o {dir}/v.mp4", "v.mp4", h264(32, 24, 30), true, "", 1.0},
        OutputRow{"StandardInputAndOutput", "--input - --video - < {clip} 2>{dir}/log.txt | cat > {dir}/v.mkv", "v.mkv", h264(32, 24, 25), true, "", 0},
        OutputRow{"PrintfFramePattern", "--input {clip} --frames 3 -o {dir}/f-%03d.png", "f-003.png",
                  "codec_name=png\nwidth=32\nheight=24\npix_fmt=rgba\nnb_read_frames=1\n", false, "", 0},
        OutputRow{"HashFramePattern", "--input {clip} --frames 12 --output {dir}/f-##.png", "f-12.png",
                  "codec_name=png\nwidth=32\nheight=24\npix_fmt=rgba\nnb_read_frames=1\n", false, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock test plug-in shows the time it was sent and whether its event was pressed as the
// colour of every frame (see ClockTestPlugin.cpp).
struct ClockRow {
    const char* name;
    int host;
    double framesPerSecond;
    double shakeAt;
    int frames;
};

std::ostream& operator<<(std::ostream& out, const ClockRow& row) { return out << row.name; }

class RenderedClock : public ToolFolder, public ::testing::WithParamInterface<ClockRow> {};

// Frame k (from 1) is drawn at (k - 1) / F, every host sends that time to a plug-in that
// announces host time, and an event reaches the first frame drawn at or after its time.
TEST_P(RenderedClock, DrawsEveryFrameAtItsOwnTimeWithTheEventsDueByThen) {
    const ClockRow& row = GetParam();
    char arguments[256];
    std::snprintf(arguments, sizeof arguments, " --size 4x4 --fps %g --frames %d --event shake@%g --host %d -o ",
                  row.framesPerSecond, row.frames, row.shakeAt, row.host);
    const ToolRun run = runTool("render " + std::string(CLOCK_TEST_PLUGIN) + arguments + file("f-###.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    for (int frame = 1; frame <= row.frames; ++frame) {
        const double time = (frame - 1) / row.framesPerSecond;
        const long hundredths = std::lround(time * 100);
        const Image::Pixel expected = {uint8_t(hundredths >> 8), uint8_t(hundredths & 255),
                                       uint8_t(0x40 | (time >= row.shakeAt - 1e-9 ? 0x80 : 0)), 255};
        const Image::Pixel drawn = picture(file("f-" + std::to_string(1000 + frame).substr(1) + ".png")).pixel(1, 1);
        ASSERT_EQ(drawn, expected) << "frame " << frame << ", drawn at " << time << " s: the plug-in was sent "
                                   << (drawn[0] * 256 + drawn[1]) / 100.0 << " s"
                                   << ((drawn[2] & 0x40) ? "" : " (no FF_SETTIME at all)")
                                   << ((drawn[2] & 0x80) ? ", shaken" : ", not shaken");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, RenderedClock,
    ::testing::Values(ClockRow{"Host1ShakeAtOneSecond", 1, 30, 1.0, 62}, ClockRow{"Host2ShakeAtHalfASecond", 2, 30, 0.5, 20},
                      ClockRow{"Host3ShakeAtTwoSeconds", 3, 30, 2.0, 62}, ClockRow{"ShakeBetweenFrames", 2, 10, 0.51, 8},
                      ClockRow{"ShakeInTheFirstFrame", 1, 25, 0.0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// What the tool tells on standard error about a run that goes on: one line each.
TEST_F(RenderCommand, SaysWhatItCannotDoAsAsked) {
    ASSERT_TRUE(mediatest::runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                                       "testsrc2=size=32x24:rate=25", "-f", "lavfi", "-i", "sine", "-t", "0.2",
                                       "-pix_fmt", "yuv420p", file("clip.mp4")},
                                      *std::make_unique<bool>())
                    .empty());
    const struct {
        std::string arguments;
        std::string line;
    } notes[] = {
        {"--size 32x18 --frames 3 --event shake@5",
         "ffgl-host: warning: the event shake at 5 s lies beyond the end of the render (0.1 s)\n"},
        {"--input " + file("clip.mp4") + " -o " + file("f-#.png"),
         "ffgl-host: note: the sound of " + file("clip.mp4") + " is not kept: PNG files have none\n"},
        {"--input - --frames 3 -o " + file("v.mp4") + " < " + file("clip.mp4"),
         "ffgl-host: note: the sound of standard input is not kept: it cannot be read twice\n"},
        {"--size 33x19 --frames 2 -o " + file("odd.mp4"),
         "ffgl-host: note: the codec takes 34x20, not 33x19: the video's frames are padded at the right and bottom\n"},
        {"--size 640x360 --frames 20 --fps 1000 --realtime", " of 20 frames came late: this machine drew them slower than real time\n"},
    };
    for (const auto& note : notes) {
        const ToolRun run = runTool("render " + frostmirth + " " + note.arguments);
        EXPECT_EQ(run.status, 0) << note.arguments << ":\n" << run.output;
        EXPECT_NE(run.output.find(note.line), std::string::npos) << "no \"" << note.line << "\" in:\n" << run.output;
    }
}

// Inputs the tool cannot or must not take whole, and inputs it takes with a word: each gives
// its line on standard error and its exit status, and nothing aborts. A run that fails says one
// line and nothing else.
struct InputRow {
    const char* name;
    std::string arguments;  // after "render": {dir} is the test's folder, {plugin} the test plug-in
    int status;
    std::string line;       // a line, or the start of one, that the output holds
    bool unreadableToRoot = false;  // a row that root, who reads every file, cannot show
    std::string reason = "";        // words the output holds anywhere
    std::string absent = "";        // words it must not hold
};

std::ostream& operator<<(std::ostream& out, const InputRow& row) { return out << row.name; }

class RenderedInput : public ToolFolder, public ::testing::WithParamInterface<InputRow> {
protected:
    void SetUp() override {
        ToolFolder::SetUp();
        std::filesystem::create_directory(folder / "folder");
        ASSERT_EQ(mkfifo(file("fifo").c_str(), 0644), 0);
        std::ofstream(file("locked.png")) << "a picture nobody may read";
        std::filesystem::permissions(file("locked.png"), std::filesystem::perms::none);
        // A 4 KB YUV4MPEG stream that declares frames of 30000x8000: refused before a frame is made.
        std::ofstream(file("huge.y4m")) << "YUV4MPEG2 W30000 H8000 F25:1 Ip A1:1 C420jpeg\nFRAME\n" << std::string(4000, '\x80');
        std::string error;
        ASSERT_TRUE(ffglmedia::writePng(file("wide.png"), Image(16385, 8), error)) << error;
        bool ok = false;
        mediatest::runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", "testsrc2=size=32x24:rate=30",
                               "-frames:v", "300", "-c:v", "mjpeg", file("cut.mkv")}, ok);
        ASSERT_TRUE(ok);
        std::filesystem::resize_file(file("cut.mkv"), std::filesystem::file_size(file("cut.mkv")) / 2);
        mediatest::runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i", "testsrc2=size=64x48:rate=25",
                               "-frames:v", "5", "-vf", "setfield=tff", "-c:v", "mpeg2video", "-flags", "+ilme+ildct",
                               "-top", "1", file("fields.mkv")}, ok);
        ASSERT_TRUE(ok);
        std::ofstream(file("endless.txt")) << "ffconcat version 1.0\nfile fields.mkv\nduration 71582788\n";
    }
};

TEST_P(RenderedInput, IsToldInOneLine) {
    const InputRow& row = GetParam();
    if (row.unreadableToRoot && geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
    const std::string dir = folder.string();
    const ToolRun run = runShell(std::string(FFGL_HOST_TOOL) + " render " +
                                 expand(expand(row.arguments, "{plugin}", TINT_TEST_PLUGIN), "{dir}", dir) + " 2>&1");
    EXPECT_EQ(run.status, row.status) << run.output;
    const std::string line = expand(row.line, "{dir}", dir);
    EXPECT_TRUE(run.output.rfind(line, 0) == 0 || run.output.find("\n" + line) != std::string::npos)
        << "no line \"" << line << "\" in:\n" << run.output;
    EXPECT_NE(run.output.find(row.reason), std::string::npos) << "no \"" << row.reason << "\" in:\n" << run.output;
    if (!row.absent.empty()) {
        EXPECT_EQ(run.output.find(row.absent), std::string::npos) << "\"" << row.absent << "\" in:\n" << run.output;
    }
    if (row.status != 0) {
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "not one line:\n" << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RenderedInput,
    ::testing::Values(
        InputRow{"FolderAsInput", "{plugin} --input {dir}/folder -o {dir}/a.png", 1, "ffgl-host: cannot read input {dir}/folder: it is a folder\n"},
        InputRow{"FifoWithoutAWriterAsInput", "{plugin} --input {dir}/fifo -o {dir}/a.png", 1,
                 "ffgl-host: cannot read input {dir}/fifo: nothing arrived within 5 s (a FIFO without a writer?)\n"},
        InputRow{"DeviceAsInput", "{plugin} --input /dev/zero -o {dir}/a.png", 1, "ffgl-host: cannot read video /dev/zero: "},
        InputRow{"UnreadableInput", "{plugin} --input {dir}/locked.png -o {dir}/a.png", 1,
                 "ffgl-host: cannot read input {dir}/locked.png: Permission denied\n", true},
        InputRow{"RunPastADayAtTheRunsRate", "{plugin} --size 8x8 --fps 25 --frames 86400000", 2,
                 "ffgl-host: 86400000 frames at 25 frames a second last 960.0 hours: a run of at most 24 hours is rendered\n"},
        InputRow{"FolderAsPlugin", "{dir}/folder --frames 1", 1, "ffgl-host: cannot load {dir}/folder: not loadable: it is a folder\n"},
        InputRow{"FifoAsPlugin", "{dir}/fifo --frames 1", 1, "ffgl-host: cannot load {dir}/fifo: not loadable: it is not a regular file\n"},
        InputRow{"VideoOfFramesTooLarge", "{plugin} --input {dir}/huge.y4m --frames 1", 1, "ffgl-host: cannot read input {dir}/huge.y4m: ",
                 false, "its picture is 30000x8000: frames of at most 16384 pixels a side are rendered"},
        InputRow{"PictureWiderThanAnySide", "{plugin} --input {dir}/wide.png --frames 1", 1, "ffgl-host: cannot read input {dir}/wide.png: ",
                 false, "its picture is 16385x8: frames of at most 16384 pixels a side are rendered"},
        InputRow{"FifoWithAWriter", "{plugin} --input {dir}/fifo -o {dir}/v.mkv 2>&1 & cat {dir}/fields.mkv > {dir}/fifo; wait $!",
                 0, "wrote {dir}/v.mkv\n"},
        InputRow{"SilentStreamOnStandardInput", "{plugin} --input - -o {dir}/v.mp4 < {dir}/fields.mkv", 0,
                 "wrote {dir}/v.mp4\n", false, "", "the sound of standard input"},
        InputRow{"CutShortMatroska", "{plugin} --input {dir}/cut.mkv", 0,
                 "ffgl-host: warning: {dir}/cut.mkv gave 1"},
        InputRow{"InterlacedClip", "{plugin} --input {dir}/fields.mkv", 0,
                 "ffgl-host: note: {dir}/fields.mkv is interlaced (top field first): its fields are not separated, each frame keeps both\n"},
        InputRow{"LengthPastADay", "{plugin} --input {dir}/endless.txt --sheet {dir}/s.png", 0,
                 "ffgl-host: note: {dir}/endless.txt declares a length of 71582788 s: the render ends after 86400 s (24 hours)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The video goes to a reader that has gone, so that the encoder fails a few frames in; the
// frames go on into the PNG files, and the video's failure is told as it happens and at the end.
TEST_F(RenderCommand, AVideoThatFailsIsToldAndDroppedWhileThePngFilesGoOn) {
    runTool("render " + frostmirth + " --size 64x36 --frames 150 -o " + file("f-###.png") +
            " --video - 2>" + file("log.txt") + " | head -c 0");
    const std::string output = bytesOf(file("log.txt"));
    EXPECT_EQ(filesStartingWith(folder, "f-").size(), 150u) << output;
    // "ffgl-host: cannot write video -: <ffmpeg's reason> (the other outputs go on)" once,
    // then the same reason alone among the closing lines.
    const std::string goesOn = " (the other outputs go on)\n";
    const size_t told = output.find("ffgl-host: cannot write video -: ");
    ASSERT_NE(told, std::string::npos) << output;
    const size_t reasonEnd = output.find(goesOn, told);
    ASSERT_NE(reasonEnd, std::string::npos) << output;
    const std::string failure = output.substr(told, reasonEnd - told);
    EXPECT_EQ(failure.find('\n'), std::string::npos) << output;
    const size_t toldAgain = output.find(failure + "\n", reasonEnd);
    EXPECT_NE(toldAgain, std::string::npos) << "not told again at the end:\n" << output;
    EXPECT_EQ(output.find("cannot write video", toldAgain + failure.size()), std::string::npos)
        << "told more than twice:\n" << output;
    EXPECT_NE(output.find("wrote " + file("f-###.png")), std::string::npos) << output;
}

std::string occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return std::to_string(count);
}

// A video that is the only output and cannot be made is told once, with nothing going on.
TEST_F(RenderCommand, AVideoThatIsTheOnlyOutputAndFailsIsToldOnce) {
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --size 32x18 --frames 3 -y -o /proc/x.mp4");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(occurrences(run.output, "cannot write video /proc/x.mp4"), "1") << run.output;
    EXPECT_EQ(occurrences(run.output, "the other outputs go on"), "0") << run.output;
}

// Two runs started together without -y race for a new name: one writes it, the other is told.
TEST_F(RenderCommand, OfTwoRunsToOneNewFileOneWritesItAndTheOtherIsRefused) {
    const std::string render = std::string(FFGL_HOST_TOOL) + " render " + TINT_TEST_PLUGIN +
                               " --size 32x18 --frames 20 --video " + file("same.mp4") + " --sheet " + file("same.png") +
                               " 2>&1";
    const ToolRun both = runShell("(" + render + " & " + render + "; wait)");
    EXPECT_EQ(occurrences(both.output, "wrote " + file("same.mp4")), "1") << both.output;
    EXPECT_EQ(occurrences(both.output, " exists already (-y replaces it)"), "1") << both.output;
    EXPECT_EQ(mediatest::probeEntries(file("same.mp4"), "stream=nb_read_frames", "v:0"), "nb_read_frames=20\n");
    EXPECT_GT(picture(file("same.png")).width, 0);
}

// A name claimed for an output that is never written is given back.
TEST_F(RenderCommand, LeavesNoEmptyFileForAnOutputItDidNotWrite) {
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --size 32x18 --frames 2 --video " +
                                file("v.mp4") + " --sheet " + file("s.png") + " --event flash@60");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(file("v.mp4")));
    EXPECT_FALSE(std::filesystem::exists(file("s.png"))) << "the sheet, none of whose frames was rendered:\n" << run.output;
}

// The tool started as at a terminal, in a process group of its own, with its output in `log`.
pid_t spawnRender(const std::vector<std::string>& arguments, const std::string& log) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return pid;
}

// Whether child `pid` has ended, leaving it to be reaped.
bool hasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The frames a video holds once its encoder, left running on its own, has finished it.
int framesOnceFinished(const std::string& video) {
    for (int i = 0; i < 300; ++i) {
        const std::string entries = mediatest::probeEntries(video, "stream=nb_read_frames", "v:0");
        if (entries.rfind("nb_read_frames=", 0) == 0) return std::atoi(entries.c_str() + 15);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

struct Interruption {
    const char* name;
    std::vector<int> signals;  // sent to the tool's process group, one after the other
    const char* event;         // fired in the run
};

std::ostream& operator<<(std::ostream& out, const Interruption& row) { return out << row.name; }

class InterruptedRender : public ToolFolder, public ::testing::WithParamInterface<Interruption> {};

// Ctrl-C at a terminal reaches the tool's whole process group; the tool then finishes its
// video and sheet with the frames it has. A second Ctrl-C or a kill ends it at once, and the
// encoder, in a group of its own, still finishes the video.
TEST_P(InterruptedRender, LeavesAPlayableVideo) {
    const Interruption& row = GetParam();
    const std::string tool = FFGL_HOST_TOOL, log = file("log.txt");
    const pid_t pid = spawnRender({tool, "render", frostmirth, "--size", "64x36", "--frames", "100000", "--event",
                                   row.event, "--output", file("f-#####.png"), "--video", file("demo.mp4"),
                                   "--sheet", file("sheet.png")},
                                  log);
    ASSERT_GT(pid, 0);
    // As long as a loaded machine takes to render 15 frames, up to five minutes; a tool that
    // ends before has failed and is reported below.
    for (int i = 0; i < 6000 && filesStartingWith(folder, "f-").size() < 15 && !hasEnded(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int signal : row.signals) ASSERT_EQ(kill(-pid, signal), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string output = bytesOf(log);
    const size_t frames = filesStartingWith(folder, "f-").size();
    ASSERT_GE(frames, 15u);
    if (row.signals.size() > 1 || row.signals.front() == SIGKILL) {
        EXPECT_GE(framesOnceFinished(file("demo.mp4")), 10) << "no playable video after the tool died:\n" << output;
        return;
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the tool died of signal " << WTERMSIG(status) << ":\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 130) << output;
    EXPECT_NE(output.find("ffgl-host: interrupted after " + std::to_string(frames) + " frames"), std::string::npos)
        << output;
    EXPECT_EQ(mediatest::probeEntries(file("demo.mp4"), "stream=nb_read_frames", "v:0"),
              "nb_read_frames=" + std::to_string(frames) + "\n")
        << "the video does not hold every frame written as PNG";
    const Image last = picture(file("f-" + std::to_string(100000 + frames).substr(1) + ".png"));
    EXPECT_EQ(last.width, 64) << "the last PNG is not whole";
    if (std::string(row.event) == "shake@0.1") {
        EXPECT_GT(picture(file("sheet.png")).height, ContactSheet::kTitleHeight) << "the sheet has no frame";
    } else {
        EXPECT_FALSE(std::filesystem::exists(file("sheet.png"))) << "a sheet of a title alone";
        EXPECT_NE(output.find("ffgl-host: no sheet written: none of its frames was rendered"), std::string::npos)
            << output;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Signals, InterruptedRender,
    ::testing::Values(Interruption{"CtrlC", {SIGINT}, "shake@0.1"},
                      Interruption{"CtrlCBeforeTheFirstEvent", {SIGINT}, "shake@3000"},
                      Interruption{"SecondCtrlC", {SIGINT, SIGINT}, "shake@0.1"},
                      Interruption{"Killed", {SIGKILL}, "shake@0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosttest
