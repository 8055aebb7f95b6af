// What play's controls mean, without a display or a sequencer: the MIDI mapping's lines and
// the messages it translates, OSC messages, keys, and the addresses of a chain.
#include <SDL.h>
#include <gtest/gtest.h>

#include "play/ControlTargets.h"
#include "play/KeyControl.h"
#include "play/MidiMap.h"
#include "play/OscMessages.h"
#include "play/PlayOptions.h"

namespace ffglhost {
namespace {

// Turns mapping lines, MIDI and OSC messages, keys and command lines into what play makes of them,
// with made-up plug-in descriptions in place of loaded plug-ins. The descriptions form a chain of
// three, from which ControlTargets derives one flat list of parameters. MidiMap, readOscMessage
// and KeyControl are all given that list and answer with an index into it and a value or text. The
// command line tests at the end stand apart: they fill a PlayOptions and need no chain. Errors are
// compared word for word, so a changed message must be changed here too.
PluginDescription describe(const std::string& name, std::vector<std::pair<std::string, FFUInt32>> parameters) {
    PluginDescription plugin;
    plugin.name = name;
    FFUInt32 number = 0;
    for (const auto& [parameterName, type] : parameters) {
        ParameterInfo parameter;
        parameter.number = number++;
        parameter.name = parameterName;
        parameter.type = type;
        parameter.defaultValue = 0.5f;
        plugin.parameters.push_back(parameter);
    }
    return plugin;
}

// A chain of the effect, a tint, and the effect again.
class ChainControls : public ::testing::Test {
protected:
    // The targets are given the addresses of these two descriptions, so both must be declared
    // before `targets`: members are built in the order they are declared.
    PluginDescription globe = describe("Frostmirth", {{"shake", FF_TYPE_EVENT}});
    // One parameter of each type that the controls treat differently: a number, a switch, an event
    // and a text.
    PluginDescription tint = describe("Tint Test", {{"tint", FF_TYPE_STANDARD}, {"flip", FF_TYPE_BOOLEAN},
                                                    {"flash", FF_TYPE_EVENT}, {"label", FF_TYPE_TEXT}});
    // The indexes used below follow the chain: 0 is the first shake, 1 tint, 2 flip, 3 flash, 4
    // label and 5 the second shake. The same description stands in the chain twice, which is what
    // makes the second address end in "-2".
    ControlTargets targets{{&globe, &tint, &globe}};
};

TEST_F(ChainControls, everyParameterHasAnAddressAndEveryEventAKey) {
    std::vector<std::string> addresses;
    std::string keys;
    for (const ControlTarget& target : targets.all()) {
        addresses.push_back(target.address);
        // A key of 0 means that the target has none; only events get one, numbered through the
        // whole chain: shake 1, flash 2, the second shake 3.
        if (target.key != 0) keys += target.key;
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"/frostmirth/shake", "/tint-test/tint", "/tint-test/flip",
                                                   "/tint-test/flash", "/tint-test/label", "/frostmirth-2/shake"}));
    EXPECT_EQ(keys, "123");
    // Two parameters are called shake, and the bare name finds the one at index 0; the other is
    // reached only by its full address. A name that nothing has gives -1.
    EXPECT_EQ(targets.resolve("shake"), 0) << "a bare name is the first plug-in's";
    EXPECT_EQ(targets.resolve("/frostmirth-2/shake"), 5);
    EXPECT_EQ(targets.resolve("stir"), -1);
}

// A line that must be refused, with the error it gives; the file name and line number are put
// before the error by the test.
struct BadLine {
    const char* name;
    const char* text;
    const char* error;
};

class MidiMapLines : public ChainControls, public ::testing::WithParamInterface<BadLine> {};

