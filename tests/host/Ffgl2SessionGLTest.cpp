// The host library's FFGL 2 session on our FFGL 2 effect, in an OpenGL 4.1 core context: the
// order of an FFGL 2 host's calls, and the parameter events drained after every frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "HeadlessGLContext.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace hosttest {
namespace {

using Codes = std::vector<FFUInt32>;

// The effect's parameter numbers.
constexpr FFUInt32 strength = 1, steps = 4, flash = 5;

// The index of the first call with this code, or the trace's length if there was none. So a
// position equal to size() means that the code was not called.
size_t positionOf(const Codes& trace, FFUInt32 code) {
    return size_t(std::find(trace.begin(), trace.end(), code) - trace.begin());
}

class Ffgl2Session : public ::testing::Test {
protected:
    // The context comes first, so that an OpenGL context exists before any plug-in code runs. The
    // trace is cleared last to drop the calls identify made, and a test's trace then starts with
    // its own session.
    void SetUp() override {
        ASSERT_TRUE(context.create(0, 0, headless::GLProfile::Core)) << context.error();
        ASSERT_TRUE(library.load(FFGL2_EFFECT)) << library.error();
        ASSERT_TRUE(library.identify()) << library.error();
        ASSERT_EQ(library.generation(), ffglhost::Generation::Ffgl2);
        library.clearTrace();
    }

    // Members are destroyed in reverse order, so the library goes while the context still exists.
    // Keep the context declared first.
    headless::HeadlessGLContext context;
    ffglhost::PluginLibrary library;
};

TEST_F(Ffgl2Session, CallsInTheOrderOfAnFfgl2Host) {
    ffglhost::HostSession session(library, ffglhost::ffgl2HostProfile(), 30.0);
    ASSERT_TRUE(session.open());
    const Codes opening = library.trace();
    // The iterators two from the start and two from the end are valid from this size on, so a
    // shorter trace must end the test here.
    ASSERT_GE(opening.size(), 2u);
    EXPECT_EQ(Codes(opening.begin(), opening.begin() + 2), (Codes{FF_GETINFO, FF_INITIALISE_V2}));
    EXPECT_EQ(positionOf(opening, FF_INITIALISE), opening.size()) << "FF_INITIALISE is for FFGL 1.x hosts";
    EXPECT_LT(positionOf(opening, FF_GETNUMPARAMETERS), positionOf(opening, FF_GETPLUGINCAPS));
    EXPECT_LT(positionOf(opening, FF_GETPLUGINCAPS), positionOf(opening, FF_GETEXTENDEDINFO));
    EXPECT_EQ(Codes(opening.end() - 2, opening.end()), (Codes{FF_GETPLUGINSHORTNAME, FF_GET_THUMBNAIL}));
    EXPECT_EQ(session.description().thumbnailWidth, 4u);

    ffglhost::HostTexture input;
    ASSERT_TRUE(session.makeInputTexture(input, ffglhost::Image(16, 8)));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(16, 8, false));
    ffglhost::PluginInstance instance(library);
    // Cleared before each step, so that the exact comparison that follows sees the calls of that
    // step alone.
    library.clearTrace();
    ASSERT_TRUE(session.instantiate(instance, {0, 0, 16, 8}));
    EXPECT_EQ(library.trace(), (Codes{FF_INSTANTIATEGL, FF_SET_HOSTINFO, FF_SET_SAMPLERATE}));

    library.clearTrace();
    ASSERT_TRUE(session.renderFrame(instance, {&input}, target));
    EXPECT_EQ(library.trace(), (Codes{FF_SETTIME, FF_SET_BEATINFO, FF_PROCESSOPENGL, FF_GET_PARAMETER_EVENTS}))
        << "the time where announced, the beat, the frame, then the events pending (none)";
    // The message after << is evaluated on failure only, when the list has an entry; front() is
    // therefore not called on an empty list.
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

// Pressing the effect's event makes it report two changes: counted first, then fetched and
// cleared, so that the next frame has none.
TEST_F(Ffgl2Session, DrainsTheEventsAPluginReports) {
    ffglhost::HostSession session(library, ffglhost::ffgl2HostProfile(), 30.0);
    ASSERT_TRUE(session.open());
    ffglhost::HostTexture input;
    ASSERT_TRUE(session.makeInputTexture(input, ffglhost::Image(16, 8)));
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(16, 8, false));
    ffglhost::PluginInstance instance(library);
    ASSERT_TRUE(session.instantiate(instance, {0, 0, 16, 8}));
    // Set before the trace is cleared, so that the trace holds nothing but the calls of the frame
    // that reports the events.
    ASSERT_TRUE(instance.setParameter(flash, 1.0f));
    library.clearTrace();
    ASSERT_TRUE(session.renderFrame(instance, {&input}, target));
    // One call asks for the count and one fetches the events. With none pending the first is
    // enough, which is why the test above sees this code once in a frame.
    EXPECT_EQ(std::count(library.trace().begin(), library.trace().end(), FF_GET_PARAMETER_EVENTS), 2);
    // The order is checked too: the steps parameter with two flags joined in one event, then the
    // strength parameter with its new display name.
    const std::vector<FFGL2ParameterEvent> events = session.parameterEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].parameterNumber, steps);
    EXPECT_EQ(events[0].flags, FF_EVENT_FLAG_VISIBILITY | FF_EVENT_FLAG_VALUE);
    EXPECT_EQ(events[1].parameterNumber, strength);
    EXPECT_EQ(events[1].flags, FF_EVENT_FLAG_DISPLAY_NAME);
    std::string name;
    // The event tells that the name changed but not what it is now, so the new name is asked of
    // the instance.
    EXPECT_TRUE(instance.displayName(strength, name));
    EXPECT_EQ(name, "Wash strength");
    // The list describes the latest frame: it must be empty now, although nobody cleared it
    // between the two frames.
    ASSERT_TRUE(session.renderFrame(instance, {&input}, target));
    EXPECT_TRUE(session.parameterEvents().empty()) << "the events came twice";
}

}  // namespace
}  // namespace hosttest
