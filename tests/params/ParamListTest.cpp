/*
 * Exercises a list that holds its parameters by reference count and finds them by name. Adding is
 * expected to append to orderedParams, raise refCount and point the name entry at the newcomer,
 * while remove and release undo this and destroy a parameter once its last hold is gone. A
 * RecordingListener on the parameter shows when that happens, since the pointer itself may no
 * longer be used then. The by-name setters run from a table against one list holding six types.
 */
#include "params/ParamList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ParamFixtures.h"

using paramtest::RecordingListener;

namespace {

// Walks orderedParams rather than the name index, so a parameter held twice, or shadowed by a
// later one of the same name, still shows up at its place.
std::vector<std::string> namesOf(const QV::ParamList& list) {
    std::vector<std::string> names;
    for (const QV::Param* param : list.orderedParams)
        names.push_back(param->name);
    return names;
}

TEST(ParamList, AddEventMakesAnEventAtPositionZeroFoundCaseSensitively) {
    bool shake = false;
    QV::ParamList list;
    QV::Param* param = list.addEvent("shake", &shake);
    // Fatal on failure, because the next lines read through the pointer.
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->type, QV::PARAM_EVENT);
    // The event is bound to the caller's flag by address, so the flag has to live as long as the
    // parameter uses it.
    EXPECT_EQ(param->value, &shake);
    EXPECT_EQ(param->refCount, 1);
    ASSERT_EQ(list.orderedParams.size(), 1u);
    EXPECT_EQ(list.orderedParams[0], param);
    EXPECT_EQ(list.find("shake"), param);
    EXPECT_EQ(list.find("Shake"), nullptr) << "lookup ignored case";
    EXPECT_EQ(list.find(nullptr), nullptr);
    EXPECT_EQ(list.find(""), nullptr);
}

TEST(ParamList, AddFunctionsKeepOrderTypesAndTags) {
    float speed = 0, levels[2] = {}, rgba[4] = {};
    double gain = 0;
    bool enabled = false, fire = false;
    int count = 0, mode = 0;
    // addString takes no length, so the buffer must have room for the 255 characters setString may
    // store plus the terminator.
    char label[256] = {};
    const char* options[] = {"a", "b"};

    QV::ParamList list;
    // The two bounds come before the tag: this makes min -1, max 1 and tag 10.
    list.addFloat("speed", &speed, -1, 1, 10);
    list.addDouble("gain", &gain, 0, 2, 11);
    list.addFloatArray("levels", levels, 2, 0, 5, 12);
    list.addBool("enabled", &enabled);
    list.addEvent("fire", &fire);
    list.addInt("count", &count);
    list.addString("label", label);
    list.addSelection("mode", options, &mode, 2);
    list.addColor("tint", rgba);

    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"speed", "gain", "levels", "enabled", "fire",
                                                      "count", "label", "mode", "tint"}));
    // An array reports the same type as a single float; its count, checked further down, tells the
    // two apart.
    const QV::PARAM_TYPE types[] = {QV::PARAM_FLOAT,  QV::PARAM_DOUBLE, QV::PARAM_FLOAT,
                                    QV::PARAM_BOOL,   QV::PARAM_EVENT,  QV::PARAM_INT,
                                    QV::PARAM_STRING, QV::PARAM_SELECTION, QV::PARAM_COLOR};
    // Runs parallel to the order of adding; -1 is what a parameter keeps when it is added without
    // a tag.
    const int tags[] = {10, 11, 12, -1, -1, -1, -1, -1, -1};
    for (size_t i = 0; i < list.orderedParams.size(); ++i) {
        const QV::Param* param = list.orderedParams[i];
        EXPECT_EQ(param->type, types[i]) << param->name << " has the wrong type";
        EXPECT_EQ(param->tag, tags[i]) << param->name << " has the wrong tag";
        EXPECT_EQ(param->refCount, 1) << param->name;
        EXPECT_EQ(list.find(param->name.c_str()), param);
    }
    EXPECT_EQ(list.find("levels")->count, 2);
    EXPECT_EQ(list.find("gain")->max, 2.0);
    // Compares addresses: the parameter keeps the caller's option array, which therefore must
    // outlive it.
    EXPECT_EQ(list.find("mode")->options, options);
}

