// The ffgl-host command line, run as a program: the browser view, frames written as PNG files,
// other people's plug-ins (time refused, dirty answer words, two inputs), and every kind of
// bad input refused with one clear line and its exit status.
#include <gtest/gtest.h>

#include <string>

#include "HostFixture.h"
#include "ToolRun.h"
#include "media/PictureFile.h"
#include "media/PngFile.h"

namespace hosttest {
namespace {

// The path of a file in the fixtures' folder, built without a check that the file exists; the
// refusal table uses it for a file that is no module as well.
std::string fixture(const char* name) {
    return std::string(HOST_FIXTURES) + "/" + name;
}

using FfglHostTool = ToolFolder;

// Looks for each line on its own, so the order of the lines is not checked. EXPECT lets the loop
// go on, and one run names every line that is missing. The padding between the columns is part of
// the match.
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
    // The two # signs stand for a frame number of two digits that starts at 1, so two frames give
    // frame-01.png and frame-02.png.
    const std::string pattern = (folder / "frame-##.png").string();
    for (const char* host : {"1", "2", "3"}) {
        // All three hosts write the same two files, so -y is needed from the second host on:
        // without it the tool refuses to replace a file that exists.
        const ToolRun run = runTool("render " + std::string(TINT_TEST_PLUGIN) + " --input " +
                                fixture("orientation-4x2.png") + " --output " + pattern +
                                " --frames 2 --set tint=0.5 -y --host " + host +
                                (std::string(host) == "3" ? " --window" : ""));
        ASSERT_EQ(run.status, 0) << run.output;
        std::string error;
        ffglhost::Image input, frame;
        ASSERT_TRUE(ffglmedia::readPicture(fixture("orientation-4x2.png"), input, error)) << error;
        for (const char* name : {"frame-01.png", "frame-02.png"}) {
            ASSERT_TRUE(ffglmedia::readPicture((folder / name).string(), frame, error)) << error;
            ASSERT_EQ(frame.width, 4);
            ASSERT_EQ(frame.height, 2);
            // Input and frame are read at the same coordinates, so a frame written upside down
            // would be compared with the other row of the 4x2 picture.
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 4; ++x)
                    EXPECT_EQ(frame.pixel(x, y), tinted(input.pixel(x, y), 0.0f))
                        << name << " of host " << host << " at " << x << "," << y;
        }
    }
}

// The plug-in takes no input at the least but cannot draw without one: every frame answers
// FF_FAIL, with garbage in the upper half of the word, as a debug build answers.
TEST_F(FfglHostTool, ReportsEveryFailureByTheCodeThatFailed) {
    // No output is named here, since the frames cannot be drawn; the exit status and the messages
    // are the whole result.
    const ToolRun run = runTool("render " + std::string(FOREIGN_DIRTY_WORDS) + " --no-input --size 8x8 --frames 2 --window");
    EXPECT_EQ(run.status, 1);
    // The line break right after "failed" makes sure that the message ends there, without the
    // garbage of the answer word.
    const std::string failure = "ffgl-host: FF_PROCESSOPENGL failed\n";
    const size_t first = run.output.find(failure);
    ASSERT_NE(first, std::string::npos) << run.output;
    // The search starts one character after the first hit, so it can only succeed on a second
    // message: two frames were asked for and both must be reported.
    EXPECT_NE(run.output.find(failure, first + 1), std::string::npos) << "one line per failed frame";
}

// Counts how often the part occurs and returns the count as text, to be compared with "0" or "1".
// The search moves on by one character, so overlapping hits count as well: "aa" occurs twice in
// "aaa".
std::string occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return std::to_string(count);
}

// Host 1 sends the time before every frame to every plug-in, as real hosts of its kind do.
TEST_F(FfglHostTool, TimeRefusedIsIgnoredUnlessAnnouncedAndThenSaidOnce) {
    // Four frames, so that a warning repeated for each frame would be counted four times and not
    // once.
    const std::string render = " --input " + fixture("orientation-4x2.png") + " --frames 4 --host 1";
    const ToolRun quiet = runTool("render " + std::string(FOREIGN_TIME_REFUSER) + render);
    EXPECT_EQ(quiet.status, 0) << quiet.output;
    // Searches for the bare code name, which is stricter than the search for the announcer below:
    // no message of any wording may mention the time.
    EXPECT_EQ(occurrences(quiet.output, "FF_SETTIME"), "0") << quiet.output;
    const ToolRun announced = runTool("render " + std::string(FOREIGN_TIME_ANNOUNCER) + render);
    EXPECT_EQ(announced.status, 0) << "a refused time is a warning, no failure:\n" << announced.output;
    EXPECT_EQ(occurrences(announced.output, "FF_SETTIME failed"), "1") << announced.output;
}

