// The ffgl-host command line, run as a program: the browser view, frames written as PNG files,
// and every kind of bad input refused with one clear line and its exit status.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "ToolRun.h"
#include "media/PictureFile.h"

namespace hosttest {
namespace {

std::string fixture(const char* name) {
    return std::string(HOST_FIXTURES) + "/" + name;
}

using FfglHostTool = ToolFolder;

TEST_F(FfglHostTool, InfoShowsWhatAPluginBrowserShows) {
    const ToolRun run = runTool(std::string("info ") + TINT_TEST_PLUGIN);
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* line :
         {"Name         Tint Test\n", "ID           TNT1\n", "Type         effect\n",
          "API version  1.500\n", "Version      2.7\n", "Description  Draws its input tinted\n",
          "Inputs       1 to 1\n",
          "   0  tint             standard   default 0.75       display \"5.00\"\n",
          "   1  flip             boolean    default 0          display \"0\"\n",
          "   2  flash            event      default 0          display \"0\"\n",
          "   3  label            text       default \"tint test\" display \"tint test\"\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << "in:\n" << run.output;
}

// Host 3 draws into the window system's framebuffer, the others into a framebuffer object.
TEST_F(FfglHostTool, RenderWritesEveryFrameUpright) {
    const std::string pattern = (folder / "frame-##.png").string();
    for (const char* host : {"1", "2", "3"}) {
        const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --input " +
                                fixture("orientation-4x2.png") + " --output " + pattern +
                                " --frames 2 --set tint=0.5 --host " + host +
                                (std::string(host) == "3" ? " --window" : ""));
        ASSERT_EQ(run.status, 0) << run.output;
        std::string error;
        ffglhost::Image input, frame;
        ASSERT_TRUE(ffglmedia::readPicture(fixture("orientation-4x2.png"), input, error)) << error;
        for (const char* name : {"frame-01.png", "frame-02.png"}) {
            ASSERT_TRUE(ffglmedia::readPicture((folder / name).string(), frame, error)) << error;
            ASSERT_EQ(frame.width, 4);
            ASSERT_EQ(frame.height, 2);
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(frame.pixel(x, y), tinted(input.pixel(x, y), 0.0f))
                        << name << " of host " << host << " at " << x << "," << y;
        }
    }
}

TEST_F(FfglHostTool, ReportsEveryFailureByTheCodeThatFailed) {
    // Without an input the effect cannot draw: every frame answers FF_FAIL.
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --no-input --size 8x8 --frames 2 --window");
    EXPECT_EQ(run.status, 1);
    const std::string failure = "ffgl-host: FF_PROCESSOPENGL failed\n";
    const size_t first = run.output.find(failure);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(failure, first + 1), std::string::npos) << "one line per failed frame";
}

struct Refusal {
    const char* name;
    std::string arguments;  // after "ffgl-host"
    int status;
    const char* message;  // a part of the one line that says why
};

std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.name; }

const std::string frostmirth = FROSTMIRTH_PLUGIN;
const std::string render = "render " + frostmirth + " --size 32x18 --frames 1 ";

// Status 2: the command line itself; status 1: what it names cannot be used.
const Refusal refusals[] = {
    {"NoCommand", "", 2, "a command and a plug-in are needed"},
    {"UnknownCommand", "play " + frostmirth, 2, "unknown command play"},
    {"UnknownOption", render + "--loud", 2, "unknown option --loud"},
    {"OptionWithoutValue", render + "--fps", 2, "--fps wants a value"},
    {"RenderOptionOfInfo", "info " + frostmirth + " --size 8x8", 2, "--size is an option of render"},
    {"SizeWithoutHeight", render + "--size 64", 2, "--size wants WIDTHxHEIGHT"},
    {"SizeOfZero", render + "--size 0x10", 2, "--size wants WIDTHxHEIGHT"},
    {"SizeTooLarge", render + "--size 20000x10", 2, "each from 1 to 16384"},
    {"NoFrameRate", render + "--fps 0", 2, "--fps wants a positive frame rate"},
    {"NoFrames", render + "--frames 0", 2, "--frames wants a count of 1 or more"},
    {"FramesAndDuration", render + "--duration 2", 2, "give --frames or --duration, not both"},
    {"InputAndNoInput", render + "--input a.png --no-input", 2, "give --input or --no-input, not both"},
    {"EventWithoutTime", render + "--event shake", 2, "--event wants NAME@SECONDS"},
    {"EventBeforeTheStart", render + "--event shake@-1", 2, "--event wants NAME@SECONDS"},
    {"SheetTimesWithoutSheet", render + "--sheet-times 1,2", 2, "--sheet-times wants a --sheet"},
    {"UnknownHost", render + "--host 4", 2, "--host wants 1, 2 or 3"},
    {"PluginNotFound", "render /nonexistent/Frostmirth.so", 1, "cannot load /nonexistent/Frostmirth.so: not found"},
    {"PluginNotLoadable", "render " + fixture("not-a-module.so"), 1, "not loadable: "},
    {"PluginWithoutPlugMain", "render " + std::string(NOT_A_PLUGIN), 1, "is no FFGL plug-in: it exports no plugMain"},
    {"PluginWithoutFfgl", "render " + std::string(CPU_ONLY_PLUGIN) + " --size 8x8", 1,
     "has no FFGL support: it does not process OpenGL frames"},
    {"InputMissing", render + "--input /nonexistent/clip.mp4", 1,
     "cannot read input /nonexistent/clip.mp4: No such file or directory"},
    {"InputNeitherPictureNorVideo", render + "--input " + fixture("not-a-module.so"), 1,
     "neither a picture ("},
    {"UnknownParameter", render + "--set snow=1", 1, "the plug-in has no parameter snow (it has: shake)"},
    {"ParameterValueNoNumber", render + "--set shake=lots", 1, "--set shake wants a number, true or false"},
    {"UnknownEvent", render + "--event thaw@1", 1, "the plug-in has no event thaw (its events: shake)"},
    {"VideoOfOddSize", "render " + frostmirth + " --size 33x18 --frames 1 --video /tmp/odd.mp4", 1,
     "the size 33x18 is not positive and even"},
    {"OutputFolderMissing", render + "--output /nonexistent/f-#.png", 1, "cannot write PNG /nonexistent/f-1.png"},
    {"SheetFolderMissing", render + "--sheet /nonexistent/sheet.png", 1, "cannot write the sheet"},
    {"CodeThePluginFails", "render " + std::string(TINT_TEST_PLUGIN) + " --no-input --size 8x8 --frames 1", 1,
     "ffgl-host: FF_PROCESSOPENGL failed"},
};

class FfglHostToolRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(FfglHostToolRefusal, SaysWhyInOneLineAndExitsNonZero) {
    const Refusal& refusal = GetParam();
    const ToolRun run = runTool(refusal.arguments);
    EXPECT_EQ(run.status, refusal.status) << run.output;
    const size_t at = run.output.find(refusal.message);
    ASSERT_NE(at, std::string::npos) << "no \"" << refusal.message << "\" in:\n" << run.output;
    const size_t lineStart = run.output.rfind('\n', at) + 1;
    EXPECT_EQ(run.output.compare(lineStart, 11, "ffgl-host: "), 0)
        << "the reason is not a line of ffgl-host's own:\n" << run.output;
}

INSTANTIATE_TEST_SUITE_P(BadInput, FfglHostToolRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FfglHostToolHelp, PrintsTheUsageAndSucceeds) {
    const ToolRun run = runTool("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.rfind("usage: ffgl-host info PLUGIN.so\n", 0), 0u) << run.output;
}

}  // namespace
}  // namespace hosttest
