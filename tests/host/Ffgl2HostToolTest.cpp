// ffgl-host run as a program on our FFGL 2 test plug-ins (an effect, a source, a mixer): what
// info shows of them and what render draws with them. What it refuses is in FfglHostToolTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ToolRun.h"
#include "media/PictureFile.h"
#include "media/PngFile.h"

namespace hosttest {
namespace {

using Pixel = ffglhost::Image::Pixel;

// The name is the middle of the file name: "Effect" yields Ffgl2Effect.so in FFGL2_PLUGIN_FOLDER.
// The path goes into a shell command without quotes, so the folder must have no space in its path.
std::string ffgl2(const char* name) {
    return std::string(FFGL2_PLUGIN_FOLDER) + "/Ffgl2" + name + ".so";
}

// The single quote opened here is closed by the row that uses it: wash + "Blue'" gives
// '--set=Colour of the wash over the input=Blue', which the shell passes as one argument in spite
// of its spaces. The constant must stay above the tables that use it, since strings of one file
// are built in the order they are written.
const std::string wash = "'--set=Colour of the wash over the input=";

// One run of info and a text it must print. The text may stand anywhere in the output, so a line
// break at its end is what pins the end of a value: "2.1" with one does not match 2.10.
struct Shown {
    const char* behaviour;
    const char* plugin;   // Effect, Source or Mixer
    const char* command;  // after the plug-in
    const char* part;     // what the output holds
};

// GoogleTest prints a row by this operator when its test fails; without it the message would show
// the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& shown) { return out << shown.behaviour; }

// The first column becomes the test's name, so it must be unique and made of letters and digits.
// The spaces between label and value are matched too, so a change to the tool's column width
// breaks these rows. The log rows need standard error in the output that is searched.
const Shown shownByInfo[] = {
    {"ApiVersionAsTwoNumbers", "Source", "", "API version  2.1\n"},
    {"MixerByItsType", "Mixer", "", "Type         mixer\nAPI version  2.2\n"},
    {"SourceWithoutInputs", "Source", "", "Type         source\n"},
    {"InputCounts", "Mixer", "", "Inputs       2 to 2\n"},
    {"NoOpenGLCapability", "Effect", "", "Host time    used\nOrientation  bottom-left\nThumbnail    4x2\n"},
    {"TopLeftOrientationOffered", "Mixer", "", "Orientation  bottom-left, top-left as well\n"},
    {"ShortName", "Effect", "", "Short name   F2Test\n"},
    {"WholeNames", "Effect", "", "   0  Colour of the wash over the input\n"},
    {"OptionElementsSeparatorsAndGroup", "Effect", "",
     "option, default 0, range 0 to 1, elements \"Red\" 0, \"Green\" 0.5 | \"Blue\" 1, group \"Look\", display \"Red\"\n"},
    {"RangeOfAStandardValue", "Effect", "", "standard, default 1, range 0 to 100, group \"Look\""},
    {"FileExtensions", "Effect", "", "file, default \"\", extensions png, jpg, display \"\"\n"},
    {"TextDefault", "Effect", "", "text, default \"snow\", display \"snow\"\n"},
    {"IntegerHidden", "Effect", "", "integer, default 3, range 1 to 10, hidden, display \"3.00\"\n"},
    {"BufferWithItsUsage", "Effect", "", "buffer of 8 elements, usage FFT, default 0"},
    {"ColourParts", "Source", "", "   3  Alpha\n        alpha, default 1, range 0 to 1, display \"1.00\"\n"},
    {"LogLinesOnStandardError", "Effect", "", "ffgl-host: plug-in: host is ffgl-host 1.0\n"},
    {"InACompatibilityContextToo", "Effect", "--gl compat", "ffgl-host: plug-in: instantiated at 64x64\n"},
};

class Ffgl2Info : public ::testing::TestWithParam<Shown> {};

// Besides the row's own text, every row checks that the capability line of FFGL 1.x plug-ins is
// absent. The label is searched with the space after it, as that line has it ("OpenGL       yes").
TEST_P(Ffgl2Info, ShowsWhatTheProtocolTells) {
    const Shown& shown = GetParam();
    const ToolRun run = runTool("info " + ffgl2(shown.plugin) + " " + shown.command);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(shown.part), std::string::npos) << "missing: " << shown.part << "\nin:\n" << run.output;
    EXPECT_EQ(run.output.find("OpenGL "), std::string::npos) << "FFGL 2 has no OpenGL capability:\n" << run.output;
}

// The behaviour takes the place of the row's index in the test's name, so a single row can be run
// by name and keeps that name when rows are added above it.
INSTANTIATE_TEST_SUITE_P(Behaviours, Ffgl2Info, ::testing::ValuesIn(shownByInfo),
                         [](const auto& info) { return std::string(info.param.behaviour); });

// The document, read by python3's json module: each assertion names what it checks.
TEST(Ffgl2InfoJson, HoldsEveryFieldOfTheTable) {
    // One Python statement a line. The text after an assertion's comma ends up in the traceback,
    // so a failure says which field was wrong.
    const char* checks =
        "import json, sys\n"
        "d = json.load(sys.stdin)\n"
        "p = d['parameters']\n"
        "assert d['apiVersion'] == '2.3', 'apiVersion'\n"
        "assert d['type'] == 'effect' and d['shortName'] == 'F2Test', 'type and short name'\n"
        "assert d['thumbnail'] == [4, 2] and d['topLeftOrientation'] is False, 'thumbnail and orientation'\n"
        "assert p[0]['name'] == 'Colour of the wash over the input' and p[0]['type'] == 'option', 'option'\n"
        "assert [e['name'] for e in p[0]['elements']] == ['Red', 'Green', 'Blue'], 'elements'\n"
        "assert p[0]['elements'][1]['value'] == 0.5 and p[0]['separatorsBefore'] == [2], 'values, separators'\n"
        "assert p[1]['range'] == [0, 100] and p[1]['group'] == 'Look', 'range and group'\n"
        "assert p[2]['extensions'] == ['png', 'jpg'] and p[2]['default'] == '', 'file'\n"
        "assert p[4]['visible'] is False and p[4]['type'] == 'integer', 'hidden integer'\n"
        "assert p[6]['usage'] == 'fft' and p[6]['elementCount'] == 8, 'buffer'\n"
        "assert p[1]['displayName'] == 'Strength', 'display name'\n";
    // The script goes to the shell through the environment: the expansion of a quoted variable is
    // not parsed again, so the script's quotes, brackets and line breaks reach python3 as one
    // argument.
    setenv("FFGL2_JSON_CHECKS", checks, 1);
    // The tool's standard error is dropped, for the plug-in's log lines are no JSON, while
    // python3's is kept for its traceback. The status is that of python3, the last command of the
    // pipe; if the tool prints nothing, json.load raises and the status is not 0.
    const ToolRun checked = runShell(std::string(FFGL_HOST_TOOL) + " info " + ffgl2("Effect") +
                                     " --json 2>/dev/null | python3 -c \"$FFGL2_JSON_CHECKS\" 2>&1");
    EXPECT_EQ(checked.status, 0) << checked.output;
}

using Ffgl2Thumbnail = ToolFolder;

// The record's words are 0xRRGGBBAA and its rows top first: the file shows red, green, blue and
// white above black, grey, half-transparent red and clear.
TEST_F(Ffgl2Thumbnail, IsWrittenUprightInItsOwnColours) {
    const ToolRun run = runTool("info " + ffgl2("Effect") + " --thumbnail " + file("thumbnail.png"));
    ASSERT_EQ(run.status, 0) << run.output;
    ffglhost::Image picture;
    std::string error;
    ASSERT_TRUE(ffglmedia::readPicture(file("thumbnail.png"), picture, error)) << error;
    ASSERT_EQ(picture.width, 4);
    ASSERT_EQ(picture.height, 2);
    // One record word gives one pixel: half-transparent red, 0xFF000080, is {255, 0, 0, 128}.
    // Reading the bytes in the opposite order would swap red with alpha and green with blue.
    const Pixel top[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
    const Pixel bottom[4] = {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 0, 0, 128}, {0, 0, 0, 0}};
    for (int x = 0; x < 4; ++x) {
        // Row 0 of an Image is the bottom one, so the record's first row is expected at y 1. The
        // two rows differ in every column, so a thumbnail written upside down fails at all four x.
        EXPECT_EQ(picture.pixel(x, 1), top[x]) << "top row, x " << x;
        EXPECT_EQ(picture.pixel(x, 0), bottom[x]) << "bottom row, x " << x;
    }
}

// One run of render, the two pixels its last picture must show and what it must say meanwhile. The
// pixels lie on either side of the middle of an 8 pixel wide frame, which tells the mixer's two
// inputs apart.
struct Drawn {
    const char* behaviour;
    const char* plugin;
    std::string command;  // after the plug-in and its inputs
    Pixel left, right;    // the frame's pixels at x 1 and x 6 of 8
    const char* said;     // a line on standard error; empty: none asked for
};

std::ostream& operator<<(std::ostream& out, const Drawn& drawn) { return out << drawn.behaviour; }

// Effects and the mixer get the pictures left.png (200, 100, 50) and right.png (blue); the
// source gets no input.
const Pixel orange{200, 100, 50, 255}, red{200, 0, 0, 255}, blue{0, 0, 255, 255};
// The expected colours follow from the orange input: by default the red wash keeps the red channel
// alone, so 200, 100, 50 becomes 200, 0, 0. The element Blue keeps the 50, and the value 0.5,
// which is the element Green, keeps the 100. A strength of 0 leaves the input as it was.
const Drawn drawings[] = {
    {"EffectByItsDefaults", "Effect", "", red, red, ""},
    {"OptionByElementName", "Effect", wash + "Blue'", {0, 0, 50, 255}, {0, 0, 50, 255}, ""},
    {"OptionByValue", "Effect", wash + "0.5'", {0, 100, 0, 255}, {0, 100, 0, 255}, ""},
    {"StandardValue", "Effect", "--set Strength=0", orange, orange, ""},
    {"TextValue", "Effect", "--set Caption=hello", red, red, "ffgl-host: plug-in: Caption is \"hello\"\n"},
    {"FileValue", "Effect", "'--set=Mask picture=mask.png'", red, red, "ffgl-host: plug-in: Mask picture is \"mask.png\"\n"},
    {"EventsDrainedAndShown", "Effect", "--event Flash@0 -v", red, red,
     "ffgl-host: frame 1: parameter 4 \"Steps\": visible, value 7\n"
     "ffgl-host: frame 1: parameter 1 \"Strength\": display name \"Wash strength\"\n"},
    {"HostInfo", "Effect", "", red, red, "ffgl-host: plug-in: host is ffgl-host 1.0\n"},
    {"CompatibilityContext", "Effect", "--gl compat", red, red, ""},
    {"SourceWithoutInput", "Source", "--no-input --size 8x4 --set Blue=1", {255, 128, 255, 255}, {255, 128, 255, 255}, ""},
    {"MixerSplitsItsInputs", "Mixer", "", orange, blue, ""},
    {"MixerParameter", "Mixer", "--set Split=0.1", blue, blue, ""},
};

// ToolFolder is a GoogleTest fixture already, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base and make the class ambiguous.
class Ffgl2Render : public ToolFolder, public ::testing::WithParamInterface<Drawn> {};

// Allows a difference of 1 in each channel, alpha included, since a colour such as 0.5 becomes
// 127.5 of 255 and may round either way: with 128 expected, 127 and 129 pass and 126 does not.
bool near(const Pixel& a, const Pixel& b) {
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(a[c]) - int(b[c])) > 1) return false;
    return true;
}