// Setters by name accept exactly one type each: an event is no bool, a selection no int.
struct ByNameCase {
    // Becomes part of the generated test name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* label;
    bool (*set)(QV::ParamList&, const char* name);
    const char* name;
    bool accepted;
    // Text as describe() writes it, or nullptr where the name finds no parameter and there is no
    // value to look at.
    const char* valueAfter;
};

// The wrappers give the setters one signature for the table and fix the value written. Each value
// differs from the zero start, so a write that should have been refused shows up as 0.5, true or
// 2.
bool setFloat(QV::ParamList& l, const char* n) { return l.setFloat(n, 0.5f); }
bool setDouble(QV::ParamList& l, const char* n) { return l.setDouble(n, 0.5); }
bool setBool(QV::ParamList& l, const char* n) { return l.setBool(n, true); }
bool setInt(QV::ParamList& l, const char* n) { return l.setInt(n, 2); }

const ByNameCase byNameCases[] = {
    {"FloatOnFloat", setFloat, "speed", true, "0.5"},
    {"FloatOnDouble", setFloat, "gain", false, "0"},
    {"DoubleOnDouble", setDouble, "gain", true, "0.5"},
    {"DoubleOnFloat", setDouble, "speed", false, "0"},
    {"BoolOnBool", setBool, "enabled", true, "true"},
    {"BoolOnEvent", setBool, "shake", false, "false"},
    {"IntOnInt", setInt, "count", true, "2"},
    {"IntOnSelection", setInt, "mode", false, "0"},
    {"FloatOnUnknownName", setFloat, "nothing", false, nullptr},
    {"BoolOnNullName", setBool, nullptr, false, nullptr},
};

class SetByName : public testing::TestWithParam<ByNameCase> {};

