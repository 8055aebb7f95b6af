// ffgl-host's command line as the parser reads it: values beyond the render's bounds, outputs
// that would lose one another or an input, and forms it accepts.
#include "CommandLine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Parses "render p.so" followed by `arguments` (split at spaces); the error, empty when accepted.
std::string parse(const std::string& arguments, ffglhost::Options& options) {
    std::vector<std::string> words = {"ffgl-host", "render", "p.so"};
    std::istringstream split(arguments);
    for (std::string word; split >> word;) words.push_back(word);
    // The pointers lead into the strings in words, so they are taken only after the last
    // push_back; growing the vector could move the strings and leave the pointers dangling.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    std::string error;
    ffglhost::parseCommandLine(int(argv.size()), argv.data(), options, error);
    return error;
}

std::string parse(const std::string& arguments) {
    ffglhost::Options options;
    return parse(arguments, options);
}

// The error is the complete message and is compared as a whole, so a change in wording needs a
// change here.
struct Refusal {
    const char* name;
    const char* arguments;
    const char* error;
};

std::ostream& operator<<(std::ostream& out, const Refusal& row) { return out << row.name; }

class RefusedCommandLine : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedCommandLine, SaysWhatIsWrongAndTheBound) {
    EXPECT_EQ(parse(GetParam().arguments), GetParam().error) << GetParam().arguments;
}

const char* const fpsBound = "--fps wants a positive frame rate of at most 1000 (25, 29.97, 30000/1001)";
const char* const eventBound = "--event wants NAME@SECONDS, the seconds at most 86400 (24 hours)";
const char* const notFinite = "--set shake wants a finite number, not ";

