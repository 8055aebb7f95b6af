/*
 * Checks a single parameter from its init through setters, getters and notifications to its
 * destruction. A test binds it to a variable or lets it allocate its own storage, acts through a
 * setter, and then compares the variable, the getter's answer and the counts of a
 * RecordingListener. Tables cross the setters and getters with the parameter kinds, while single
 * tests cover indices, text length, listener removal and order. Listeners are declared before the
 * parameter so that they outlive it, because its destructor still calls them.
 */
#include "params/Param.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "ParamFixtures.h"
#include "params/ParamData.h"

using paramtest::Kind;
using paramtest::RecordingListener;
using paramtest::Variables;

namespace {

TEST(Param, FreshParameterIsUnknownAndIgnoresEverySetter) {
    RecordingListener listener;
    QV::Param param;
    EXPECT_EQ(param.name, "unknown");
    EXPECT_EQ(param.type, QV::PARAM_UNKNOWN);
    EXPECT_EQ(param.min, 0.0);
    EXPECT_EQ(param.max, 1.0);
    EXPECT_EQ(param.count, 1);
    EXPECT_EQ(param.tag, -1);
    EXPECT_EQ(param.refCount, 0);
    EXPECT_EQ(param.value, nullptr);
    EXPECT_EQ(param.data, nullptr);
    EXPECT_EQ(param.getData(), nullptr);

    param.addListener(&listener);
    // Four elements, as many as a colour reads, so that even a setter that wrongly went ahead
    // would read valid memory.
    float values[4] = {1, 2, 3, 4};
    param.setFloat(1, 0);
    param.setDouble(1, 0);
    param.setBool(true);
    param.setInt(1);
    param.setString("x");
    param.setColor(values);
    param.setFloatArray(values);
    param.setFloatArray01(values);
    EXPECT_EQ(param.getFloat(), 0.0f);
    EXPECT_EQ(param.getString(), nullptr);
    // With no storage behind the parameter, each setter has to check the type before it writes
    // anything.
    EXPECT_EQ(param.value, nullptr) << "a setter allocated or bound storage";
    EXPECT_EQ(listener.changes, 0) << "a setter on an uninitialised parameter notified";
}

// Every setter against every kind: it writes and notifies once exactly for the types it accepts,
// and touches neither the variables nor the listeners otherwise.
struct SetterCase {
    const char* name;
    // Takes no captures, so a lambda converts to a plain function pointer. The value it writes
    // must differ from the zeroed variables, or the test could not see the write.
    void (*apply)(QV::Param&);
    // Kinds rather than PARAM_TYPE values, because setFloatArray takes an array but refuses a
    // single float, although both are PARAM_FLOAT.
    std::set<Kind> accepts;
};

// A colour uses all four values, the three-element arrays only the first three. None is zero, so
// every element written differs from its start.
float someValues[4] = {0.25f, 0.5f, 0.75f, 1.0f};

const SetterCase setterCases[] = {
    {"setFloat", [](QV::Param& p) { p.setFloat(2.5f, 0); }, {Kind::Float, Kind::FloatArray}},
    {"setDouble", [](QV::Param& p) { p.setDouble(2.5, 0); }, {Kind::Double}},
    {"setBool", [](QV::Param& p) { p.setBool(true); }, {Kind::Bool, Kind::Event}},
    {"setInt", [](QV::Param& p) { p.setInt(2); }, {Kind::Selection, Kind::Int}},
    {"setString", [](QV::Param& p) { p.setString("text"); }, {Kind::String}},
    {"setColor4", [](QV::Param& p) { p.setColor(0.1f, 0.2f, 0.3f, 0.4f); }, {Kind::Color}},
    {"setColorArray", [](QV::Param& p) { p.setColor(someValues); }, {Kind::Color}},
    {"setFloatArray", [](QV::Param& p) { p.setFloatArray(someValues); }, {Kind::FloatArray}},
    {"setFloatArray01", [](QV::Param& p) { p.setFloatArray01(someValues); }, {Kind::FloatArray}},
};

class SetterTypeCheck : public testing::TestWithParam<std::tuple<Kind, SetterCase>> {};

// Ten kinds times nine setters give 90 cases. For example, setInt on a Bool is not in the accepted
// set, so the listener must count 0 changes and the variables must compare equal to the copy.
TEST_P(SetterTypeCheck, WritesAndNotifiesOnlyForAcceptedTypes) {
    const auto& [kind, setter] = GetParam();
    Variables variables;
    RecordingListener listener;
    QV::Param param;
    paramtest::initKind(param, kind, variables);
    param.addListener(&listener);
    // Copied after the init, so that only what the setter does can make a difference.
    const Variables before = variables;

    setter.apply(param);

    const bool accepted = setter.accepts.count(kind) > 0;
    EXPECT_EQ(listener.changes, accepted ? 1 : 0)
        << setter.name << " on " << paramtest::kindName(kind) << " notified a wrong number of times";
    // Compares the whole set of variables, not just the bound one, so a write that strays into a
    // neighbour's variable fails too.
    EXPECT_EQ(!(variables == before), accepted)
        << setter.name << " on " << paramtest::kindName(kind)
        << (accepted ? " did not write the variable" : " wrote a variable of another type");
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindAndSetter, SetterTypeCheck,
    testing::Combine(testing::ValuesIn(paramtest::allKinds()), testing::ValuesIn(setterCases)),
    [](const testing::TestParamInfo<SetterTypeCheck::ParamType>& info) {
        // Gives names such as Float_setInt; each pair occurs once, which keeps them unique as the
        // framework requires.
        return std::string(paramtest::kindName(std::get<0>(info.param))) + "_" +
               std::get<1>(info.param).name;
    });

// Getters answer only for their own types and give the neutral result for every other.
class GetterTypeCheck : public testing::TestWithParam<Kind> {};

TEST_P(GetterTypeCheck, AnswersOnlyForItsTypes) {
    const Kind kind = GetParam();
    // Each variable the getters could read, except the colour, gets a value other than zero, so an
    // answer for the wrong type cannot pass as the neutral result.
    Variables v;
    v.scalar = 1.5f;
    // getFloat without an index reads the first element of an array.
    v.array[0] = 1.5f;
    v.real = 2.5;
    v.flag = true;
    v.event = true;
    std::strcpy(v.text, "text");
    v.selected = 1;
    v.integer = 1;
    QV::Param param;
    paramtest::initKind(param, kind, v);

    const bool isFloat = kind == Kind::Float || kind == Kind::FloatArray;
    EXPECT_EQ(param.getFloat(), isFloat ? 1.5f : 0.0f);
    EXPECT_EQ(param.getDouble(), kind == Kind::Double ? 2.5 : 0.0);
    EXPECT_EQ(param.getBool(), kind == Kind::Bool || kind == Kind::Event);
    EXPECT_EQ(param.getInt(), (kind == Kind::Selection || kind == Kind::Int) ? 1 : 0);
    // Compares addresses: the getter hands out the owner's array itself, not a copy.
    EXPECT_EQ(param.getColor(), kind == Kind::Color ? v.rgba : nullptr);
    // A selection answers with the text of its current option: index 1 of first, second, third is
    // "second".
    const char* expectedText = kind == Kind::String      ? "text"
                               : kind == Kind::Selection ? "second"
                                                         : nullptr;
    if (expectedText) {
        EXPECT_STREQ(param.getString(), expectedText);
    } else {
        EXPECT_EQ(param.getString(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, GetterTypeCheck, testing::ValuesIn(paramtest::allKinds()),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return std::string(paramtest::kindName(info.param));
                         });

// With no variable, each init allocates zeroed storage of the size its type needs; the sanitizer
// build proves the size by writing the whole of it.
struct OwnStorageCase {
    const char* name;
    void (*init)(QV::Param&);
    // Writes the largest value the storage must hold, such as all three array elements or 255
    // characters and the terminator.
    void (*fill)(QV::Param&);
    // What describe() gives straight after the init, which is empty for a string and zero or false
    // for the rest.
    std::string startValue;
    std::string filledValue;
};

// Selections and colours are absent because they refuse to start without a variable. The 5 written
// to the float lies outside its bounds of -1 and 1 and is expected back unchanged, so setters do
// not clamp. For the array describe() shows only the first element, hence 0.25.
const OwnStorageCase ownStorageCases[] = {
    {"Float", [](QV::Param& p) { p.initFloat("f", nullptr, -1, 1); },
     [](QV::Param& p) { p.setFloat(5, 0); }, "0", "5"},
    {"FloatArray", [](QV::Param& p) { p.initFloatArray("a", nullptr, 3, 0, 10); },
     [](QV::Param& p) { p.setFloatArray(someValues); }, "0", "0.25"},
    {"Double", [](QV::Param& p) { p.initDouble("d", nullptr, 0, 1); },
     [](QV::Param& p) { p.setDouble(2.5, 0); }, "0", "2.5"},
    {"Bool", [](QV::Param& p) { p.initBool("b", nullptr); },
     [](QV::Param& p) { p.setBool(true); }, "false", "true"},
    {"Event", [](QV::Param& p) { p.initEvent("e", nullptr); },
     [](QV::Param& p) { p.setBool(true); }, "false", "true"},
    {"Int", [](QV::Param& p) { p.initInt("i", nullptr); },
     [](QV::Param& p) { p.setInt(-3); }, "0", "-3"},
    {"String", [](QV::Param& p) { p.initString("s", nullptr); },
     [](QV::Param& p) { p.setString(std::string(255, 'x').c_str()); }, "", std::string(255, 'x')},
};

class OwnStorage : public testing::TestWithParam<OwnStorageCase> {};

TEST_P(OwnStorage, IsAllocatedZeroedAndHoldsTheWholeValue) {
    const OwnStorageCase& c = GetParam();
    QV::Param param;
    c.init(param);
    // Fatal, because the following checks read through value, which would point at nothing.
    ASSERT_NE(param.ownedStorage, nullptr) << "no storage allocated without a variable";
    EXPECT_EQ(param.value, param.ownedStorage.get()) << "value does not point at the own storage";
    EXPECT_EQ(paramtest::describe(param), c.startValue) << "own storage does not start at zero";
    EXPECT_EQ(param.defaultValue, 0.0);
    c.fill(param);
    EXPECT_EQ(paramtest::describe(param), c.filledValue);
}

INSTANTIATE_TEST_SUITE_P(EveryStorageType, OwnStorage, testing::ValuesIn(ownStorageCases),
                         [](const testing::TestParamInfo<OwnStorageCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Param, InitWithVariablePointsAtItAndRemembersItsValue) {
    float speed = 0.25f;
    QV::Param param;
    param.initFloat("speed", &speed, -1, 1);
    EXPECT_EQ(param.value, &speed);
    EXPECT_EQ(param.ownedStorage, nullptr);
    // 0.25 is exact in float and in double, so the widened default can be compared without a
    // tolerance.
    EXPECT_EQ(param.defaultValue, 0.25);
    EXPECT_EQ(param.min, -1.0);
    EXPECT_EQ(param.max, 1.0);

    int selected = 2;
    QV::Param selection;
    selection.initSelection("mode", paramtest::selectionOptions, &selected, 3);
    EXPECT_EQ(selection.defaultValue, 2.0);
    // For a selection, count is the number of options.
    EXPECT_EQ(selection.count, 3);
    // 0 and 1 are simply the bounds of a fresh parameter, which this init leaves as they were.
    EXPECT_EQ(selection.min, 0.0) << "only float and double inits set bounds";
    EXPECT_EQ(selection.max, 1.0);

    float values[3] = {4, 5, 6};
    QV::Param array;
    array.initFloatArray("array", values, 3, 0, 10);
    EXPECT_EQ(array.value, values);
    EXPECT_EQ(array.defaultValue, 0.0) << "a float array's default is 0 whatever it holds";
}

TEST(Param, EventInitLeavesTheFlagAndSetBoolNotifiesEachListenerOnce) {
    // Starts as true so that an init which cleared the flag would be noticed.
    bool shake = true;
    RecordingListener first, second;
    QV::Param param;
    param.initEvent("shake", &shake);
    EXPECT_TRUE(shake) << "init wrote the owner's flag";
    shake = false;

    param.addListener(&first);
    param.addListener(&second);
    bool seenByListener = false;
    // Reads the value during the call, which proves that the store comes before the notification.
    first.whenChanged = [&](QV::Param* p) { seenByListener = p->getBool(); };
    param.setBool(true);
    EXPECT_TRUE(shake);
    EXPECT_TRUE(seenByListener) << "the listener was told before the value was stored";
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 1);
}

TEST(Param, FloatIndexOutsideItsElementsIsIgnored) {
    float speed = 0.5f;
    float values[3] = {};
    RecordingListener listener;
    QV::Param plain, array;
    plain.initFloat("speed", &speed, 0, 1);
    array.initFloatArray("values", values, 3, 0, 1);
    plain.addListener(&listener);
    array.addListener(&listener);

    // A plain float has the single index 0, so both 1 and -1 lie outside; for the three-element
    // array 3 is the first index past the end.
    plain.setFloat(9, 1);
    plain.setFloat(9, -1);
    array.setFloat(9, 3);
    EXPECT_EQ(speed, 0.5f);
    EXPECT_EQ(listener.changes, 0);

    // The last valid index. The value 9 is above the maximum of 1 and is stored as given, and the
    // shared listener counts this as its first change.
    array.setFloat(9, 2);
    EXPECT_EQ(values[2], 9.0f);
    EXPECT_EQ(listener.changes, 1);

    double gain = 0;
    QV::Param real;
    real.initDouble("gain", &gain, 0, 1);
    real.setDouble(1, 1);
    EXPECT_EQ(gain, 0.0) << "a single double took index 1";
}

TEST(Param, FloatArray01MapsOntoTheBoundsAndNotifiesOnce) {
    RecordingListener listener;
    QV::Param array;
    array.initFloatArray("levels", nullptr, 3, 0, 10);
    array.addListener(&listener);
    float normalized[3] = {0.0f, 0.5f, 1.0f};
    // Input from 0 to 1 is spread over the bounds: with 0 and 10, the middle value 0.5 is stored
    // as 5.
    array.setFloatArray01(normalized);
    // Reads the storage directly, since getFloat() would show only the first element.
    const float* stored = static_cast<float*>(array.value);
    EXPECT_EQ(stored[0], 0.0f);
    EXPECT_EQ(stored[1], 5.0f);
    EXPECT_EQ(stored[2], 10.0f);
    EXPECT_EQ(listener.changes, 1) << "one notification for the whole array";

    array.setFloatArray(nullptr);
    array.setFloatArray01(nullptr);
    EXPECT_EQ(listener.changes, 1) << "a null array was taken";
}

// Selections and colours have no storage of their own to fall back on, and an array of zero
// elements has nothing to store. Such an init leaves the type unknown, so later setters find no
// type they accept and do not write through the null value.
TEST(Param, MissingVariablesAndEmptyArraysAreRefused) {
    QV::Param selection, color, array;
    selection.initSelection("mode", paramtest::selectionOptions, nullptr, 3);
    color.initColor("tint", nullptr);
    array.initFloatArray("levels", nullptr, 0, 0, 1);
    for (QV::Param* p : {&selection, &color, &array}) {
        EXPECT_EQ(p->type, QV::PARAM_UNKNOWN) << p->name << " was initialised without storage";
        EXPECT_EQ(p->value, nullptr) << p->name;
        p->setInt(1);
        p->setColor(1, 1, 1, 1);
        p->setFloat(1, 0);
    }
    // The name is taken over even when the init is refused, so a failed parameter can still be
    // identified.
    EXPECT_EQ(selection.name, "mode");
    EXPECT_EQ(color.name, "tint");
    EXPECT_EQ(array.name, "levels");
}

// setString keeps at most 255 characters; the caller's buffer is exactly 256 bytes, followed
// by guard bytes that must stay untouched.
class SetStringLength : public testing::TestWithParam<size_t> {};

TEST_P(SetStringLength, CutsTo255AndNeverWritesPastTheBuffer) {
    const size_t length = GetParam();
    // Char arrays have no padding between them, so the first byte written past the buffer lands in
    // guard.
    struct {
        char buffer[256];
        char guard[16];
    } owner;
    // Fills the buffer without any terminator, so the strlen below is right only if setString
    // writes one itself, even for the empty text.
    std::memset(&owner, '#', sizeof(owner));
    QV::Param param;
    param.initString("label", owner.buffer);
    const std::string text(length, 'a');
    param.setString(text.c_str());
    // 254 and 255 characters are kept whole, while 256 is the first length to lose one.
    EXPECT_EQ(std::strlen(owner.buffer), std::min<size_t>(length, 255));
    for (char g : owner.guard)
        ASSERT_EQ(g, '#') << "setString wrote past the 256-byte buffer";

    // The same limit must hold for storage the parameter allocated itself.
    QV::Param own;
    own.initString("own", nullptr);
    own.setString(text.c_str());
    EXPECT_EQ(std::strlen(own.getString()), std::min<size_t>(length, 255));
}

INSTANTIATE_TEST_SUITE_P(AroundTheLimit, SetStringLength, testing::Values(0, 1, 254, 255, 256, 300, 5000));

TEST(Param, NullTextIsTheEmptyTextAndOwnTextCanBeSetAgain) {
    RecordingListener listener;
    QV::Param param;
    param.initString("label", nullptr);
    // Set before the listener is attached, so it is not part of the count below.
    param.setString("before");
    param.addListener(&listener);
    // Null counts as a real change to the empty text: it is stored and notified, not ignored.
    param.setString(nullptr);
    EXPECT_STREQ(param.getString(), "");
    EXPECT_EQ(listener.changes, 1);

    param.setString("same text");
    // Source and destination are the same memory here, so setString must not clear or free its
    // storage before it has copied the text.
    param.setString(param.getString());
    EXPECT_STREQ(param.getString(), "same text");
}

TEST(Param, SelectionNamesOnlyIndicesWithinItsOptions) {
    int selected = 1;
    QV::Param param;
    // Declares two options although the array has three. Index 2 would reach a real string, so the
    // null answer below shows that the declared count decides, not the array.
    param.initSelection("mode", paramtest::selectionOptions, &selected, 2);
    EXPECT_STREQ(param.getString(), "second");
    // setInt stores any index; the range is checked only when the text is asked for.
    param.setInt(5);
    EXPECT_EQ(selected, 5) << "the index is not checked against the options";
    EXPECT_EQ(param.getString(), nullptr);
    param.setInt(-1);
    EXPECT_EQ(param.getString(), nullptr);
    param.setInt(2);
    EXPECT_EQ(param.getString(), nullptr) << "index 2 lies past the two options counted";

    QV::Param noOptions;
    selected = 0;
    // Index 0 is within the count, but without an option array there is no text to give.
    noOptions.initSelection("bare", nullptr, &selected, 2);
    EXPECT_EQ(noOptions.getString(), nullptr);
}

struct TypeNameCase {
    QV::PARAM_TYPE type;
    const char* name;
};

// Each pair must hold in both directions. A colour goes by the name UNKNOWN, so that string leads
// to PARAM_COLOR, while PARAM_UNKNOWN itself has no name.
const TypeNameCase typeNameCases[] = {
    {QV::PARAM_FLOAT, "FLOAT"},         {QV::PARAM_DOUBLE, "DOUBLE"}, {QV::PARAM_BOOL, "BOOL"},
    {QV::PARAM_STRING, "STRING"},       {QV::PARAM_EVENT, "EVENT"},   {QV::PARAM_SELECTION, "SELECTION"},
    {QV::PARAM_INT, "INT"},             {QV::PARAM_COLOR, "UNKNOWN"},
};

class TypeNames : public testing::TestWithParam<TypeNameCase> {};

TEST_P(TypeNames, NameAndTypeMapOntoEachOther) {
    const TypeNameCase& c = GetParam();
    EXPECT_STREQ(QV::Param::getTypeName(c.type), c.name);
    EXPECT_EQ(QV::Param::getTypeFromString(c.name), c.type);
    std::string lower = c.name;
    for (char& ch : lower)
        ch = static_cast<char>(std::tolower(ch));
    // A string that matches no name gives PARAM_UNKNOWN, and so does "unknown" in lower case.
    EXPECT_EQ(QV::Param::getTypeFromString(lower.c_str()), QV::PARAM_UNKNOWN)
        << "type names are compared case-sensitively";
}

INSTANTIATE_TEST_SUITE_P(EveryNamedType, TypeNames, testing::ValuesIn(typeNameCases),
                         [](const testing::TestParamInfo<TypeNameCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Param, UnnamedTypesAndUnknownNames) {
    EXPECT_EQ(QV::Param::getTypeName(QV::PARAM_UNKNOWN), nullptr);
    // A value that belongs to no listed type gets null, just as the unknown type does.
    EXPECT_EQ(QV::Param::getTypeName(static_cast<QV::PARAM_TYPE>(42)), nullptr);
    EXPECT_EQ(QV::Param::getTypeFromString(nullptr), QV::PARAM_UNKNOWN);
    EXPECT_EQ(QV::Param::getTypeFromString(""), QV::PARAM_UNKNOWN);
    EXPECT_EQ(QV::Param::getTypeFromString("COLOR"), QV::PARAM_UNKNOWN);
    // The trailing blank is part of the comparison, as nothing is trimmed.
    EXPECT_EQ(QV::Param::getTypeFromString("FLOAT "), QV::PARAM_UNKNOWN);
}

TEST(Param, IsNameIsExactAndCaseSensitive) {
    QV::Param param;
    param.initBool("shake", nullptr);
    EXPECT_TRUE(param.isName("shake"));
    EXPECT_FALSE(param.isName("Shake"));
    // A shorter beginning of the name is no match.
    EXPECT_FALSE(param.isName("shak"));
    EXPECT_FALSE(param.isName(nullptr));
}

TEST(Param, ListenersAreKeptOnceAndRemovedByFirstOccurrence) {
    std::vector<std::string> journal;
    RecordingListener a("a", &journal), b("b", &journal);
    QV::Param param;
    param.initInt("count", nullptr);
    EXPECT_TRUE(param.addListener(&a));
    EXPECT_FALSE(param.addListener(&a)) << "a listener was added twice";
    EXPECT_TRUE(param.addListener(&b));
    EXPECT_FALSE(param.addListener(nullptr));
    param.setInt(1);
    // Listeners are told in the order they were added, and the refused second add of a causes no
    // second call.
    EXPECT_EQ(journal, (std::vector<std::string>{"a: changed count", "b: changed count"}));

    EXPECT_TRUE(param.removeListener(&a));
    EXPECT_FALSE(param.removeListener(&a));
    // Calling this directly notifies without a setter: b reaches 2 with the earlier setInt, while
    // a stays at 1.
    param.valueChanged(12345);
    EXPECT_EQ(a.changes, 1) << "a removed listener was told";
    EXPECT_EQ(b.changes, 2);

    param.clearListeners();
    param.setInt(2);
    EXPECT_EQ(b.changes, 2) << "clearListeners left a listener behind";
    // Clearing only forgets the listeners; the parameter is still alive, so they must not hear of
    // a destruction.
    EXPECT_EQ(b.destructions, 0) << "clearListeners called a listener";
}

TEST(Param, ListenerThatRemovesItselfDoesNotHideTheNextOne) {
    RecordingListener leaving, staying;
    QV::Param param;
    param.initInt("count", nullptr);
    param.addListener(&leaving);
    param.addListener(&staying);
    // Changes the listener list while it is being walked. If the first entry is erased, the second
    // moves to index 0, and a plain loop going on to index 1 would miss it.
    leaving.whenChanged = [&](QV::Param* p) { p->removeListener(&leaving); };
    param.setInt(1);
    EXPECT_EQ(leaving.changes, 1);
    EXPECT_EQ(staying.changes, 1) << "the listener after a self-removing one was skipped";
    param.setInt(2);
    EXPECT_EQ(leaving.changes, 1);
    EXPECT_EQ(staying.changes, 2);
}

TEST(Param, DestructorTellsListenersInOrderWhileStillIntact) {
    std::vector<std::string> journal;
    RecordingListener first("first", &journal), second("second", &journal);
    float seenValue = 0;
    // Reads the value from within the destructor's call, so the own storage must still exist when
    // listeners are told.
    second.whenDestroyed = [&](QV::Param* p) { seenValue = p->getFloat(); };

    auto param = std::make_unique<QV::Param>();
    param->initFloat("speed", nullptr, 0, 10);
    param->setFloat(7, 0);
    param->addListener(&first);
    param->addListener(&second);
    // The first listener leaves while told; the second must still hear of it.
    first.whenDestroyed = [&](QV::Param* p) { p->removeListener(&first); };
    // Runs the destructor at a chosen point, while the listeners and the journal are there to be
    // checked.
    param.reset();

    EXPECT_EQ(journal, (std::vector<std::string>{"first: destroyed speed", "second: destroyed speed"}));
    EXPECT_EQ(seenValue, 7.0f) << "the own storage was gone before the listener was told";
}

TEST(Param, DataIsHandedOutNotOwned) {
    QV::ParamData data;
    {
        QV::Param param;
        // Points at an object on the stack, so a parameter that deleted its data would free memory
        // that was never on the heap.
        param.data = &data;
        EXPECT_EQ(param.getData(), &data);
    }
    // The caller owns the element createXML returns, hence the unique_ptr.
    std::unique_ptr<TiXmlElement> element(data.createXML());
    EXPECT_STREQ(element->Value(), "EmptyValueData") << "the data did not survive its parameter";
}

}  // namespace