TEST_P(SetByName, AcceptsOnlyTheMatchingType) {
    const ByNameCase& c = GetParam();
    float speed = 0;
    double gain = 0;
    bool enabled = false, shake = false;
    int count = 0, mode = 0;
    RecordingListener listener;
    QV::ParamList list;
    list.addFloat("speed", &speed, 0, 1);
    list.addDouble("gain", &gain, 0, 1);
    list.addBool("enabled", &enabled);
    list.addEvent("shake", &shake);
    list.addInt("count", &count);
    list.addSelection("mode", paramtest::selectionOptions, &mode, 3);
    // Has to come after the adds, since a list passes a listener only to the parameters it holds
    // at that moment. Being on all six, it also counts a change that lands on the wrong parameter.
    list.addListener(&listener);

    EXPECT_EQ(c.set(list, c.name), c.accepted);
    EXPECT_EQ(listener.changes, c.accepted ? 1 : 0);
    // Rows with an unknown or null name have no parameter, and dereferencing what find returns
    // there would go through a null pointer.
    if (c.valueAfter) {
        EXPECT_EQ(paramtest::describe(*list.find(c.name)), c.valueAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySetter, SetByName, testing::ValuesIn(byNameCases),
                         [](const testing::TestParamInfo<ByNameCase>& info) {
                             return std::string(info.param.label);
                         });

TEST(ParamList, EventIsSetThroughItsOwnSetterOnly) {
    bool shake = false;
    QV::ParamList list;
    list.addEvent("shake", &shake);
    EXPECT_FALSE(list.setBool("shake", true));
    EXPECT_FALSE(shake);
    // The parameter's own setBool takes events as well as bools; only the list's lookup by name
    // insists on the exact type.
    list.find("shake")->setBool(true);
    EXPECT_TRUE(shake);
}

// The order list keeps both parameters while the name leads to the newest. Removing that one drops
// the entry without falling back to the older namesake, which stays held but can no longer be
// found by name.
TEST(ParamList, SecondParameterUnderANameShadowsTheFirst) {
    QV::ParamList list;
    QV::Param* first = list.addInt("x", nullptr);
    QV::Param* second = list.addInt("x", nullptr);
    EXPECT_EQ(list.orderedParams, (std::vector<QV::Param*>{first, second}));
    EXPECT_EQ(list.find("x"), second);

    EXPECT_TRUE(list.remove(second));
    EXPECT_EQ(list.orderedParams, (std::vector<QV::Param*>{first}));
    EXPECT_EQ(list.find("x"), nullptr) << "the name entry went with the parameter it named";
}

TEST(ParamList, RemovingTheShadowedParameterKeepsTheNewerOneFound) {
    QV::ParamList list;
    QV::Param* first = list.addInt("x", nullptr);
    QV::Param* second = list.addInt("x", nullptr);
    // The entry for "x" points at the second parameter by now, so removal must compare the pointer
    // and not just the name before erasing it.
    EXPECT_TRUE(list.remove(first));
    EXPECT_EQ(list.find("x"), second) << "a held parameter lost its name entry";
}

TEST(ParamList, RemovingAParameterItDoesNotHoldChangesNothing) {
    QV::ParamList list;
    QV::Param* held = list.addInt("x", nullptr);
    // Has the same name as the held parameter but was never added, so its refCount is 0 and must
    // not be counted down.
    QV::Param stranger;
    stranger.initInt("x", nullptr);
    EXPECT_FALSE(list.remove(&stranger));
    EXPECT_FALSE(list.remove(nullptr));
    EXPECT_EQ(list.find("x"), held) << "removing a stranger of the same name lost the held one";
    EXPECT_EQ(held->refCount, 1);
    EXPECT_EQ(stranger.refCount, 0);
}

TEST(ParamList, SharedParameterDiesWithItsLastHolder) {
    RecordingListener listener;
    // On the heap so that this list can be destroyed in mid-test while the second one lives on.
    auto first = std::make_unique<QV::ParamList>();
    QV::ParamList second;
    QV::Param* speed = first->addFloat("speed", nullptr, 0, 1);
    speed->addListener(&listener);
    second.addParams(*first);
    EXPECT_EQ(second.orderedParams, first->orderedParams);
    EXPECT_EQ(second.find("speed"), speed);
    EXPECT_EQ(speed->refCount, 2);

    first.reset();
    EXPECT_EQ(listener.destructions, 0) << "the parameter died while another list held it";
    EXPECT_EQ(speed->refCount, 1);
    // Writes through the parameter after its first list is gone, which works only if the second
    // list's hold kept it alive.
    speed->setFloat(0.5f, 0);
    EXPECT_EQ(second.find("speed")->getFloat(), 0.5f);

    second.release();
    EXPECT_EQ(listener.destructions, 1) << "the last holder did not destroy the parameter";
    EXPECT_TRUE(second.orderedParams.empty());
    EXPECT_EQ(second.find("speed"), nullptr);
}

TEST(ParamList, RemoveTakesASharedParameterOutOfThisListOnly) {
    RecordingListener listener;
    QV::ParamList first, second;
    QV::Param* speed = first.addFloat("speed", nullptr, 0, 1);
    speed->addListener(&listener);
    second.addParams(first);

    EXPECT_TRUE(second.remove(speed));
    EXPECT_TRUE(second.orderedParams.empty());
    EXPECT_EQ(speed->refCount, 1);
    EXPECT_EQ(listener.destructions, 0);
    EXPECT_EQ(first.find("speed"), speed);
    // The pointer is still valid here because the first list holds it; the refusal comes from this
    // list no longer having it.
    EXPECT_FALSE(second.remove(speed));

    EXPECT_TRUE(first.remove(speed));
    EXPECT_EQ(listener.destructions, 1) << "removing the last holder did not destroy it";
}

// The count goes 1, 2 with the second add, 1 after remove, 2 again, and release then drops both
// holds. Deleting once per entry instead of at zero would destroy the parameter twice.
TEST(ParamList, SamePointerHeldTwiceIsCountedTwiceAndDeletedOnce) {
    RecordingListener listener;
    QV::ParamList list;
    QV::Param* count = list.addInt("count", nullptr);
    count->addListener(&listener);
    list.addParam(count);
    list.addParam(nullptr);
    EXPECT_EQ(list.orderedParams, (std::vector<QV::Param*>{count, count}));
    EXPECT_EQ(count->refCount, 2);

    EXPECT_TRUE(list.remove(count));
    EXPECT_EQ(list.find("count"), count) << "the name entry went while the list still holds it";
    EXPECT_EQ(count->refCount, 1);
    list.addParam(count);
    list.release();
    EXPECT_EQ(listener.destructions, 1);
}

TEST(ParamList, AddingAListToItselfHoldsEachParameterTwice) {
    RecordingListener listener;
    QV::ParamList list;
    list.addInt("a", nullptr)->addListener(&listener);
    list.addInt("b", nullptr)->addListener(&listener);
    // Source and target are the same vector, which grows while it is copied. Only the two
    // parameters held at the start may be added again; a loop that followed the growing size would
    // not end.
    list.addParams(list);
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"a", "b", "a", "b"}));
    list.release();
    EXPECT_EQ(listener.destructions, 2);
}