// The rows sit just past a bound or far beyond it. 24 hours at 1000 frames a second are 86400 *
// 1000 = 86400000 frames, so 86400001 is refused. A frame of 16384x16384 pixels at 4 bytes each
// takes 1024 MiB, four times the limit, although each side alone is allowed. 1e39 is finite as a
// double but above the largest float, about 3.4e38. Clashes are found by the file meant and not by
// its spelling: sub/../s.png is ./s.png, and f-%04d.png produces f-0012.png at number 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommandLine,
    ::testing::Values(
        Refusal{"RateOfAMillion", "--fps 1e9", fpsBound},
        Refusal{"RateAsAHugeFraction", "--fps 300001000/01 --sheet s.png", fpsBound},
        Refusal{"RateOfNothing", "--fps 0/0", fpsBound},
        Refusal{"DurationPastADay", "--duration 1e300", "--duration wants a positive number of seconds, at most 86400 (24 hours)"},
        Refusal{"FramesPastADayAtTheHighestRate", "--frames 86400001",
                "--frames wants a count from 1 to 86400000 (24 hours at 1000 frames a second)"},
        Refusal{"EventPastADay", "--event shake@71582788.2 --sheet s.png", eventBound},
        Refusal{"EventBeyondAnyNumber", "--event shake@1e300", eventBound},
        Refusal{"SheetTimePastADay", "--sheet s.png --sheet-times 1,1e300",
                "--sheet-times wants seconds separated by commas, each at most 86400 (24 hours)"},
        Refusal{"ViewportOfAGigabyte", "--size 16384x16384 --frames 1",
                "--size is 16384x16384, 1024 MiB a frame: frames of at most 67108864 pixels (256 MiB) are rendered"},
        Refusal{"ViewportSideTooLong", "--size 16385x8", "--size wants WIDTHxHEIGHT, each from 1 to 16384"},
        Refusal{"ParameterNotANumber", "--set shake=nan", "--set shake wants a finite number, not nan"},
        Refusal{"ParameterPastAFloat", "--set shake=1e39", "--set shake wants a finite number, not 1e39"},
        Refusal{"ParameterInfinite", "--set shake=-inf", "--set shake wants a finite number, not -inf"},
        Refusal{"PngPatternTwice", "-o a.png --output b.png", "--output b.png: a.png is given already"},
        Refusal{"VideoTwice", "-o a.mp4 --video=b.mkv", "--video b.mkv: a.mp4 is given already"},
        Refusal{"SheetNotPng", "-o ok.mp4 --sheet ok.mp4 -y", "--sheet wants a .png file, not ok.mp4"},
        Refusal{"SheetIsAFrameOfThePattern", "-o f-###.png --sheet f-007.png",
                "the PNG files (f-###.png) and the sheet (f-007.png) name the same file: give each output a name of its own"},
        Refusal{"SheetIsTheLastFrameByAnotherPath", "--output sub/../s.png --sheet ./s.png",
                "the PNG files (sub/../s.png) and the sheet (./s.png) name the same file: give each output a name of its own"},
        Refusal{"OutputIsTheInput", "--input same.mp4 -o ./same.mp4 -y",
                "the video (./same.mp4) would overwrite the input same.mp4: give the output another name"},
        Refusal{"PatternNamesTheInput", "--input f-0012.png -o f-%04d.png -y",
                "the PNG files (f-%04d.png) would overwrite the input f-0012.png: give the output another name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, TakesEveryOptionsValueAfterAnEqualsSign) {
    ffglhost::Options options;
    // The frame rate of 1000, the duration and the event time of 86400 lie exactly on their
    // bounds, which are therefore allowed. In --set=tint=0.5 the first equals sign ends the option
    // and the second separates the parameter's name from its value.
    ASSERT_EQ(parse("-o=out.mp4 --sheet=s.png --fps=1000 --duration=86400 --set=tint=0.5 --event=shake@86400", options), "");
    EXPECT_EQ(options.videoPath, "out.mp4");
    EXPECT_EQ(options.sheetPath, "s.png");
    EXPECT_EQ(options.framesPerSecond, 1000.0);
    EXPECT_EQ(options.durationSeconds, 86400.0);
    // An assertion, because the next line reads the first element.
    ASSERT_EQ(options.settings.size(), 1u);
    EXPECT_EQ(options.settings[0].value, "0.5");
    // A switch that takes no value refuses one and does not ignore it.
    EXPECT_EQ(parse("-y=1"), "-y takes no value");
}

// Frames of a pattern apart from the pattern's own numbers, and texts, are no clash.
TEST(CommandLine, KeepsOutputsThatNameFilesApart) {
    // Three marks stand for three digits, so number 7 is written as f-007.png and f-07.png is
    // never a frame. f-001.mp4 differs by its extension.
    EXPECT_EQ(parse("-o f-###.png --sheet f-07.png --video f-001.mp4"), "");
    // %03d pads to three digits: 12 becomes f-012.png, not f-0012.png.
    EXPECT_EQ(parse("--output f-%03d.png --sheet f-0012.png"), "");
    // A word such as hello is accepted as a value, whereas nan and inf are refused because they
    // read as numbers that are not finite.
    EXPECT_EQ(parse("--input clip.mp4 -o clip-out.mp4 --set label=hello"), "");
}

// A terminal on standard output gets no video; a file does.
TEST(CommandLine, RefusesAVideoForStandardOutputOnATerminal) {
    // A pseudo-terminal stands in for a real one, so the test also works where none is attached.
    // O_NOCTTY keeps it from becoming the controlling terminal of the test process.
    const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // The other side can be opened only after grantpt and unlockpt have succeeded.
    ASSERT_EQ(grantpt(terminal), 0);
    ASSERT_EQ(unlockpt(terminal), 0);
    const int side = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    ASSERT_GE(side, 0);
    // Keeps the real standard output for putting back later. Until then the process writes into
    // the replacement, so the two results are held in strings and checked at the end, where a
    // failure message reaches the real output again.
    const int saved = dup(STDOUT_FILENO);
    dup2(side, STDOUT_FILENO);
    const std::string onTerminal = parse("--video -");
    const std::string file = std::filesystem::temp_directory_path() / "frostmirth-commandline-stdout";
    const int plain = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Replaces the terminal with a plain file, so the second parse differs from the first only in
    // what standard output is.
    dup2(plain, STDOUT_FILENO);
    const std::string onFile = parse("--video -");
    dup2(saved, STDOUT_FILENO);
    // Standard output is already restored here, so closing the saved copy and the other
    // descriptors does not affect it.
    for (int fd : {saved, plain, side, terminal}) close(fd);
    std::filesystem::remove(file);
    EXPECT_EQ(onTerminal, "the video is not written to a terminal: pipe standard output on (| ffplay -) or into a file");
    EXPECT_EQ(onFile, "");
}

}  // namespace
