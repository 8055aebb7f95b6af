// plugMain as a host sees it: every function code, plug-in-wide and per instance, answered by
// the test plug-in, a real module loaded through the host library.
#include <cstring>

#include "HostFixture.h"

namespace hosttest {
namespace {

// Reads the word through its pointer member, so that stray bits above a 32-bit number make a
// comparison fail instead of being dropped.
uint64_t wordBits(FFWord word) {
    return reinterpret_cast<uintptr_t>(word.address);
}

// Compares a float answer by its bit pattern, so a row with 0.75 accepts exactly that value and no
// near one.
uint64_t floatBits(float value) {
    return wordBits(ffFloat(value));
}

// One call and the whole answer word it must give: a number's upper half is zero.
struct CodeRow {
    const char* name;
    FFUInt32 code;
    FFUInt32 input;
    uint64_t answer;
};

// GoogleTest prints a row with this operator, so a failing case shows its name and not raw bytes.
std::ostream& operator<<(std::ostream& out, const CodeRow& row) {
    return out << row.name;
}

// Widened to 64 bits with a zero upper half, which the whole answer word must match.
constexpr uint64_t FAIL = FF_FAIL;

class PluginWideCode : public HostFixture, public ::testing::WithParamInterface<CodeRow> {};

// Every row runs on a freshly loaded module with a null instance identifier. No row may rely on
// what another row called before it, and codes that need an instance must answer with a failure.
TEST_P(PluginWideCode, AnswersWithoutAnInstance) {
    const CodeRow& row = GetParam();
    const FFWord answer = library.call(row.code, ffNumber(row.input), nullptr);
    EXPECT_EQ(wordBits(answer), row.answer)
        << row.name << ": code " << row.code << " with input " << row.input;
}

// Refusals take two forms. A name query answers with an address, so an unannounced or unknown
// number gives a null word, whereas type, default, element and usage queries give FF_FAIL. An
// unknown capability gives 0, the same answer as an unsupported one. For codes that take a record,
// such as FF_SETPARAMETER and FF_INSTANTIATEGL, the input 0 is a null address.
INSTANTIATE_TEST_SUITE_P(
    CodeTable, PluginWideCode,
    ::testing::Values(
        CodeRow{"initialise", FF_INITIALISE, 0, FF_SUCCESS},
        CodeRow{"deinitialise", FF_DEINITIALISE, 0, FF_SUCCESS},
        CodeRow{"process frame is not supported", FF_PROCESSFRAME, 0, FAIL},
        CodeRow{"number of parameters counts the announced ones", FF_GETNUMPARAMETERS, 0, 4},
        CodeRow{"name of an unannounced parameter is null", FF_GETPARAMETERNAME, JOURNAL, 0},
        CodeRow{"name beyond the list is null", FF_GETPARAMETERNAME, 99, 0},
        CodeRow{"default of a float is normalised", FF_GETPARAMETERDEFAULT, TINT, floatBits(0.75f)},
        CodeRow{"default of a boolean", FF_GETPARAMETERDEFAULT, FLIP, floatBits(0.0f)},
        CodeRow{"default of an event", FF_GETPARAMETERDEFAULT, FLASH, floatBits(0.0f)},
        CodeRow{"default of an unannounced parameter", FF_GETPARAMETERDEFAULT, JOURNAL, FAIL},
        CodeRow{"display needs an instance", FF_GETPARAMETERDISPLAY, TINT, FAIL},
        CodeRow{"set needs an instance", FF_SETPARAMETER, 0, FAIL},
        CodeRow{"get needs an instance", FF_GETPARAMETER, TINT, FAIL},
        CodeRow{"caps: OpenGL", FF_GETPLUGINCAPS, FF_CAP_PROCESSOPENGL, 1},
        CodeRow{"caps: host time", FF_GETPLUGINCAPS, FF_CAP_SETTIME, 0},
        CodeRow{"caps: minimum inputs", FF_GETPLUGINCAPS, FF_CAP_MINIMUMINPUTFRAMES, 1},
        CodeRow{"caps: maximum inputs", FF_GETPLUGINCAPS, FF_CAP_MAXIMUMINPUTFRAMES, 1},
        CodeRow{"caps: 16-bit video", FF_GETPLUGINCAPS, FF_CAP_16BITVIDEO, 0},
        CodeRow{"caps: 24-bit video", FF_GETPLUGINCAPS, FF_CAP_24BITVIDEO, 0},
        CodeRow{"caps: 32-bit video", FF_GETPLUGINCAPS, FF_CAP_32BITVIDEO, 0},
        CodeRow{"caps: process frame copy", FF_GETPLUGINCAPS, FF_CAP_PROCESSFRAMECOPY, 0},
        CodeRow{"caps: unknown number", FF_GETPLUGINCAPS, 12, 0},
        CodeRow{"instantiate (CPU)", FF_INSTANTIATE, 0, FAIL},
        CodeRow{"deinstantiate (CPU)", FF_DEINSTANTIATE, 0, FAIL},
        CodeRow{"process frame copy", FF_PROCESSFRAMECOPY, 0, FAIL},
        CodeRow{"type of a float", FF_GETPARAMETERTYPE, TINT, FF_TYPE_STANDARD},
        CodeRow{"type of a boolean", FF_GETPARAMETERTYPE, FLIP, FF_TYPE_BOOLEAN},
        CodeRow{"type of an event", FF_GETPARAMETERTYPE, FLASH, FF_TYPE_EVENT},
        CodeRow{"type of a text", FF_GETPARAMETERTYPE, LABEL, FF_TYPE_TEXT},
        CodeRow{"type of an unannounced parameter", FF_GETPARAMETERTYPE, JOURNAL, FAIL},
        CodeRow{"input status needs an instance", FF_GETIPUTSTATUS, 0, FAIL},
        CodeRow{"frame needs an instance", FF_PROCESSOPENGL, 0, FAIL},
        CodeRow{"instantiate without a viewport", FF_INSTANTIATEGL, 0, FAIL},
        CodeRow{"deinstantiate needs an instance", FF_DEINSTANTIATEGL, 0, FAIL},
        CodeRow{"time needs an instance", FF_SETTIME, 0, FAIL},
        CodeRow{"connect needs an instance", FF_CONNECT, 0, FAIL},
        CodeRow{"disconnect needs an instance", FF_DISCONNECT, 0, FAIL},
        CodeRow{"resize needs an instance", FF_RESIZE, 0, FAIL},
        CodeRow{"code 24", 24, 0, FAIL}, CodeRow{"code 27", 27, 0, FAIL},
        CodeRow{"code 30", 30, 0, FAIL},
        CodeRow{"elements of a float", FF_GETNUMPARAMETERELEMENTS, TINT, 1},
        CodeRow{"elements of a text", FF_GETNUMPARAMETERELEMENTS, LABEL, 1},
        CodeRow{"elements of an unannounced parameter", FF_GETNUMPARAMETERELEMENTS, JOURNAL, FAIL},
        CodeRow{"usage of a float", FF_GETPARAMETERUSAGE, TINT, 0},
        CodeRow{"usage of an unannounced parameter", FF_GETPARAMETERUSAGE, JOURNAL, FAIL},
        CodeRow{"no short name", FF_GETPLUGINSHORTNAME, 0, FAIL},
        CodeRow{"code 34", 34, 0, FAIL}, CodeRow{"code 1000", 1000, 0, FAIL},
        CodeRow{"code 0xFFFFFFFF", 0xFFFFFFFF, 0, FAIL}));

using PlugMainTest = HostFixture;

// FF_INITIALISE is deliberately absent here: host 3 asks for both information records before it
// initialises, so they must be available from a module that has only been loaded.
TEST_F(PlugMainTest, InfoDescribesThePluginBeforeAnyOtherCall) {
    const FFWord answer = library.call(FF_GETINFO, ffNumber(0));
    // A null answer has to end the test here, because the record is read through this address.
    ASSERT_NE(answer.address, nullptr);
    const auto* info = static_cast<const PluginInfoStruct*>(answer.address);
    EXPECT_EQ(info->APIMajorVersion, 1u);
    EXPECT_EQ(info->APIMinorVersion, 500u);
    // The ID is four characters without a terminator, so it is compared by length and not as a
    // string.
    EXPECT_EQ(std::memcmp(info->PluginUniqueID, "TNT1", 4), 0);
    const char name[16] = "Tint Test";  // zero bytes to the end of the field
    // All 16 bytes are compared, so leftover bytes after the terminator fail the test even though
    // the name would read correctly as a C string.
    EXPECT_EQ(std::memcmp(info->PluginName, name, 16), 0) << "the name is not padded with zeros";
    EXPECT_EQ(info->PluginType, FF_EFFECT);

    const auto* extended =
        static_cast<const PluginExtendedInfoStruct*>(library.call(FF_GETEXTENDEDINFO, ffNumber(0)).address);
    // The second record comes from its own call and needs its own null check before its fields are
    // read.
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->PluginMajorVersion, 2u);
    EXPECT_EQ(extended->PluginMinorVersion, 7u);
    EXPECT_STREQ(extended->Description, "Draws its input tinted");
    EXPECT_STREQ(extended->About, "A test plug-in of the host boundary");
    EXPECT_EQ(extended->FreeFrameExtendedDataSize, 0u);
    EXPECT_EQ(extended->FreeFrameExtendedDataBlock, nullptr);
}

// Names and the text default travel as addresses in the answer word, unlike the float defaults,
// whose bits are the answer itself.
TEST_F(PlugMainTest, ParameterNamesAndTextDefaultAreAddresses) {
    const char* expected[] = {"tint", "flip", "flash", "label"};
    for (FFUInt32 number = 0; number < announcedParameters; ++number) {
        const auto* name = static_cast<const char*>(library.call(FF_GETPARAMETERNAME, ffNumber(number)).address);
        ASSERT_NE(name, nullptr) << "parameter " << number << " has no name";
        // The zeroed field supplies the padding, since the copy below leaves out the terminator:
        // "tint" becomes 4 letters and 12 zero bytes.
        char field[16] = {};
        std::memcpy(field, expected[number], std::strlen(expected[number]));
        EXPECT_EQ(std::memcmp(name, field, 16), 0) << "name field of parameter " << number;
    }
    const FFWord text = library.call(FF_GETPARAMETERDEFAULT, ffNumber(LABEL));
    // A failure code is not an address, so it must be ruled out before the word is read as text.
    ASSERT_FALSE(ffglhost::isFail(text));
    EXPECT_STREQ(static_cast<const char*>(text.address), "tint test");
}

// Numbers continue after the prototype is destroyed. The first query creates #1 and deinitialising
// destroys it; the reader inside lifecycle() then needs a new prototype, #2, before it becomes
// instance #3 itself.
TEST_F(PlugMainTest, FirstQueryMakesThePrototypeAndDeinitialiseDestroysIt) {
    EXPECT_EQ(library.call(FF_GETNUMPARAMETERS, ffNumber(0)).number, announcedParameters);
    EXPECT_EQ(library.call(FF_DEINITIALISE, ffNumber(0)).number, FF_SUCCESS);
    // With no prototype left to destroy, deinitialising must still report success.
    EXPECT_EQ(library.call(FF_DEINITIALISE, ffNumber(0)).number, FF_SUCCESS) << "a second time";
    // rfind with position 0 can match only at the start, so this is a prefix test: no event may
    // come before these, while later ones are ignored.
    EXPECT_EQ(lifecycle().rfind("created#1 destroyed#1 created#2 created#3 init#3", 0), 0u)
        << "the query did not make the prototype, or deinitialising did not destroy it, or "
           "instantiating did not make a new one";
}

// Two counters tell the two paths apart: "written" counts values stored in the new instance, and
// "changed" counts notifications. The first must move and the second must stay at 0.
TEST_F(PlugMainTest, InstancesGetThePrototypesDefaultsWithoutBeingNotified) {
    auto instance = instantiate();
    const std::string text = journal(*instance);
    // tint, flip and label are written; the event's 0.0 leaves the event as it is.
    EXPECT_EQ(journalCount(text, "written"), 3) << text;
    // The expected value is 0 and not -1, so the counter has to be present in the journal as well
    // as untouched.
    EXPECT_EQ(journalCount(text, "changed"), 0) << "a default reached onParameterChanged: " << text;
}

TEST_F(PlugMainTest, InstancesAreIndependent) {
    auto first = instantiate();
    auto second = instantiate();
    EXPECT_NE(first->identifier(), second->identifier());
    // 1.0 differs from the default 0.75, so a value shared between the instances would show in the
    // second one.
    ASSERT_TRUE(first->setParameter(TINT, 1.0f));
    EXPECT_EQ(ffFloatOf(second->getParameter(TINT)), 0.75f) << "a change of one instance reached the other";
    EXPECT_NE(journalField(journal(*first), "number"), journalField(journal(*second), "number"));
}

TEST_F(PlugMainTest, FailedInitTearsTheInstanceDown) {
    // A viewport of zero size makes the plug-in's init fail. The call goes straight to the library
    // because the fixture's instantiate() would report the refusal as a test failure.
    const FFGLViewportStruct empty = {0, 0, 0, 0};
    // The capture surrounds just this call and is closed before the checks, so the text compared
    // is what the failing instantiation printed.
    testing::internal::CaptureStdout();
    const FFWord answer = library.call(FF_INSTANTIATEGL, ffAddress(&empty));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(ffglhost::isFail(answer)) << "an instance whose init failed reached the host";
    // The match is exact, including both line ends; each line shows the four zeros of the empty
    // viewport.
    EXPECT_EQ(printed,
              "The fuckin input viewport is 0 0 0 0\nThe fuckin app viewport is 0 0 0 0\n");
    // The prototype is #1, so the refused instance is #2. Its exit must run even though its init
    // failed, and its destruction must follow.
    EXPECT_NE(lifecycle().find("created#2 init-failed#2 exit#2 destroyed#2"), std::string::npos)
        << "exit did not run, or the failed instance was not destroyed";
}

class InstanceCodeTest : public InstanceFixture {
protected:
    // Sends a raw code with the live instance's identifier, so that the whole answer word can be
    // checked.
    FFWord call(FFUInt32 code, FFWord input) { return library.call(code, input, instance->identifier()); }
};

// The plug-in takes one input, so index 0 is valid and 1 is the first index out of range.
// 0xFFFFFFFF would become -1 in a signed comparison and pass a check of the upper bound alone.
TEST_F(InstanceCodeTest, InputStatusNamesTheOneInput) {
    EXPECT_EQ(wordBits(call(FF_GETIPUTSTATUS, ffNumber(0))), uint64_t(FF_INPUT_INUSE));
    EXPECT_EQ(wordBits(call(FF_GETIPUTSTATUS, ffNumber(1))), FAIL);
    EXPECT_EQ(wordBits(call(FF_GETIPUTSTATUS, ffNumber(0xFFFFFFFF))), FAIL);
}

// The input of these codes is an address. A null one must be refused before it is read and before
// the module is told anything, which is why the counters are checked as well as the answers.
TEST_F(InstanceCodeTest, RecordCodesRefuseAMissingRecord) {
    for (FFUInt32 code : {FF_SETPARAMETER, FF_PROCESSOPENGL, FF_SETTIME, FF_RESIZE})
        EXPECT_EQ(wordBits(call(code, ffAddress(nullptr))), FAIL) << "code " << code;
    const std::string text = journal(*instance);
    EXPECT_EQ(journalCount(text, "connect"), 0) << "a frame without a record connected: " << text;
    EXPECT_EQ(journalCount(text, "update"), 0) << text;
    EXPECT_EQ(journalCount(text, "resize"), 0) << text;
}

// The time is passed as the address of a double. Comparing the complete journals means that no
// recorded field may change, whichever it is.
TEST_F(InstanceCodeTest, SetTimeChangesNothing) {
    const std::string before = journal(*instance);
    const double time = 12345.5;
    EXPECT_EQ(wordBits(call(FF_SETTIME, ffAddress(&time))), uint64_t(FF_SUCCESS));
    EXPECT_EQ(journal(*instance), before);
}

// Follows the connect counter through 1, 1, 2 and 3: the first frame connects, the second does
// not, the frame after a disconnect connects again, and an explicit FF_CONNECT is passed on even
// though the instance is already connected.
TEST_F(InstanceCodeTest, FirstFrameConnectsAndReconnectsAfterADisconnect) {
    ffglhost::HostTexture input;
    ASSERT_TRUE(input.create(gradient(8, 8), false));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(64, 64, false));
    ASSERT_TRUE(instance->processFrame({&input}, target.id()));
    ASSERT_TRUE(instance->processFrame({&input}, target.id()));
    EXPECT_EQ(journalCount(journal(*instance), "connect"), 1) << "only the first frame connects";
    // Disconnecting makes the next frame connect again; without this call the third frame would
    // leave the counter at 1.
    EXPECT_EQ(wordBits(call(FF_DISCONNECT, ffNumber(0))), uint64_t(FF_SUCCESS));
    ASSERT_TRUE(instance->processFrame({&input}, target.id()));
    const std::string text = journal(*instance);
    EXPECT_EQ(journalCount(text, "disconnect"), 1) << text;
    EXPECT_EQ(journalCount(text, "connect"), 2) << "the frame after a disconnect did not connect: " << text;
    EXPECT_EQ(wordBits(call(FF_CONNECT, ffNumber(0))), uint64_t(FF_SUCCESS));
    EXPECT_EQ(journalCount(journal(*instance), "connect"), 3) << "an explicit connect is passed on";
}

