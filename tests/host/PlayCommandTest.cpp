// ffgl-host play as a user runs it: on an Xvfb display of the test's own, its window read back
// from the X server, driven by liblo's oscsend and by keys typed through xdotool.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "PlayProcess.h"
#include "ToolRun.h"
#include "XvfbDisplay.h"
#include "media/PictureFile.h"
#include "media/PngFile.h"
#include "media/VideoReader.h"

namespace hosttest {
namespace {

using ffglmedia::Image;

// Starts the ffgl-host tool as a process of its own and judges it from outside: by pictures
// captured from its window, its exit status, its log and the files it writes. The window tests
// share one path: start play, pause until the picture stands, capture, send a key or an OSC
// message, pause and capture again, then end play and wait for it. The log's closing lines are
// complete only after that wait. What the window should show comes from a second run of the tool,
// as render, with the same options. The fixtures share one static display pointer, set up and torn
// down once for each suite.
void pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// A UDP port no one listens on now.
int freeUdpPort() {
    // The address is zeroed, so its port is 0, and bind then lets the system choose a free port,
    // which getsockname reads back. The probe is closed before the return so that play can bind
    // the same port.
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(probe, reinterpret_cast<sockaddr*>(&address), size);
    // getsockname reads `size` as the room it has and writes back the length it used, so it must
    // hold the size of the address beforehand.
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    close(probe);
    return ntohs(address.sin_port);
}

// The largest difference of red, green or blue between two pictures of one size.
int largestDifference(const Image& a, const Image& b) {
    // 256 is one more than two bytes can differ by, so pictures of unlike size fail the "at most
    // 1" checks and can't be taken for a real difference.
    if (a.width != b.width || a.height != b.height) return 256;
    int largest = 0;
    // Four bytes make a pixel, and index 3 of each four is alpha, which is left out: indexes 0, 1,
    // 2, 4, 5, 6 are compared, 3 and 7 are not.
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    return largest;
}

// Count of `text` in `log`.
int occurrences(const std::string& log, const std::string& text) {
    int count = 0;
    // The search goes on one character after the last hit, not after its end, so overlapping hits
    // count too: "aa" is in "aaa" twice.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
    return count;
}

// Base of the fixtures here: it adds the X display, an input picture, a checked start of play and
// a render to compare with.
class PlayCommandTest : public ToolFolder {
protected:
    // GoogleTest calls this once for each suite, also for those of the derived parameterised
    // fixtures, so each suite gets a display of its own. FAIL returns from the function, which is
    // why it can stand only in a void one.
    static void SetUpTestSuite() {
        display = new XvfbDisplay;
        if (!display->start()) FAIL() << display->error();
    }
    static void TearDownTestSuite() {
        delete display;
        // The next suite assigns the same pointer again, so it must not go on naming a deleted
        // display in between.
        display = nullptr;
    }

    // A picture with colours everywhere: red across, green up, blue in squares.
    std::string picture() {
        // The divisors are the last column and row, so both ramps reach their ends: x = 319 gives
        // red 255, y = 179 gives green 255. Blue changes between 0 and 200 every 20 pixels, so a
        // picture that is shifted, turned or scaled differs from the right one.
        Image image(320, 180);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.setPixel(x, y, {uint8_t(x * 255 / 319), uint8_t(y * 255 / 179),
                                      uint8_t(((x / 20 + y / 20) % 2) * 200), 255});
        std::string error;
        const std::string path = file("picture.png");
        EXPECT_TRUE(ffglmedia::writePng(path, image, error)) << error;
        return path;
    }

    // ASSERT macros need a void function, so a failed start is recorded here with play's error and
    // returned as false. The caller wraps the call in ASSERT_TRUE to stop the test.
    bool startPlay(PlayProcess& play, std::vector<std::string> arguments) {
        if (!play.start(display->name(), arguments, file("play.log"))) {
            ADD_FAILURE() << play.error();
            return false;
        }
        return true;
    }