// Numbers with a dirty upper half read as their 32-bit number: capabilities, counts, results.
TEST_F(FfglHostTool, ReadsTheThirtyTwoBitNumberOfEveryAnswer) {
    const ToolRun info = runTool("info " + std::string(FOREIGN_DIRTY_WORDS));
    EXPECT_EQ(info.status, 0) << info.output;
    for (const char* line : {"Inputs       0 to 1\n", "OpenGL       yes\n", "Parameters   0\n"})
        EXPECT_NE(info.output.find(line), std::string::npos) << "missing: " << line << "in:\n" << info.output;
    // Three frames with a single # give f-1.png to f-3.png. The last one is read below, so the
    // plug-in must still be drawing after two answers with a dirty upper half.
    const ToolRun run = runTool("render " + std::string(FOREIGN_DIRTY_WORDS) + " --input " +
                                fixture("orientation-4x2.png") + " --frames 3 -o " + file("f-#.png"));
    EXPECT_EQ(run.status, 0) << "a dirty FF_SUCCESS taken for a failure:\n" << run.output;
    ffglhost::Image input, frame;
    std::string error;
    ASSERT_TRUE(ffglmedia::readPicture(fixture("orientation-4x2.png"), input, error)) << error;
    ASSERT_TRUE(ffglmedia::readPicture(file("f-3.png"), frame, error)) << error;
    // Row 0 is the bottom one, so this is the top right pixel of the 4x2 picture.
    EXPECT_EQ(frame.pixel(3, 1), input.pixel(3, 1)) << "the plug-in's picture did not arrive";
}

// A mixer gets one --input per slot (the left half of the frame from the first, the right
// half from the second); a slot left open gets the test pattern, and info says what it takes.
TEST_F(FfglHostTool, GivesAPluginOneInputPerSlot) {
    // A std::string, so that it can be joined to the literals of the commands below.
    const std::string mixer = FOREIGN_MIXER;
    EXPECT_NE(runTool("info " + mixer).output.find("Inputs       2 to 2\n"), std::string::npos);
    const ffglhost::Image::Pixel red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    std::string error;
    ffglhost::Image left(8, 4), right(8, 4);
    // Each input has a single colour, so the colour of a pixel in the frame tells which slot it
    // came from, whatever the position in the input.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            left.setPixel(x, y, red);
            right.setPixel(x, y, blue);
        }
    ASSERT_TRUE(ffglmedia::writePng(file("left.png"), left, error)) << error;
    ASSERT_TRUE(ffglmedia::writePng(file("right.png"), right, error)) << error;
    // The two inputs are given in the two spellings the tool accepts, "--input FILE" and
    // "--input=FILE". Both must add to one list in the order given.
    const ToolRun both = runTool("render " + mixer + " --input " + file("left.png") + " --input=" +
                                 file("right.png") + " --frames 2 -o " + file("both.png"));
    ASSERT_EQ(both.status, 0) << both.output;
    ffglhost::Image frame;
    ASSERT_TRUE(ffglmedia::readPicture(file("both.png"), frame, error)) << error;
    // The frame is 8 wide, so x 1 lies in the left half and x 6 in the right one, both away from
    // the border at x 4.
    EXPECT_EQ(frame.pixel(1, 1), red) << "the left half is not the first input";
    EXPECT_EQ(frame.pixel(6, 1), blue) << "the right half is not the second input";

    // The same mixer with its second slot left open. This is no error: the status stays 0 and the
    // tool says what it put there.
    const ToolRun one = runTool("render " + mixer + " --input " + file("left.png") + " --frames 2 -o " + file("one.png"));
    ASSERT_EQ(one.status, 0) << one.output;
    EXPECT_NE(one.output.find("input 2 and after are the test pattern"), std::string::npos) << one.output;
    ASSERT_TRUE(ffglmedia::readPicture(file("one.png"), frame, error)) << error;
    EXPECT_EQ(frame.pixel(1, 1), red);
    // Which colour the test pattern has here does not matter. The pixel must not be blue, which
    // would be the second picture of the run before.
    EXPECT_NE(frame.pixel(6, 1), blue);
}

