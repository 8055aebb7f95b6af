// The parameter bridge and the GL-free parts of the adapter on a module with a parameter of
// every type: what is announced at which number, values in and out, display texts, and when
// the module hears of a change.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "app/QVFFGLPlugin.h"
#include "params/Param.h"

namespace {

// The selection parameter shows these by index, so a mode of 2 is displayed as "c".
const char* modeNames[] = {"a", "b", "c"};

// Registers its own fields as parameters and records the notifications it receives. The fields
// have their initial values before the constructor's body runs, so the registrations already see
// the values given below.
class AllTypesApp : public QVFFGLApp {
public:
    // The order of these calls fixes the parameter numbers; a registration added in the middle
    // would shift the later ones away from the enum the tests use.
    AllTypesApp() {
        params.addFloat("level", &level, -10.0f, 10.0f);         // 0
        params.addFloat("loud", &loud, 0.0f, 10.0f);             // 1
        params.addFloatArray("curve", curve, 3, 0.0f, 10.0f);    // 2
        params.addDouble("ratio", &ratio, 0.0, 1.0);             // 3
        params.addBool("on", &on);                               // 4
        params.addString("title", title);                        // 5
        params.addEvent("fire", &fire);                          // 6
        params.addSelection("mode", modeNames, &mode, 3);        // 7
        params.addInt("count", &count);                          // 8
        params.addColor("tone", tone);                           // 9
        // Takes up a position in the list without a name, a range or storage, so the tests can
        // tell a parameter that cannot be used from a number past the end.
        params.addParam(new QV::Param());                        // 10, never initialised
    }
    bool init() override { return initAnswer; }
    void onParameterChanged(QV::Param* param) override {
        // The count shows whether a notification came at all, and the pointer shows which
        // parameter it was about.
        ++changes;
        lastChanged = param;
    }

    float level = 5.0f;
    // Lies above the declared maximum of 10 on purpose, to show how an initial value outside the
    // range is announced.
    float loud = 30.0f;
    float curve[3] = {1.0f, 2.0f, 3.0f};
    double ratio = 0.5;
    bool on = true;
    char title[256] = "abc";
    bool fire = false;
    int mode = 0;
    int count = 4;
    float tone[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // A test sets this to false before InitGL to make the module's init fail.
    bool initAnswer = true;
    int changes = 0;
    QV::Param* lastChanged = nullptr;
};

// Follows the order of registration in AllTypesApp. UNKNOWN is 10, the last position in the list,
// and BEYOND is 11, the first number past it.
enum : FFUInt32 { LEVEL, LOUD, CURVE, RATIO, ON, TITLE, FIRE, MODE, COUNT, TONE, UNKNOWN, BEYOND };

class QVFFGLPluginTest : public ::testing::Test {
protected:
    // app has to stay declared before plugin: members are initialised in order of declaration, and
    // the adapter is given the pointer.
    QVFFGLPluginTest() : app(new AllTypesApp()), plugin(app, 1, 1) {}

    FFResult set(FFUInt32 number, FFWord value) {
        SetParameterStruct parameter;
        // Clears the whole structure first, so no part of it reaches the adapter with an
        // indeterminate value.
        std::memset(&parameter, 0, sizeof parameter);
        parameter.ParameterNumber = number;
        parameter.NewParameterValue = value;
        return plugin.SetParameter(&parameter);
    }
    // Puts a text in place of a null answer, since a std::string must not be built from a null
    // pointer and the rows can then compare both cases alike.
    std::string display(FFUInt32 number) {
        const char* text = plugin.GetParameterDisplay(number);
        return text != nullptr ? text : "(null)";
    }
    FFResult initGL() {
        // Four different numbers, so a mixed-up order would show in the printed viewport lines.
        const FFGLViewportStruct viewport = {1, 2, 30, 40};
        return plugin.InitGL(&viewport);
    }