    std::string clipWithSound();

    // Frame 3 of render of the plug-in (with `more` options) at that size over the picture.
    Image rendered(const std::string& input, const std::string& size, const std::string& plugin = FROSTMIRTH_PLUGIN,
                   const std::string& more = "") {
        // The picture frame test calls this twice, for two sizes, and both runs write the same
        // frame-#.png names. The picture is therefore read into memory before the return, and -y
        // is passed along.
        const ToolRun render = runTool("render " + plugin + " --input " + input + " --size " + size + " " + more +
                                       " --frames 3 --output " + file("frame-#.png") + " -y");
        EXPECT_EQ(render.status, 0) << render.output;
        Image frame;
        std::string error;
        EXPECT_TRUE(ffglmedia::readPicture(file("frame-3.png"), frame, error)) << error;
        return frame;
    }

    // Static because the suite's set-up makes it before there is a fixture object; the suite owns
    // it and deletes it at the end.
    static XvfbDisplay* display;
};

XvfbDisplay* PlayCommandTest::display = nullptr;

// The window's content equals the render of the same frame, also after the window was resized
// (the effect told by FF_RESIZE): the picture stands still before a shake, so that the clocks
// need not meet. The FFGL 2 effect plays in an OpenGL 4.1 core context.
class PlayFrameTest : public PlayCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayFrameTest, windowShowsWhatRenderDrawsOfTheSameFrame) {
    const std::string input = picture();
    PlayProcess play;
    ASSERT_TRUE(startPlay(play, {GetParam(), "--input", input, "--size", "320x180"}));
    // Nothing tells the test when the first frame is up, so it gives play a fixed second. The same
    // goes for the second after the resize.
    pause(1.0);
    const Image shown = play.capture();
    ASSERT_TRUE(play.resize(400, 300));
    pause(1.0);
    const Image resized = play.capture();
    // Both captures are in memory by now, so play can end before the two renders run.
    ASSERT_TRUE(play.key("Escape"));
    EXPECT_EQ(play.wait(20), 0) << play.log();

    // The sizes are asserted first, since a wrong size would otherwise be reported below as a
    // difference of 256.
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 180);
    // A difference of 1 in a colour is let through as rounding between the two ways of drawing;
    // anything more is another picture.
    EXPECT_LE(largestDifference(shown, rendered(input, "320x180", GetParam())), 1)
        << "the window shows another picture than render draws";
    ASSERT_EQ(resized.width, 400);
    ASSERT_EQ(resized.height, 300);
    EXPECT_LE(largestDifference(resized, rendered(input, "400x300", GetParam())), 1)
        << "the resized window shows another picture than render draws at its size";
}

// The index in this list chooses the test's name below, so the FFGL 1.5 plug-in must stay first.
INSTANTIATE_TEST_SUITE_P(PlugIns, PlayFrameTest, ::testing::Values(FROSTMIRTH_PLUGIN, FFGL2_EFFECT),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // GoogleTest takes only letters, digits and underscores in such a
                             // name, so the plug-in's path can't serve as one.
                             return std::string(info.index == 0 ? "ffgl15" : "ffgl2");
                         });