// One command line that must be refused. The name becomes the test's name, so it must be unique
// and made of letters and digits; the arguments go through the shell, so a value with spaces needs
// its own quotes.
struct Refusal {
    const char* name;
    std::string arguments;  // after "ffgl-host"
    int status;
    const char* message;  // a part of the one line that says why
};

// Lets GoogleTest name the row in a failure message by its first column.
std::ostream& operator<<(std::ostream& out, const Refusal& refusal) { return out << refusal.name; }

// Must stay above render and the table, which are built from it: strings of one file are
// initialised in the order they are written.
const std::string frostmirth = FROSTMIRTH_PLUGIN;

std::string ffgl2(const char* name) {
    return std::string(FFGL2_PLUGIN_FOLDER) + "/Ffgl2" + name + ".so";
}

// "ApiMajor0" yields ForeignApiMajor0.so in FOREIGN_PLUGIN_FOLDER.
std::string foreign(const char* name) {
    return std::string(FOREIGN_PLUGIN_FOLDER) + "/Foreign" + name + ".so";
}
// A complete command but for the mistake: the space at its end lets a row add its own option
// directly. Rows depend on what is in it. "--duration 2" conflicts with the --frames 1 given here,
// and the row for --no-input without a size must write its own command, since this one has a
// --size. A row that repeats an option, such as "--size 64", gives it after the valid one and must
// be refused all the same.
const std::string render = "render " + frostmirth + " --size 32x18 --frames 1 ";