    AllTypesApp* app;  // owned by the adapter
    QVFFGLPlugin plugin;
};

// The five announced parameters are level, loud, on, title and fire. Skipped types leave gaps and
// the numbers do not close up: ON is still 4 although CURVE and RATIO before it are not announced.
TEST_F(QVFFGLPluginTest, AnnouncesTheTypesAHostCanShowAtTheirOwnPositions) {
    EXPECT_EQ(plugin.GetNumParams(), 5u);
    EXPECT_EQ(plugin.GetParamType(LEVEL), FF_TYPE_STANDARD);
    EXPECT_EQ(ffFloatOf(plugin.GetParamDefault(LEVEL)), 0.75f) << "(5 - -10) / 20";
    // The initial 30 in a range of 0 to 10 would normalise to 3.
    EXPECT_EQ(ffFloatOf(plugin.GetParamDefault(LOUD)), 1.0f) << "a default beyond max is clamped";
    EXPECT_EQ(plugin.GetParamType(ON), FF_TYPE_BOOLEAN);
    EXPECT_EQ(ffFloatOf(plugin.GetParamDefault(ON)), 1.0f);
    EXPECT_EQ(plugin.GetParamType(TITLE), FF_TYPE_TEXT);
    EXPECT_STREQ(static_cast<const char*>(plugin.GetParamDefault(TITLE).address), "abc");
    EXPECT_EQ(plugin.GetParamType(FIRE), FF_TYPE_EVENT);
    EXPECT_STREQ(plugin.GetParamName(FIRE), "fire");
    for (FFUInt32 skipped : {CURVE, RATIO, MODE, COUNT, TONE, UNKNOWN})
        EXPECT_FALSE(plugin.HasParam(skipped)) << "parameter " << skipped << " is announced";
}

// A number sent as a float, and what the host gets back.
struct ValueRow {
    const char* name;
    FFUInt32 number;
    // A position from 0 to 1 within the range for a float parameter, but the index itself for a
    // selection.
    float sent;
    FFResult answer;
    bool readable;     // GetParameter answers a float
    // Compared only when readable is true; in the other rows it is a filler.
    float readBack;
    const char* display;
};

// GoogleTest prints a failing row through this operator, so the message names the case instead of
// listing the bytes of the structure.
std::ostream& operator<<(std::ostream& out, const ValueRow& row) {
    return out << row.name;
}

// Joins the fixture to the table. GoogleTest builds a new fixture for each row, so a value set by
// one row cannot influence the next.
class Value : public QVFFGLPluginTest, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(Value, ByTheTypeTable) {
    const ValueRow& row = GetParam();
    EXPECT_EQ(set(row.number, ffFloat(row.sent)), row.answer);
    // The answer is one word that holds either a float or FF_FAIL, so the failing case is compared
    // as an integer and not as a float.
    const FFWord out = plugin.GetParameter(row.number);
    if (row.readable) EXPECT_FLOAT_EQ(ffFloatOf(out), row.readBack);
    else EXPECT_EQ(reinterpret_cast<uintptr_t>(out.address), uintptr_t(FF_FAIL));
    // Capturing starts only after the value was set and read, so the check covers what the display
    // call prints and nothing else.
    testing::internal::CaptureStdout();
    EXPECT_EQ(display(row.number), row.display);
    // Only a number past the end of the list prints the message; the uninitialised parameter has a
    // place in the list and fails silently.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), row.number >= BEYOND ? "No param!" : "");
}

// The float row sends 0.25 in a range of -10 to 10: it reads back as 0.25, but the display shows
// the scaled value, -10 + 0.25 * 20 = -5. The two refused selections still read 0 and show "a", so
// a failed set leaves the old index in place.
INSTANTIATE_TEST_SUITE_P(
    Types, Value,
    ::testing::Values(
        ValueRow{"float", LEVEL, 0.25f, FF_SUCCESS, true, 0.25f, "-5.00"},
        ValueRow{"boolean", ON, 0.0f, FF_SUCCESS, true, 0.0f, "0"},
        ValueRow{"event", FIRE, 0.5f, FF_SUCCESS, true, 1.0f, "1"},
        ValueRow{"selection truncates", MODE, 2.7f, FF_SUCCESS, true, 2.0f, "c"},
        ValueRow{"selection truncates toward zero", MODE, -0.5f, FF_SUCCESS, true, 0.0f, "a"},
        ValueRow{"selection beyond an int", MODE, 1e10f, FF_FAIL, true, 0.0f, "a"},
        ValueRow{"selection of NaN", MODE, std::nanf(""), FF_FAIL, true, 0.0f, "a"},
        ValueRow{"double", RATIO, 0.25f, FF_FAIL, false, 0.0f, "(null)"},
        ValueRow{"int", COUNT, 0.25f, FF_FAIL, false, 0.0f, "(null)"},
        ValueRow{"colour", TONE, 0.25f, FF_FAIL, false, 0.0f, "(null)"},
        ValueRow{"uninitialised", UNKNOWN, 0.25f, FF_FAIL, false, 0.0f, "(null)"},
        ValueRow{"beyond the list", BEYOND, 0.25f, FF_FAIL, false, 0.0f, "(null)"},
        ValueRow{"far beyond the list", 0xFFFFFFFF, 0.25f, FF_FAIL, false, 0.0f, "(null)"}));

// The word carries the address of three normalised floats, which are scaled on the way in: 0.5 in
// a range of 0 to 10 is stored as 5. Reading gives the address of the module's own array, so the
// host sees the scaled values there.
TEST_F(QVFFGLPluginTest, FloatArrayTravelsByAddress) {
    float normalised[3] = {0.0f, 0.5f, 1.0f};
    ASSERT_EQ(set(CURVE, ffAddress(normalised)), FF_SUCCESS);
    EXPECT_EQ(app->curve[0], 0.0f);
    EXPECT_EQ(app->curve[1], 5.0f);
    EXPECT_EQ(app->curve[2], 10.0f);
    EXPECT_EQ(plugin.GetParameter(CURVE).address, static_cast<void*>(app->curve))
        << "the host reads the parameter's own storage";
    EXPECT_EQ(display(CURVE), "0.00");
    EXPECT_EQ(set(CURVE, ffAddress(nullptr)), FF_FAIL) << "a null array was accepted";
    // The refused call must leave the values of the earlier one untouched.
    EXPECT_EQ(app->curve[2], 10.0f);
}

// Goes through the adapter's states in order: before InitGL, while initialised, and after
// DeInitGL. The value is stored in all three; only the call to onParameterChanged depends on the
// state.
TEST_F(QVFFGLPluginTest, ModuleHearsOfChangesOnlyWhileGLIsInitialised) {
    ASSERT_EQ(set(LEVEL, ffFloat(0.5f)), FF_SUCCESS);
    // The middle of the range from -10 to 10, which also differs from the initial 5 and so proves
    // that the value was stored.
    EXPECT_EQ(app->level, 0.0f);
    EXPECT_EQ(app->changes, 0) << "a change before InitGL reached the module";

    // InitGL prints to standard output, so it is captured here both to check the text and to keep
    // it out of the test log.
    testing::internal::CaptureStdout();
    ASSERT_EQ(initGL(), FF_SUCCESS);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The fuckin input viewport is 1 2 30 40\nThe fuckin app viewport is 1 2 30 40\n");
    EXPECT_TRUE(plugin.glInitialised);
    ASSERT_EQ(set(TITLE, ffAddress("glass")), FF_SUCCESS);
    EXPECT_EQ(app->changes, 1);
    EXPECT_EQ(app->lastChanged, app->params.find("title"));

    ASSERT_EQ(plugin.DeInitGL(), FF_SUCCESS);
    ASSERT_EQ(set(ON, ffFloat(0.0f)), FF_SUCCESS);
    EXPECT_FALSE(app->on);
    EXPECT_EQ(app->changes, 1) << "a change after DeInitGL reached the module";
}

// Checks what a refused init leaves behind: the printed lines show how far InitGL got, and the
// flag and the tick count show that it stopped there.
TEST_F(QVFFGLPluginTest, FailedInitLeavesTheAdapterUninitialised) {
    app->initAnswer = false;
    testing::internal::CaptureStdout();
    EXPECT_EQ(initGL(), FF_FAIL);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "The fuckin input viewport is 1 2 30 40\nThe fuckin app viewport is 1 2 30 40\n")
        << "both viewport lines are printed before init";
    EXPECT_FALSE(plugin.glInitialised);
    EXPECT_EQ(plugin.lastTickCount, 0.0) << "the tick count was taken although init failed";
}

// Throws after a parameter has been registered, so construction fails when the base class already
// holds something that has to be released.
struct ThrowingApp : QVFFGLApp {
    ThrowingApp() {
        params.addFloat("made", nullptr, 0.0f, 1.0f);
        throw std::runtime_error("no module");
    }
    bool init() override { return true; }
};

// The exception must come out of create with its type intact, and the caller's pointer must still
// be null, so that no half-built plug-in can be used.
TEST(QVFFGLPluginFactory, ConstructorFailurePropagatesAndLeavesNothing) {
    CFreeFrameGLPlugin* instance = nullptr;
    EXPECT_THROW(QVFFGLPlugin::create<ThrowingApp>(&instance, 1, 1), std::runtime_error);
    EXPECT_EQ(instance, nullptr);
}

}  // namespace
