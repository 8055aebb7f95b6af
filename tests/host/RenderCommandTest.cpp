// ffgl-host render run as a program on the real effect and on the test plug-in: the frames, the
// video and the contact sheet it writes, a video going in, the virtual clock's repeatability,
// and a Ctrl-C in the middle of a render.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

// 20 frames at 10 fps with a shake at 0.5 s (frame 5): the sheet shows frame 4 ("before"),
// 6 (+0.1 s), 10 (+0.5 s) and 15 (+1 s); +3 s and +10 s lie beyond the run.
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
    EXPECT_NE(bytesOf(file("f-04.png")), bytesOf(file("f-06.png"))) << "the shake changed nothing";

    // The sheet's thumbnails, row by row, as a sheet of the written frames lays them out.
    const Image sheet = picture(file("sheet.png"));
    const int shown[] = {4, 6, 10, 15};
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

// Whether child `pid` has ended, leaving it to be reaped.
bool hasEnded(pid_t pid) {
    siginfo_t info{};
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// Ctrl-C at a terminal reaches the tool's whole process group; the tool then finishes its
// video and sheet with the frames it has.
TEST_F(RenderCommand, CtrlCStopsWithEverythingWrittenSoFarWhole) {
    const std::string tool = FFGL_HOST_TOOL, log = file("log.txt");
    const std::vector<std::string> arguments = {
        tool, "render", frostmirth, "--size", "64x36", "--frames", "100000", "--event", "shake@0.1",
        "--output", file("f-#####.png"), "--video", file("demo.mp4"), "--sheet", file("sheet.png")};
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
    ASSERT_EQ(posix_spawn(&pid, tool.c_str(), &actions, &attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

    // As long as a loaded machine takes to render 15 frames, up to five minutes; a tool that
    // ends before has failed and is reported below.
    for (int i = 0; i < 6000 && filesStartingWith(folder, "f-").size() < 15 && !hasEnded(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(kill(-pid, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string output = bytesOf(log);
    ASSERT_TRUE(WIFEXITED(status)) << "the tool died of signal " << WTERMSIG(status) << ":\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 130) << output;

    const size_t frames = filesStartingWith(folder, "f-").size();
    ASSERT_GE(frames, 15u);
    EXPECT_NE(output.find("ffgl-host: interrupted after " + std::to_string(frames) + " frames"), std::string::npos)
        << output;
    EXPECT_EQ(mediatest::probeEntries(file("demo.mp4"), "stream=nb_read_frames", "v:0"),
              "nb_read_frames=" + std::to_string(frames) + "\n")
        << "the video does not hold every frame written as PNG";
    const Image last = picture(file("f-" + std::to_string(100000 + frames).substr(1) + ".png"));
    EXPECT_EQ(last.width, 64) << "the last PNG is not whole";
    EXPECT_GT(picture(file("sheet.png")).height, ContactSheet::kTitleHeight) << "the sheet has no frame";
}

}  // namespace
}  // namespace hosttest