// Status 2: the command line itself; status 1: what it names cannot be used.
const Refusal refusals[] = {
    {"NoCommand", "", 2, "a command and a plug-in are needed"},
    {"UnknownCommand", "paint " + frostmirth, 2, "unknown command paint"},
    {"UnknownOption", render + "--loud", 2, "unknown option --loud"},
    {"OptionWithoutValue", render + "--fps", 2, "--fps wants a value"},
    {"RenderOptionOfInfo", "info " + frostmirth + " --size 8x8", 2, "--size is an option of render"},
    {"SizeWithoutHeight", render + "--size 64", 2, "--size wants WIDTHxHEIGHT"},
    {"SizeOfZero", render + "--size 0x10", 2, "--size wants WIDTHxHEIGHT"},
    {"SizeTooLarge", render + "--size 20000x10", 2, "each from 1 to 16384"},
    {"NoFrameRate", render + "--fps 0", 2, "--fps wants a positive frame rate"},
    {"NoFrames", render + "--frames 0", 2, "--frames wants a count from 1 to 86400000 (24 hours at 1000 frames a second)"},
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
    {"NoInputWithoutSize", "render " + frostmirth + " --no-input --frames 1", 2, "--no-input wants a --size"},
    {"UnknownContainer", render + "--video out.avi", 2, "--video wants a video (.mp4, .mov, .mkv"},
    {"OutputOfUnknownKind", render + "-o out.avi", 2, "-o wants a PNG pattern (frame-###.png) or a video"},
    {"UnknownCodec", render + "--video out.mkv --codec vp9", 2, "--codec wants one of h264, hap, hap-alpha"},
    {"CodecNotInContainer", render + "--video out.mp4 --codec hap", 2, "the MP4 container does not take hap"},
    {"QualityOfHap", render + "--video out.mov --codec=hap --quality 3", 2, "hap has no quality setting"},
    {"QualityOutOfRange", render + "--video out.mp4 --crf=60", 2, "the quality of h264 goes from 0 (best) to 51"},
    {"QualityWithoutVideo", render + "--crf 20", 2, "--codec and --quality want a --video"},
    {"PngToStandardOutput", render + "--output -", 2, "PNG files cannot go to standard output"},
    {"FlagWithValue", render + "--realtime=1", 2, "--realtime takes no value"},
    {"SecondPluginOfInfo", "info " + frostmirth + " " + frostmirth, 2, "one plug-in at a time"},
    {"WindowWithChain", render + "--window " + TINT_TEST_PLUGIN, 2, "--window hands framebuffer 0 to one plug-in"},
    {"ChainOfTwoGenerations", render + ffgl2("Effect"), 1, "a chain takes plug-ins of one FFGL generation"},
    {"NoPlugin", "render --frames 1", 2, "which plug-in?"},
    {"TooManyInputs", render + "--input " + fixture("orientation-4x2.png") + " --input " + fixture("orientation-4x2.png"), 1,
     "the plug-in takes at most 1 input, and 2 --input were given"},
    {"RequiredInputLeftOpen", "render " + std::string(TINT_TEST_PLUGIN) + " --no-input --size 8x8 --frames 1", 1,
     "the plug-in needs at least 1 input; --no-input gives it none"},
    {"OutputExists", render + "--sheet " + fixture("orientation-4x2.png"), 1, "exists already (-y replaces it)"},
    {"PrintfPatternFolderMissing", render + "-o /nonexistent/f-%03d.png", 1, "cannot write PNG /nonexistent/f-001.png"},
    {"OutputFolderMissing", render + "--output /nonexistent/f-#.png", 1, "cannot write PNG /nonexistent/f-1.png"},
    {"SheetFolderMissing", render + "--sheet /nonexistent/sheet.png", 1, "cannot write the sheet"},
    {"CodeThePluginFails", "render " + std::string(FOREIGN_DIRTY_WORDS) + " --no-input --size 8x8 --frames 1", 1,
     "ffgl-host: FF_PROCESSOPENGL failed"},
    // FFGL 2, and the plug-ins whose generation no host can tell.
    {"ApiMajor0", "info " + foreign("ApiMajor0"), 1,
     "says it speaks FFGL API 0.500: ffgl-host runs FFGL 1.x plug-ins (API major 1) and FFGL 2 plug-ins (API major 2)"},
    {"ApiMajor3", "render " + foreign("ApiMajor3") + " --frames 1", 1, "says it speaks FFGL API 3.500: ffgl-host runs"},
    {"OneAndTwoAtOnce", "info " + foreign("AnswersBothInitialisers"), 1,
     "says it speaks FFGL API 1.500 but also answers FF_INITIALISE_V2, which only FFGL 2 plug-ins do"},
    {"ThumbnailOfAnFfgl1Plugin", "info " + std::string(FOREIGN_MIXER) + " --thumbnail /nonexistent/t.png", 1,
     "--thumbnail: FFGL 1.5 plug-ins have no thumbnail"},
    {"NoThumbnail", "info " + ffgl2("Source") + " --thumbnail /nonexistent/t.png", 1,
     "the plug-in has no thumbnail (FF_GET_THUMBNAIL answers FF_FAIL)"},
    {"ThumbnailNotPng", "info " + ffgl2("Effect") + " --thumbnail t.bmp", 2, "--thumbnail wants a .png file"},
    {"UnknownContextKind", "render " + ffgl2("Effect") + " --gl es", 2, "--gl wants core or compat"},
    {"NoTempo", "render " + ffgl2("Effect") + " --bpm 0", 2, "--bpm wants a tempo above 0"},
    {"UnknownElement", "render " + ffgl2("Effect") + " --frames 1 '--set=Colour of the wash over the input=Pink'", 1,
     "--set Colour of the wash over the input wants one of its elements (Red, Green, Blue) or a number"},
};

// Needs no folder of its own, unlike the tests above: the rows name fixtures, plug-ins or paths
// that are refused, and no picture is read back.
class FfglHostToolRefusal : public ::testing::TestWithParam<Refusal> {};

