// The host library's three host profiles, each run end to end on the test plug-in: the order
// of the opening calls, defaults pushed or not, FF_SETTIME before every frame or not, padded or
// exact input textures, and events fired at their times.
#include <cstdlib>

#include "HostFixture.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/ParameterSchedule.h"

namespace hosttest {
namespace {

using ffglhost::HostSession;

// Name, type and default of each of the four announced parameters.
std::vector<FFUInt32> parameterQueries() {
    // One count query, then three queries for each parameter in number order: 1 + 4 × 3 = 13
    // codes.
    std::vector<FFUInt32> codes = {FF_GETNUMPARAMETERS};
    for (FFUInt32 number = 0; number < announcedParameters; ++number)
        codes.insert(codes.end(), {FF_GETPARAMETERNAME, FF_GETPARAMETERTYPE, FF_GETPARAMETERDEFAULT});
    return codes;
}

std::vector<FFUInt32> concat(std::vector<FFUInt32> a, const std::vector<FFUInt32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The trace holds codes without their inputs, so four capability questions appear as the same code
// four times.
const std::vector<FFUInt32> capabilityQueries = {FF_GETPLUGINCAPS, FF_GETPLUGINCAPS, FF_GETPLUGINCAPS,
                                                 FF_GETPLUGINCAPS};

struct ProfileRow {
    int profile;
    std::vector<FFUInt32> opening;
    int frameCalls;        // calls per frame: FF_SETTIME and FF_PROCESSOPENGL, or the latter only
    int changesAfterOpen;  // defaults pushed after InitGL reach onParameterChanged
    const char* storage;   // of a 48×40 input
};

std::ostream& operator<<(std::ostream& out, const ProfileRow& row) {
    return out << "host " << row.profile;
}

class HostProfile : public HostFixture, public ::testing::WithParamInterface<ProfileRow> {};

TEST_P(HostProfile, DrivesThePluginItsOwnWay) {
    const ProfileRow& row = GetParam();
    HostSession session(library, *ffglhost::hostProfile(row.profile), 30.0);
    ASSERT_TRUE(session.open());
    // The trace is compared before any instance exists, so it holds nothing but the opening calls,
    // and their order matters as much as their number.
    EXPECT_EQ(library.trace(), row.opening) << "opening calls of host " << row.profile;
    EXPECT_EQ(session.description().name, "Tint Test");
    // This stops the test on a wrong size, because the next line indexes the list with LABEL,
    // which is 3.
    ASSERT_EQ(session.description().parameters.size(), size_t(announcedParameters));
    EXPECT_EQ(session.description().parameters[LABEL].defaultText, "tint test");

    ffglhost::HostTexture input;
    ASSERT_TRUE(session.makeInputTexture(input, gradient(48, 40)));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(48, 40, false));
    ffglhost::PluginInstance instance(library);
    ASSERT_TRUE(session.instantiate(instance, {0, 0, 48, 40}));
    // Host 1 pushes its defaults once the instance is live, so three changes are recorded; the
    // other two rows expect 0.
    EXPECT_EQ(journalCount(journal(instance), "changed"), row.changesAfterOpen);

    // Instantiating and reading the journal also call the plug-in. Clearing here leaves just the
    // three frames to count: 6 calls for host 1 and 3 for hosts 2 and 3.
    library.clearTrace();
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(session.renderFrame(instance, {&input}, target));
    EXPECT_EQ(library.trace().size(), size_t(3 * row.frameCalls));
    EXPECT_EQ(library.trace().back(), FF_PROCESSOPENGL);
    // Reading the journal is a plug-in call too, so it comes after the trace checks.
    const std::string text = journal(instance);
    EXPECT_NEAR(std::atof(journalField(text, "interval").c_str()), 1000.0 / 30.0, 0.001) << text;
    // The field begins with the texture's name, which differs from run to run, so the sizes are
    // searched for within it.
    EXPECT_NE(journalField(text, "input0").find(row.storage), std::string::npos) << text;
    // The default tint 0.75 stands for -10 + 0.75 × 20 = 5, which halves green and blue. The far
    // corner (188, 156, 200) must therefore come out as (188, 78, 100), and it would show padding
    // if the picture's edge were sampled wrongly.
    EXPECT_EQ(target.read().pixel(47, 39), tinted(gradient(48, 40).pixel(47, 39), 5.0f));
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

// Host 1 pads 48×40 to the next powers of two, 64×64, while the others keep the exact size. Host 3
// differs from host 2 in the opening alone: it asks all its questions first and initialises last.
INSTANTIATE_TEST_SUITE_P(
    Hosts, HostProfile,
    ::testing::Values(
        ProfileRow{1, concat({FF_INITIALISE, FF_GETINFO, FF_GETEXTENDEDINFO}, parameterQueries()), 2, 3,
                   "48x40/64x64"},
        ProfileRow{2,
                   concat(concat({FF_INITIALISE, FF_GETINFO, FF_GETEXTENDEDINFO}, capabilityQueries),
                          parameterQueries()),
                   1, 0, "48x40/48x40"},
        ProfileRow{3,
                   concat(concat(concat({FF_GETINFO, FF_GETEXTENDEDINFO}, capabilityQueries),
                                 parameterQueries()),
                          {FF_INITIALISE}),
                   1, 0, "48x40/48x40"}));

using HostSessionTest = HostFixture;

TEST_F(HostSessionTest, EventsFireAtTheirTimesAndReleaseAFrameLater) {
    HostSession session(library, *ffglhost::hostProfile(2), 30.0);
    ASSERT_TRUE(session.open());
    ffglhost::HostTexture input;
    ASSERT_TRUE(session.makeInputTexture(input, gradient(16, 16)));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(16, 16, false));
    ffglhost::PluginInstance instance(library);
    ASSERT_TRUE(session.instantiate(instance, {0, 0, 16, 16}));
    ffglhost::ParameterSchedule schedule;
    // The press is due at 0.1 s and is held for one frame of 1/30 s, so the release falls due on
    // the very next frame.
    schedule.fireEventAt(0.1, FLASH, 1.0 / 30.0);
    std::vector<std::string> lastChange;
    for (int frame = 0; frame < 5; ++frame) {
        // The order matters: time moves first, then the changes due by that time are applied, then
        // the frame is drawn. Applying before advancing would make each change one frame late.
        session.advanceFrame();
        ASSERT_TRUE(schedule.applyUntil(instance, session.currentTime()));
        ASSERT_TRUE(session.processFrame(instance, {&input}, target));
        lastChange.push_back(journalField(journal(instance), "last"));
    }
    // Frames at 1/30, 2/30, 3/30 = 0.1 (pressed), 4/30 (released), 5/30.
    EXPECT_EQ(lastChange, (std::vector<std::string>{"-", "-", "flash=1", "flash=0", "flash=0"}));
    // Both the press and the release have been used up, so nothing is left to fire.
    EXPECT_TRUE(schedule.isEmpty());
}

}  // namespace
}  // namespace hosttest