// In the core context of an FFGL 2 plug-in an OSC message sets a parameter (the window then
// shows render's frame with it set), the overlay shows, and Esc ends the instance.
TEST_F(PlayCommandTest, ffgl2PluginTakesOscAndShowsTheOverlay) {
    const std::string input = picture();
    const int port = freeUdpPort();
    PlayProcess play;
    ASSERT_TRUE(startPlay(play, {FFGL2_EFFECT, "--input", input, "--size", "320x180", "--osc-port", std::to_string(port)}));
    pause(1.0);
    const Image shown = play.capture();
    // oscsend's exit status tells only that the message was sent; whether play obeyed it is seen
    // from the captures.
    EXPECT_EQ(runShell("oscsend localhost " + std::to_string(port) + " /ffgl2-test-e/strength f 0 2>&1").status, 0);
    pause(0.5);
    const Image weakened = play.capture();
    ASSERT_TRUE(play.key("o"));
    pause(0.5);
    const Image withOverlay = play.capture();
    ASSERT_TRUE(play.key("Escape"));
    EXPECT_EQ(play.wait(20), 0) << play.log();
    EXPECT_NE(play.log().find("ffgl-host: ended: 1 of 1 instances de-instantiated"), std::string::npos) << play.log();

    // The three captures are compared in pairs: shown with weakened for the OSC message, weakened
    // with withOverlay for the key. A change must be over 16 to count, well above the 1 allowed
    // for rounding.
    EXPECT_GT(largestDifference(shown, weakened), 16) << "the OSC message did not change the picture";
    // The OSC address has the parameter's name in lower case, while --set is given it as Strength;
    // both set it to 0, so the two pictures must agree.
    EXPECT_LE(largestDifference(weakened, rendered(input, "320x180", FFGL2_EFFECT, "--set Strength=0")), 1)
        << "the window shows another picture than render draws with the parameter set";
    EXPECT_GT(largestDifference(weakened, withOverlay), 16) << "the overlay did not show";
}

// What a control does to the effect, and what it writes.
struct ControlCase {
    // One row of the control test. Just one of `osc` and `key` is set, and `osc` is looked at
    // first.
    const char* name;
    const char* osc;  // oscsend's arguments after host and port; null: the key
    const char* key;
    // Messages that must leave the picture alone are sent twice, to show that a complaint about
    // them is logged only once.
    int sends;
    // True wants a difference over 16 from the still picture, false wants none at all.
    bool changesFrames;
    const char* logged;  // a line said once although the message came every time; null: none
};

class PlayControlTest : public PlayCommandTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(PlayControlTest, controlFiresShakeOrIsIgnored) {
    const ControlCase& row = GetParam();
    const int port = freeUdpPort();
    PlayProcess play;
    ASSERT_TRUE(startPlay(play, {FROSTMIRTH_PLUGIN, "--input", picture(), "--size", "320x180", "--osc-port",
                                 std::to_string(port)}));
    pause(0.8);
    const Image before = play.capture();
    // Two captures 0.3 s apart must be equal to the last bit. Only then can a later change be put
    // down to the control and not to the effect's own movement.
    pause(0.3);
    const Image still = play.capture();
    EXPECT_EQ(largestDifference(before, still), 0) << "the picture moved before any control";
    for (int time = 0; time < row.sends; ++time) {
        if (row.osc != nullptr)
            EXPECT_EQ(runShell("oscsend localhost " + std::to_string(port) + " " + row.osc + " 2>&1").status, 0);
        else
            EXPECT_TRUE(play.key(row.key));
        // The sends are kept 0.1 s apart so that play meets them one by one. Rows that change the
        // frames send once and go straight to the wait.
        if (!row.changesFrames) pause(0.1);
    }
    // The capture is taken half a second after the last send, when a shake must still be visible.
    pause(0.5);
    const Image after = play.capture();
    ASSERT_TRUE(play.key("Escape"));
    EXPECT_EQ(play.wait(20), 0) << play.log();
    const std::string log = play.log();
    if (row.changesFrames) EXPECT_GT(largestDifference(still, after), 16) << "the frames after the control did not change";
    else EXPECT_EQ(largestDifference(still, after), 0) << "the frames changed";
    // A row without a line of its own must not log "ignored" anywhere, so a value of 0 for an
    // event has to pass in silence.
    if (row.logged != nullptr) EXPECT_EQ(occurrences(log, row.logged), 1) << log;
    else EXPECT_EQ(occurrences(log, "ignored"), 0) << log;
}