TEST_F(InstanceCodeTest, DeinstantiatingDisconnectsAConnectedInstanceFirst) {
    // The number is read now because the journal can no longer be reached through this instance
    // once it is de-instantiated.
    const std::string number = journalField(journal(*instance), "number");
    ASSERT_EQ(wordBits(call(FF_CONNECT, ffNumber(0))), uint64_t(FF_SUCCESS));
    ASSERT_TRUE(instance->deinstantiate());
    // This second instance draws no frame and gets no FF_CONNECT, so it shows the teardown without
    // a disconnect.
    auto plain = instantiate();
    const std::string plainNumber = journalField(journal(*plain), "number");
    ASSERT_TRUE(plain->deinstantiate());
    // The lifecycle belongs to the module and not to an instance, so a new reader still finds the
    // events of both that are gone.
    const std::string events = lifecycle();
    // One unbroken run of text fixes the order and also rules out any event in between.
    EXPECT_NE(events.find("disconnect#" + number + " exit#" + number + " destroyed#" + number),
              std::string::npos)
        << events;
    // Since exit must follow init directly, a disconnect recorded for this instance would break
    // the match.
    EXPECT_NE(events.find("init#" + plainNumber + " exit#" + plainNumber + " destroyed#" + plainNumber),
              std::string::npos)
        << "an instance that was never connected is disconnected: " << events;
}

}  // namespace
}  // namespace hosttest