// Writes a pixel as "200 100 50 255" for the failure messages below.
std::string text(const Pixel& p) {
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " + std::to_string(p[3]);
}

// Writes both input pictures, renders three frames and reads the result back from the test's
// folder. The row's command comes last on the command line, after the inputs and the output.
TEST_P(Ffgl2Render, DrawsWhatThePluginIsAskedFor) {
    const Drawn& drawn = GetParam();
    std::string error;
    ffglhost::Image left(8, 4), right(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            left.setPixel(x, y, orange);
            right.setPixel(x, y, blue);
        }
    ASSERT_TRUE(ffglmedia::writePng(file("left.png"), left, error)) << error;
    ASSERT_TRUE(ffglmedia::writePng(file("right.png"), right, error)) << error;
    // A std::string, so that the comparisons below compare the text and not the addresses of two
    // literals.
    const std::string plugin = drawn.plugin;
    // The order of the options is the order of the mixer's slots: left.png first, right.png
    // second. The source is given no picture to take a size from, so its row brings its own --size
    // 8x4.
    const std::string inputs = plugin == "Source"  ? ""
                               : plugin == "Mixer" ? " --input " + file("left.png") + " --input " + file("right.png")
                                                   : " --input " + file("left.png");
    const ToolRun run = runTool("render " + ffgl2(drawn.plugin) + inputs + " --frames 3 -o " + file("frame.png") + " " +
                                drawn.command);
    ASSERT_EQ(run.status, 0) << run.output;
    // An empty text is found at position 0 of any output, so rows that ask for no line pass here.
    EXPECT_NE(run.output.find(drawn.said), std::string::npos) << "missing: " << drawn.said << "\nin:\n" << run.output;
    ffglhost::Image frame;
    ASSERT_TRUE(ffglmedia::readPicture(file("frame.png"), frame, error)) << error;
    // Stops the test on a narrower frame, for the pixel at x 6 read below would lie outside it.
    ASSERT_EQ(frame.width, 8);
    EXPECT_TRUE(near(frame.pixel(1, 1), drawn.left)) << "left: " << text(frame.pixel(1, 1)) << ", not " << text(drawn.left);
    EXPECT_TRUE(near(frame.pixel(6, 1), drawn.right)) << "right: " << text(frame.pixel(6, 1)) << ", not " << text(drawn.right);
}

INSTANTIATE_TEST_SUITE_P(Behaviours, Ffgl2Render, ::testing::ValuesIn(drawings),
                         [](const auto& info) { return std::string(info.param.behaviour); });

}  // namespace
}  // namespace hosttest