TEST_P(MidiMapLines, badLineIsNamedWithItsNumber) {
    MidiMap map;
    std::string error;
    // The comment, the good mapping and the empty line before it all count, so the bad line is
    // number 4.
    EXPECT_FALSE(map.parse(std::string("# pads\nnote 36 shake\n\n") + GetParam().text + "\n", "pads.map", targets, error));
    EXPECT_EQ(error, std::string("pads.map:4: ") + GetParam().error);
    EXPECT_EQ(map.size(), 0u) << "a map with a bad line maps nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, MidiMapLines,
    ::testing::Values(
        BadLine{"unknownKind", "pitch 3 shake", "a line is 'note NUMBER TARGET' or 'cc NUMBER TARGET', not 'pitch ...'"},
        BadLine{"noTarget", "cc 7", "cc wants a number and a parameter"},
        BadLine{"extraWord", "cc 7 /tint-test/tint fast", "one mapping a line: 'fast' is one word too many"},
        BadLine{"numberTooLarge", "note 128 shake", "the note number wants 0 to 127, not 128"},
        BadLine{"notANumber", "cc seven /tint-test/tint", "the controller number wants 0 to 127, not seven"},
        BadLine{"channelOutOfRange", "note 17:40 shake", "the channel before ':' wants 1 to 16, not 17"},
        BadLine{"unknownParameter", "note 40 stir",
                "no parameter stir (the chain's: /frostmirth/shake, /tint-test/tint, /tint-test/flip, "
                "/tint-test/flash, /tint-test/label, /frostmirth-2/shake)"},
        BadLine{"noteToValue", "note 40 /tint-test/tint",
                "a note fires an event, and /tint-test/tint is none: map a controller to it"},
        BadLine{"controllerToEvent", "cc 40 shake", "a controller sets a value, and /frostmirth/shake takes none: map a note to it"},
        BadLine{"controllerToText", "cc 40 label", "a controller sets a value, and /tint-test/label takes none: map a note to it"},
        BadLine{"mappedTwice", "note 10:36 /frostmirth-2/shake", "10:36 is mapped on line 2 already"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

TEST_F(ChainControls, mappedMidiMessagesBecomeControls) {
    MidiMap map;
    std::string error;
    // The first mapping names no channel and so holds on all of them; the second holds on channel
    // 10 only. The bare name flip works like a full address.
    ASSERT_TRUE(map.parse("note 36 shake  # the first globe\nnote 10:38 /frostmirth-2/shake\ncc 1 /tint-test/tint\n"
                          "cc 2 flip\n",
                          "map", targets, error))
        << error;
    // The arguments after the kind are channel, number, and velocity or controller value. Note 36
    // is found on channel 3 because its mapping is for any channel.
    const auto note = map.translate(MidiKind::Note, 3, 36, 100);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->target, 0);
    // An event's value is 1 however hard the note is struck: velocity 100 gives 1.0, not 100/127.
    EXPECT_EQ(note->value, 1.0f);
    EXPECT_EQ(note->origin, "MIDI note 36");
    EXPECT_FALSE(map.translate(MidiKind::Note, 3, 36, 0)) << "a note-on of velocity 0 is a note-off";
    EXPECT_FALSE(map.translate(MidiKind::Note, 9, 38, 100)) << "the note is mapped on channel 10 only";
    // Velocity 1 is the lowest that still counts as a press; 0 was refused above.
    EXPECT_EQ(map.translate(MidiKind::Note, 10, 38, 1)->target, 5);
    EXPECT_FALSE(map.translate(MidiKind::Controller, 1, 36, 64)) << "a note's number is no controller's";
    // A controller's 0 to 127 is brought to 0 to 1, with both ends met exactly, so a parameter can
    // be set fully on and fully off.
    EXPECT_EQ(map.translate(MidiKind::Controller, 1, 1, 127)->value, 1.0f);
    EXPECT_EQ(map.translate(MidiKind::Controller, 16, 1, 0)->value, 0.0f);
    EXPECT_EQ(map.translate(MidiKind::Controller, 1, 2, 64)->target, 2);
}

// `value` is compared only when the meaning is Control, while `problem` is compared in each row
// and must be empty where nothing is wrong.
struct OscCase {
    const char* name;
    const char* path;
    std::vector<OscArgument> arguments;
    OscMeaning meaning;
    float value;
    const char* problem;
};

class OscReadings : public ChainControls, public ::testing::WithParamInterface<OscCase> {};

TEST_P(OscReadings, messageMeansWhatTheAddressTakes) {
    ControlMessage message;
    std::string problem;
    EXPECT_EQ(readOscMessage(targets, GetParam().path, GetParam().arguments, message, problem), GetParam().meaning);
    EXPECT_EQ(problem, GetParam().problem);
    // The message is looked at only for a Control; for the other meanings its target must not be
    // relied on as an index.
    if (GetParam().meaning == OscMeaning::Control) {
        EXPECT_EQ(targets.all()[message.target].address, GetParam().path);
        EXPECT_EQ(message.value, GetParam().value);
    }
}

// These build an argument from its OSC type letter and fill only the field that belongs to it; the
// other stays 0 or empty.
OscArgument number(char type, double value) { return {type, value, ""}; }
OscArgument text(const char* value) { return {'s', 0.0, value}; }

// An event fires on 1, on true or without a value, takes 0 as being let go, which is no error, and
// refuses 2. A number outside 0 to 1 is refused and not brought into range: 1.5 sets nothing. The
// error gives a text in quotes but any other value only by its type.
INSTANTIATE_TEST_SUITE_P(
    Messages, OscReadings,
    ::testing::Values(
        OscCase{"eventWithoutArgument", "/frostmirth/shake", {}, OscMeaning::Control, 1.0f, ""},
        OscCase{"eventOnOne", "/frostmirth-2/shake", {number('i', 1)}, OscMeaning::Control, 1.0f, ""},
        OscCase{"eventOnTrue", "/tint-test/flash", {number('T', 1)}, OscMeaning::Control, 1.0f, ""},
        OscCase{"eventLetGo", "/frostmirth/shake", {number('f', 0)}, OscMeaning::Nothing, 0.0f, ""},
        OscCase{"valueSet", "/tint-test/tint", {number('f', 0.25)}, OscMeaning::Control, 0.25f, ""},
        OscCase{"doubleValue", "/tint-test/tint", {number('d', 1)}, OscMeaning::Control, 1.0f, ""},
        OscCase{"unknownAddress", "/frostmirth/stir", {}, OscMeaning::Unknown, 0.0f,
                "OSC: nothing at /frostmirth/stir (the addresses: /frostmirth/shake, /tint-test/tint, /tint-test/flip, "
                "/tint-test/flash, /tint-test/label, /frostmirth-2/shake)"},
        OscCase{"eventOnTwo", "/frostmirth/shake", {number('i', 2)}, OscMeaning::Malformed, 0.0f,
                "OSC: /frostmirth/shake fires on 1 or no value, not a value of type i"},
        OscCase{"valueOutOfRange", "/tint-test/tint", {number('f', 1.5)}, OscMeaning::Malformed, 0.0f,
                "OSC: /tint-test/tint wants a number from 0 to 1, not a value of type f"},
        OscCase{"valueAsText", "/tint-test/tint", {text("half")}, OscMeaning::Malformed, 0.0f,
                "OSC: /tint-test/tint wants a number from 0 to 1, not \"half\""},
        OscCase{"valueMissing", "/tint-test/tint", {}, OscMeaning::Malformed, 0.0f,
                "OSC: /tint-test/tint wants one value, not 0 arguments"},
        OscCase{"twoValues", "/tint-test/tint", {number('f', 0), number('f', 1)}, OscMeaning::Malformed, 0.0f,
                "OSC: /tint-test/tint wants one value, not 2 arguments"},
        OscCase{"textAsNumber", "/tint-test/label", {number('i', 3)}, OscMeaning::Malformed, 0.0f,
                "OSC: /tint-test/label wants a text (type s), not type i"}),
    [](const ::testing::TestParamInfo<OscCase>& info) { return std::string(info.param.name); });

// A text travels in `text` with `isText` set, so the receiver must look at the flag before it uses
// the value.
TEST_F(ChainControls, textMessageSetsTheText) {
    ControlMessage message;
    std::string problem;
    ASSERT_EQ(readOscMessage(targets, "/tint-test/label", {text("snow")}, message, problem), OscMeaning::Control);
    EXPECT_TRUE(message.isText);
    EXPECT_EQ(message.text, "snow");
}

TEST_F(ChainControls, keysFireEventsAndMoveThePickedParameter) {
    KeyControl keys(targets);
    // One value for each target, in the same order, as the keys reckon from the present value of
    // the picked parameter.
    std::vector<float> values(targets.all().size(), 0.5f);
    ControlMessage message;
    ASSERT_EQ(keys.press('3', false, values, message), KeyAction::Control);
    EXPECT_EQ(targets.all()[message.target].address, "/frostmirth-2/shake");
    EXPECT_EQ(keys.press('4', false, values, message), KeyAction::Nothing) << "the chain has three events";
    // The pick begins at the first parameter that has a value to move: shake at index 0 is an
    // event and is passed over.
    EXPECT_EQ(targets.all()[keys.picked()].address, "/tint-test/tint");
    ASSERT_EQ(keys.press(SDLK_UP, false, values, message), KeyAction::Control);
    // One press moves the value by 0.05, from 0.5 to 0.55; the comparison leaves room for float
    // rounding.
    EXPECT_FLOAT_EQ(message.value, 0.55f);
    // From 0.98 a step would lead to 1.03, so the result has to be cut to 1. Unlike an OSC message
    // out of range, the key press still counts.
    values[1] = 0.98f;
    keys.press(SDLK_UP, false, values, message);
    EXPECT_EQ(message.value, 1.0f) << "a value stays within 0 to 1";
    EXPECT_EQ(keys.press(SDLK_TAB, false, values, message), KeyAction::Pick);
    EXPECT_EQ(targets.all()[keys.picked()].address, "/tint-test/flip");
    // A boolean has no steps: from 0.5 a press of Down goes to 0 at once, not to 0.45.
    keys.press(SDLK_DOWN, false, values, message);
    EXPECT_EQ(message.value, 0.0f) << "Down turns a boolean off";
    keys.press(SDLK_TAB, false, values, message);
    // The label after flip is a text and the last shake an event, so neither can be picked and the
    // round closes at tint.
    EXPECT_EQ(targets.all()[keys.picked()].address, "/tint-test/tint") << "Tab goes round the parameters with values";
    keys.press(SDLK_TAB, true, values, message);
    EXPECT_EQ(targets.all()[keys.picked()].address, "/tint-test/flip") << "Shift-Tab goes back";
    EXPECT_EQ(keys.press(SDLK_ESCAPE, false, values, message), KeyAction::Quit);
}

}  // namespace
}  // namespace ffglhost