// Checks the status, the reason, that the reason stands on a line of the tool's own and, for
// mistakes in the command line, that nothing but the pointer to the help follows it.
TEST_P(FfglHostToolRefusal, SaysWhyInOneLineAndExitsNonZero) {
    const Refusal& refusal = GetParam();
    const ToolRun run = runTool(refusal.arguments);
    EXPECT_EQ(run.status, refusal.status) << run.output;
    const size_t at = run.output.find(refusal.message);
    // Ends the test if the reason is missing, since the position found is the start of the
    // searches below.
    ASSERT_NE(at, std::string::npos) << "no \"" << refusal.message << "\" in:\n" << run.output;
    // Goes back to the line break before the reason. If the reason is on the first line there is
    // none, and rfind returns npos; adding 1 wraps that to 0, the start of the output.
    const size_t lineStart = run.output.rfind('\n', at) + 1;
    // The 11 characters are the length of "ffgl-host: ", and compare gives 0 when they are equal.
    // A reason printed by the loader or by a plug-in without this prefix would fail here.
    EXPECT_EQ(run.output.compare(lineStart, 11, "ffgl-host: "), 0)
        << "the reason is not a line of ffgl-host's own:\n" << run.output;
    // Rows of status 1 are not held to this, for there the command line was well formed and a
    // pointer to the help would be of no use.
    if (refusal.status == 2) {
        // Everything after the line with the reason. It is compared whole, so a second message or
        // a missing line break at the end fails as well. Which of the three pointers it is depends
        // on how far the command was understood, and any of them passes.
        const std::string rest = run.output.substr(run.output.find('\n', at) + 1);
        EXPECT_TRUE(rest == "(ffgl-host --help tells more)\n" || rest == "(ffgl-host info --help tells more)\n" ||
                    rest == "(ffgl-host render --help tells more)\n")
            << "a mistake is one line and a pointer to --help:\n" << run.output;
    }
}

// Names each test by its row, so that a failure reads as the mistake it is about, such as
// SizeOfZero, and not as a number.
INSTANTIATE_TEST_SUITE_P(BadInput, FfglHostToolRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Help that was asked for is a success with status 0, whereas a mistake in the command line ends
// with status 2 and a mere pointer to it.
TEST(FfglHostToolHelp, PrintsTheHelpAskedForAndTheVersion) {
    // The start of each text is enough to tell the three helps apart: the general one goes on with
    // the usage of render on its second line, while that of info has an empty line there.
    const struct {
        const char* arguments;
        const char* start;
    } asked[] = {{"--help", "usage: ffgl-host info PLUGIN.so [--json] [--thumbnail FILE.png] [--gl core|compat]\n       ffgl-host render"},
                 {"render --help", "usage: ffgl-host render PLUGIN.so [options]\n"},
                 {"info -h", "usage: ffgl-host info PLUGIN.so [--json] [--thumbnail FILE.png] [--gl core|compat]\n\n"},
                 {"--version", "ffgl-host 1.0\n"}};
    for (const auto& help : asked) {
        // None of these command lines names a plug-in, so help and version must be answered before
        // the tool asks for one.
        const ToolRun run = runTool(help.arguments);
        EXPECT_EQ(run.status, 0) << help.arguments;
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // a prefix: a line printed ahead of the usage would fail.
        EXPECT_EQ(run.output.rfind(help.start, 0), 0u) << help.arguments << ":\n" << run.output;
    }
}

// Standard output carries the description alone (the plug-in's own prints go to standard
// error, marked as its), so that it can be parsed.
TEST(FfglHostToolInfo, PrintsOnlyTheDescriptionAsJson) {
    // The status is that of json.tool, the last command of the pipe. It fails on anything besides
    // one JSON document, so a single stray print of the plug-in on standard output is enough to
    // fail the test.
    const ToolRun run = runTool("info " + frostmirth + " --json 2>/dev/null | python3 -m json.tool");
    EXPECT_EQ(run.status, 0) << "no JSON on standard output:\n" << run.output;
    // The space after the colon comes from json.tool, which writes the document anew, so the tool
    // may change its own spacing without breaking these two lines.
    EXPECT_NE(run.output.find("\"name\": \"Frostmirth\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"maxInputs\": 1"), std::string::npos) << run.output;
    // The order of the redirections matters: standard error is first sent into the pipe, then
    // standard output is dropped. The other way round both would be dropped and cat would have
    // nothing to show.
    const ToolRun both = runTool("info " + frostmirth + " 2>&1 >/dev/null | cat");
    EXPECT_NE(both.output.find("ffgl-host: plug-in: "), std::string::npos)
        << "the plug-in's prints are not on standard error, marked:\n" << both.output;
}

}  // namespace
}  // namespace hosttest