// Key 1 fires the chain's first event. The overlay's key switches it on and off again: pressed
// once it changes the window, pressed twice it leaves the picture as it was.
INSTANTIATE_TEST_SUITE_P(
    Controls, PlayControlTest,
    ::testing::Values(
        ControlCase{"oscWithoutArgument", "/frostmirth/shake", nullptr, 1, true, nullptr},
        ControlCase{"oscValueOne", "/frostmirth/shake i 1", nullptr, 1, true, nullptr},
        ControlCase{"key", nullptr, "1", 1, true, nullptr},
        ControlCase{"overlayKey", nullptr, "o", 1, true, nullptr},
        ControlCase{"overlayKeyTwice", nullptr, "o", 2, false, nullptr},
        ControlCase{"oscValueZeroLetsGo", "/frostmirth/shake f 0", nullptr, 2, false, nullptr},
        ControlCase{"oscText", "/frostmirth/shake s hello", nullptr, 2, false,
                    "ffgl-host: OSC: /frostmirth/shake fires on 1 or no value, not \"hello\": ignored"},
        ControlCase{"oscUnknownAddress", "/frostmirth/stir", nullptr, 2, false,
                    "ffgl-host: OSC: nothing at /frostmirth/stir (the addresses: /frostmirth/shake): ignored"}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// Every way a user ends play ends it cleanly: exit 0, the instance de-instantiated.
struct EndCase {
    // One way to end play. A signal other than 0 is used first, then `closeWindow`; with neither
    // set, Escape is typed.
    const char* name;
    int signal;  // 0: Escape or the window's close
    bool closeWindow;
    bool ffgl2;  // a chain of two FFGL 2 instances instead of two FFGL 1.5 plug-ins
};

class PlayEndTest : public PlayCommandTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayEndTest, endsWithEveryInstanceGone) {
    PlayProcess play;
    // Both chains have two instances, so the count in the closing log line shows that the second
    // one was ended too, not just the first.
    ASSERT_TRUE(startPlay(play, GetParam().ffgl2 ? std::vector<std::string>{FFGL2_EFFECT, FFGL2_EFFECT, "--size", "160x90"}
                                                 : std::vector<std::string>{FROSTMIRTH_PLUGIN, TINT_TEST_PLUGIN, "--size", "160x90"}));
    pause(0.5);
    if (GetParam().signal != 0) play.signal(GetParam().signal);
    else if (GetParam().closeWindow) EXPECT_TRUE(play.closeWindow());
    else EXPECT_TRUE(play.key("Escape"));
    // The same exit status of 0 is wanted after SIGINT and SIGTERM, so play has to catch them and
    // end in order; a process killed by a signal has no such status.
    EXPECT_EQ(play.wait(20), 0) << play.log();
    EXPECT_NE(play.log().find("ffgl-host: ended: 2 of 2 instances de-instantiated"), std::string::npos) << play.log();
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayEndTest,
                         ::testing::Values(EndCase{"escape", 0, false, false}, EndCase{"windowClosed", 0, true, false},
                                           EndCase{"ctrlC", SIGINT, false, false},
                                           EndCase{"terminated", SIGTERM, false, false},
                                           EndCase{"ffgl2Escape", 0, false, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// play and render take the same chain, and show the same frame of it.
TEST_F(PlayCommandTest, chainDrawsEachPlugInOnWhatTheOneBeforeDrew) {
    const std::string input = picture();
    PlayProcess play;
    // The tint at 0 keeps only the red of what it is given: the effect's globe, tinted.
    ASSERT_TRUE(startPlay(play, {FROSTMIRTH_PLUGIN, TINT_TEST_PLUGIN, "--set", "tint=0", "--input", input,
                                 "--size", "320x180"}));
    pause(1.0);
    const Image shown = play.capture();
    ASSERT_TRUE(play.key("Escape"));
    EXPECT_EQ(play.wait(20), 0) << play.log();
    // The options stand in the same order as for play, as --set belongs to the plug-in named
    // before it: here the tint, not the effect.
    const ToolRun render = runTool(std::string("render ") + FROSTMIRTH_PLUGIN + " " + TINT_TEST_PLUGIN +
                                   " --set tint=0 --input " + input + " --size 320x180 --frames 3 --output " +
                                   file("chain-#.png"));
    ASSERT_EQ(render.status, 0) << render.output;
    Image rendered;
    std::string error;
    ASSERT_TRUE(ffglmedia::readPicture(file("chain-3.png"), rendered, error)) << error;
    EXPECT_LE(largestDifference(shown, rendered), 1) << "play and render draw the chain differently";
    // These are the highest values over the whole picture, so a single pixel with some green or
    // blue makes `other` more than 0.
    int red = 0, other = 0;
    for (size_t i = 0; i < shown.rgba.size(); i += 4) {
        red = std::max<int>(red, shown.rgba[i]);
        other = std::max({other, int(shown.rgba[i + 1]), int(shown.rgba[i + 2])});
    }
    EXPECT_GT(red, 100) << "nothing of the effect came through the tint";
    EXPECT_EQ(other, 0) << "the tint did not draw last, over the effect";
}

// A second of grey with a 440 Hz tone, for the loops' sound.
std::string PlayCommandTest::clipWithSound() {
    // The clip lasts one second and the plays that use it 2.5 s, so its sound must start again at
    // least twice to fill them.
    const std::string path = file("tone.mp4");
    const ToolRun made = runShell("ffmpeg -v error -f lavfi -i color=c=gray:s=320x180:r=25:d=1 -f lavfi -i sine=f=440:d=1 "
                                  "-pix_fmt yuv420p -c:a aac -shortest " + path + " 2>&1");
    EXPECT_EQ(made.status, 0) << made.output;
    return path;
}

TEST_F(PlayCommandTest, videoIsHeardUnlessNoAudio) {
    const std::string clip = clipWithSound();
    for (const bool silent : {false, true}) {
        const std::string heard = file(silent ? "silent.raw" : "heard.raw");
        // SDL's disk driver writes the sound to the file named in SDL_DISKAUDIOFILE instead of a
        // sound card. The variables are set before the start because the process takes over the
        // environment it is started with.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
        PlayProcess play;
        std::vector<std::string> arguments = {FROSTMIRTH_PLUGIN, "--input", clip, "--seconds", "2.5"};
        if (silent) arguments.push_back("--no-audio");
        const bool started = startPlay(play, arguments);
        // The environment is put back before the start is asserted, so that a failed start doesn't
        // leave the disk driver to the tests that follow.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_TRUE(started);
        ASSERT_EQ(play.wait(30), 0) << play.log();
        // od writes one signed 16-bit sample a line, and -v keeps it from folding equal lines into
        // one, which would spoil the count. Samples beyond 2000 either way count as loud. A file
        // that isn't there gives 0.
        const ToolRun loud = runShell("od -An -v -td2 -w2 " + heard + " 2>/dev/null | awk '$1 > 2000 || $1 < -2000' | wc -l");
        const int loudSamples = std::atoi(loud.output.c_str());
        if (silent) EXPECT_EQ(loudSamples, 0) << "--no-audio played the sound";
        else EXPECT_GT(loudSamples, 48000) << "less than half a second of the tone came out in 2.5 s: " << play.log();
    }
}

TEST_F(PlayCommandTest, recordingDecodesWithEveryFramePlayedAndTheLoopedSound) {
    PlayProcess play;
    ASSERT_TRUE(startPlay(play, {FROSTMIRTH_PLUGIN, "--input", clipWithSound(), "--size", "320x180", "--seconds", "2.5",
                                 "--event", "shake@0.5", "--record", file("live.mp4")}));
    ASSERT_EQ(play.wait(60), 0) << play.log();
    const std::string playedLine = lineStartingWith(play.log(), "ffgl-host: played ");
    ASSERT_FALSE(playedLine.empty()) << play.log();
    // A frame shown late stands for every refresh it was shown over: the video lasts as long as
    // the play did (2.5 s), at 60 frames a second.
    const int played = std::atoi(playedLine.c_str() + std::string("ffgl-host: played ").size());
    const std::string wrote = lineStartingWith(play.log(), "wrote " + file("live.mp4") + " (");
    ASSERT_FALSE(wrote.empty()) << play.log();
    const int frames = std::atoi(wrote.c_str() + wrote.find('(') + 1);
    EXPECT_GE(frames, played);
    // 2.5 s at 60 frames a second are 150 frames, even when play itself drew fewer.
    EXPECT_GE(frames, 2.5 * 60) << playedLine;
    ffglmedia::VideoReader video;
    ASSERT_TRUE(video.open(file("live.mp4"))) << video.error();
    EXPECT_EQ(video.width(), 320);
    int decoded = 0;
    Image frame;
    while (video.readFrame(frame)) ++decoded;
    // readFrame returns false at the end of the video and on an error alike; the error text tells
    // which of them ended the loop.
    EXPECT_TRUE(video.error().empty()) << video.error();
    EXPECT_EQ(decoded, frames);
    // The one-second clip's sound goes on over the whole recording.
    const std::string sound = runShell("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,duration "
                                       "-of default=nw=1 " + file("live.mp4")).output;
    EXPECT_NE(sound.find("codec_name=aac"), std::string::npos) << sound;
    const size_t at = sound.find("duration=");
    ASSERT_NE(at, std::string::npos) << sound;
    // 9 is the length of "duration=". The clip's sound lasts one second, so more than 2.0 s can
    // only come from playing it again.
    EXPECT_GT(std::atof(sound.c_str() + at + 9), 2.0) << "the sound did not loop with the clip: " << sound;
}

TEST_F(PlayCommandTest, withoutADisplayOneLineSaysSo) {
    // The variables are taken away for this one command only, so the suite's own environment stays
    // as it is.
    const ToolRun run = runShell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") + FFGL_HOST_TOOL + " play " +
                                 FROSTMIRTH_PLUGIN + " 2>&1");
    EXPECT_EQ(run.status, 1);
    // Standard error is joined to the output and the whole text is compared, so a second line of
    // any kind fails the test.
    EXPECT_EQ(run.output, "ffgl-host: no display to open a window on (DISPLAY is not set): play needs one; render works without\n");
}

TEST_F(PlayCommandTest, helpKeysListsEveryEventOfTheChainOnItsKey) {
    const ToolRun run = runShell(std::string(FFGL_HOST_TOOL) + " play " + FROSTMIRTH_PLUGIN + " " + TINT_TEST_PLUGIN +
                                 " " + FROSTMIRTH_PLUGIN + " --help-keys 2>/dev/null");
    // rfind from position 0 can match only at the very start, so this checks the first lines and
    // leaves the text after "Tab " open. The tint's other parameters take no number, and the
    // second instance of a plug-in gets "-2" in its address.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("1          fire /frostmirth/shake\n"
                               "2          fire /tint-test/flash\n"
                               "3          fire /frostmirth-2/shake\n"
                               "Tab ",
                               0),
              0u)
        << run.output;
}

TEST_F(PlayCommandTest, badMappingLineIsNamedWithItsNumber) {
    const ToolRun map = runShell("printf '# shake on the pads\\nnote 36 shake\\nnote 128 shake\\n' > " + file("pads.map"));
    ASSERT_EQ(map.status, 0);
    const ToolRun run = runTool(std::string("play ") + FROSTMIRTH_PLUGIN + " --midi-map " + file("pads.map"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("ffgl-host: " + file("pads.map") + ":3: the note number wants 0 to 127, not 128\n"),
              std::string::npos)
        << run.output;
}

}  // namespace
}  // namespace hosttest