namespace ffglhost {
namespace {

// Puts the program and command names in front, as the parser gets them from main. The words must
// be complete before their pointers are taken, since inserting into the vector later could move
// the strings. They are taken by value, so the caller's list stays as it was.
bool parse(std::vector<std::string> words, PlayOptions& options, std::string& error) {
    words.insert(words.begin(), {"ffgl-host", "play"});
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(&word[0]);
    return parsePlayCommandLine(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(PlayCommandLine, setAndEventBelongToThePlugInNamedBeforeThem) {
    PlayOptions options;
    std::string error;
    // Options are given both as two words and with "=", and shared ones stand between the plug-ins
    // to show that they don't end or change the one being described.
    ASSERT_TRUE(parse({"a.so", "--set", "tint=0.2", "--event=shake@1", "--size", "640x360", "b.so", "--set", "flip=true",
                       "a.so", "--osc-port", "9000", "--gl=compat"},
                      options, error))
        << error;
    // The same path named twice makes two entries. The last one has no settings, so those of the
    // first a.so are not carried over to it.
    ASSERT_EQ(options.chain.size(), 3u);
    EXPECT_EQ(options.chain[0].pluginPath, "a.so");
    ASSERT_EQ(options.chain[0].settings.size(), 1u);
    EXPECT_EQ(options.chain[0].settings[0].name, "tint");
    ASSERT_EQ(options.chain[0].events.size(), 1u);
    // The number after "@" is the event's time: shake@1 gives 1.0 s.
    EXPECT_EQ(options.chain[0].events[0].seconds, 1.0);
    ASSERT_EQ(options.chain[1].settings.size(), 1u);
    // The value is kept as the text typed, "true", and not yet turned into a number.
    EXPECT_EQ(options.chain[1].settings[0].value, "true");
    EXPECT_TRUE(options.chain[2].settings.empty());
    EXPECT_EQ(options.shared.width, 640);
    EXPECT_EQ(options.oscPort, 9000);
    EXPECT_EQ(options.shared.glProfile, "compat");
}

// `words` holds only what follows "ffgl-host play"; the parse helper adds those two.
struct BadCommandLine {
    const char* name;
    std::vector<std::string> words;
    const char* error;
};

class PlayCommandLineErrors : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(PlayCommandLineErrors, sayWhatIsWrong) {
    PlayOptions options;
    std::string error;
    EXPECT_FALSE(parse(GetParam().words, options, error));
    EXPECT_EQ(error, GetParam().error);
}

// Each row breaks one rule. In setBeforeAnyPlugIn a plug-in does follow, but --set looks only
// backwards. Port 0 is refused although it is a number, and --sheet is refused as unknown to play.
// With --no-input a size must be given, since otherwise the input supplies it.
INSTANTIATE_TEST_SUITE_P(
    Errors, PlayCommandLineErrors,
    ::testing::Values(
        BadCommandLine{"noPlugIn", {"--osc-port", "9000"}, "which plug-in? give its .so file after play"},
        BadCommandLine{"setBeforeAnyPlugIn", {"--set", "tint=1", "a.so"}, "--set belongs to a plug-in: name the plug-in before it"},
        BadCommandLine{"badSet", {"a.so", "--set", "tint"}, "--set wants NAME=VALUE"},
        BadCommandLine{"portZero", {"a.so", "--osc-port", "0"}, "--osc-port wants a UDP port from 1 to 65535"},
        BadCommandLine{"recordToPictures", {"a.so", "--record", "frame-#.png"},
                       "--record wants a video file (.mp4, .mov or .mkv), not frame-#.png"},
        BadCommandLine{"recordToStandardOutput", {"a.so", "--record", "-"},
                       "--record wants a video file (.mp4, .mov or .mkv), not -"},
        BadCommandLine{"flagWithValue", {"a.so", "--fullscreen=yes"}, "--fullscreen takes no value"},
        BadCommandLine{"renderOption", {"a.so", "--sheet", "s.png"}, "unknown option --sheet"},
        BadCommandLine{"missingValue", {"a.so", "--display"}, "--display wants a value"},
        BadCommandLine{"glOfAnotherWord", {"a.so", "--gl", "es"}, "--gl wants core or compat"},
        BadCommandLine{"noInputWithoutSize", {"a.so", "--no-input"}, "--no-input wants a --size: without an input nothing tells it"}),
    [](const ::testing::TestParamInfo<BadCommandLine>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ffglhost
