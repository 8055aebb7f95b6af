// The ffgl-host command line, run as a program on the test plug-in: the browser view, frames
// written as PNG files, and failures reported by the name of the code that failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "HostFixture.h"
#include "PngFiles.h"

namespace hosttest {
namespace {

struct ToolRun {
    int status;
    std::string output;  // standard output and standard error
};

ToolRun runTool(const std::string& arguments) {
    const std::string command = std::string(FFGL_HOST_TOOL) + " " + arguments + " 2>&1";
    ToolRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string fixture(const char* name) {
    return std::string(HOST_FIXTURES) + "/" + name;
}

class FfglHostTool : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("ffgl-host-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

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
        const ffglhost::Image input = ffglhost::readPicture(fixture("orientation-4x2.png"), error);
        ASSERT_FALSE(input.isEmpty()) << error;
        for (const char* name : {"frame-01.png", "frame-02.png"}) {
            const ffglhost::Image frame = ffglhost::readPicture((folder / name).string(), error);
            ASSERT_EQ(frame.width, 4) << error;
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
    const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --size 8x8 --frames 2 --window");
    EXPECT_EQ(run.status, 1);
    const std::string failure = "ffgl-host: FF_PROCESSOPENGL failed\n";
    const size_t first = run.output.find(failure);
    ASSERT_NE(first, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(failure, first + 1), std::string::npos) << "one line per failed frame";
}

TEST_F(FfglHostTool, RefusesWhatItCannotRun) {
    EXPECT_EQ(runTool("render").status, 2);
    EXPECT_EQ(runTool(std::string("render ") + TINT_TEST_PLUGIN + " --host 4").status, 2);
    EXPECT_EQ(runTool(std::string("render ") + TINT_TEST_PLUGIN + " --size 8x8 --event tint@1").status, 1)
        << "tint is no event";
    const ToolRun missing = runTool("info " + (folder / "missing.so").string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("cannot load"), std::string::npos) << missing.output;
}

}  // namespace
}  // namespace hosttest