TEST(ParamList, ReleasedListIsEmptyAndUsableAgain) {
    QV::ParamList list;
    list.release();
    EXPECT_TRUE(list.orderedParams.empty());
    list.addInt("a", nullptr);
    list.release();
    EXPECT_TRUE(list.orderedParams.empty());
    EXPECT_TRUE(list.nameIndex.empty());
    QV::Param* b = list.addBool("b", nullptr);
    EXPECT_EQ(list.orderedParams, (std::vector<QV::Param*>{b}));
    EXPECT_EQ(list.find("a"), nullptr);
}

TEST(ParamList, ListenersToldOfDeletionSeeTheListAlreadyEmpty) {
    QV::ParamList list;
    RecordingListener listener;
    std::vector<size_t> sizesSeen;
    listener.whenDestroyed = [&](QV::Param* p) {
        sizesSeen.push_back(list.orderedParams.size());
        EXPECT_EQ(list.find(p->name.c_str()), nullptr) << "find answered a parameter being deleted";
    };
    list.addInt("a", nullptr);
    list.addInt("b", nullptr);
    list.addListener(&listener);
    // Released by hand while the listener and sizesSeen still exist: both are declared after the
    // list and would be gone before its destructor ran.
    list.release();
    // One entry per parameter, both 0: the list has to empty itself before it deletes the first
    // one.
    EXPECT_EQ(sizesSeen, (std::vector<size_t>{0, 0}));
}

TEST(ParamList, DestructorDeletesItsParameters) {
    std::vector<std::string> journal;
    RecordingListener listener("l", &journal);
    {
        QV::ParamList list;
        list.addFloat("speed", nullptr, 0, 1);
        list.addString("label", nullptr);
        list.addListener(&listener);
    }
    // Written when the inner scope ends; the parameters go in the order they were added.
    EXPECT_EQ(journal, (std::vector<std::string>{"l: destroyed speed", "l: destroyed label"}));
}

TEST(ParamList, AddListenerReachesOnlyParametersHeldNow) {
    RecordingListener listener;
    QV::ParamList list;
    QV::Param* before = list.addFloat("before", nullptr, 0, 1);
    list.addListener(&listener);
    QV::Param* after = list.addFloat("after", nullptr, 0, 1);
    // Adding a listener is a one-time pass over the parameters held, not a setting that the list
    // remembers for later ones.
    EXPECT_EQ(before->listeners.size(), 1u);
    EXPECT_TRUE(after->listeners.empty()) << "a parameter added later got the listener";
    after->setFloat(1, 0);
    EXPECT_EQ(listener.changes, 0);
}

}  // namespace
