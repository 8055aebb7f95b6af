// The host adapter as a host sees it: frame intervals on the virtual clock, the input wrappers,
// the picture in the host's framebuffer, resizing, and the host's texture outliving the
// instance.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "HostFixture.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/VirtualClock.h"

namespace hosttest {
namespace {

using ffglhost::HostFramebuffer;
using ffglhost::HostTexture;
using ffglhost::Image;

namespace clock = ffglhost::virtualclock;

// Adds a virtual clock, a 64 × 64 target and a matching input to the live instance, so a test
// decides how much time passes between frames and can compare pixels one to one.
class QVFFGLPluginTest : public InstanceFixture {
protected:
    void SetUp() override {
        // The clock starts before the module is loaded and the instance is made, because the first
        // frame's interval is measured from InitGL and both ends must come from the same clock.
        clock::switchOn(ffglhost::virtualClockStart);
        InstanceFixture::SetUp();
        ASSERT_TRUE(target.create(64, 64, false));
        ASSERT_TRUE(input.create(gradient(64, 64), false));
    }
    void TearDown() override {
        // The instance goes first, while the virtual clock is still running; the clock is switched
        // off last.
        InstanceFixture::TearDown();
        clock::switchOff();
    }
    bool frame(const std::vector<const HostTexture*>& inputs) {
        target.bind();
        return instance->processFrame(inputs, target.id());
    }
    // A missing field reads as 0.0, because atof finds no number in an empty text.
    double interval() { return std::atof(journalField(journal(*instance), "interval").c_str()); }

    HostFramebuffer target;
    HostTexture input;
};

// The module reads the host's virtual wall clock: its intervals are the clock's steps, not the
// (much shorter) real time between the frames.
TEST_F(QVFFGLPluginTest, ModuleMeasuresFrameIntervalsOnTheHostsVirtualWallClock) {
    // Milliseconds of a wall clock near 1.7e12 are exact to about 0.0002.
    constexpr double tickPrecision = 0.001;
    // No frame has been drawn yet, so these 0.25 s count from the instance's creation in SetUp.
    clock::advance(0.25);
    ASSERT_TRUE(frame({&input}));
    EXPECT_NEAR(interval(), 250.0, tickPrecision) << "the first frame measures from InitGL";
    clock::advance(1.0 / 30.0);
    ASSERT_TRUE(frame({&input}));
    EXPECT_NEAR(interval(), 1000.0 / 30.0, tickPrecision);
    // Lands exactly on the limit, which still counts as a valid interval; the next step, 1000.5
    // ms, is just beyond it and is replaced by 30.
    clock::advance(1.0);
    ASSERT_TRUE(frame({&input}));
    EXPECT_EQ(interval(), 1000.0) << "exactly 1000 ms is kept";
    clock::advance(1.0005);
    ASSERT_TRUE(frame({&input}));
    EXPECT_EQ(interval(), 30.0) << "more than 1000 ms counts as 30";
    // The limit applies upwards only, so a step back of half a second comes through as -500.
    clock::advance(-0.5);
    ASSERT_TRUE(frame({&input}));
    EXPECT_NEAR(interval(), -500.0, tickPrecision) << "a clock set back gives a negative interval";
}

// A frame with no inputs is refused while input 0 has never been supplied, but once it has been,
// its wrapper stays in place for later frames.
TEST_F(QVFFGLPluginTest, FrameWithoutTheInputFailsUntilTheInputWasSuppliedOnce) {
    EXPECT_FALSE(frame({})) << "the first frame has no input 0";
    std::string text = journal(*instance);
    EXPECT_EQ(journalCount(text, "update"), 1) << "update runs before the presence check";
    EXPECT_EQ(journalCount(text, "draw"), 0) << text;
    EXPECT_EQ(journalField(text, "interval").empty(), false);

    ASSERT_TRUE(frame({&input}));
    // Clearing removes the picture of the previous frame, so the pixel check below can pass only
    // if the frame without inputs really drew.
    target.clear(0, 0, 0, 0);
    EXPECT_TRUE(frame({})) << "a later frame without inputs draws with the last wrapper";
    text = journal(*instance);
    // Of the three frames the first was refused before drawing, which leaves two draws.
    EXPECT_EQ(journalCount(text, "draw"), 2) << text;
    // Pixel (10, 20) is (40, 80, 200) in the input; at the default tint of 5 it becomes (40, 40,
    // 100).
    EXPECT_EQ(target.read().pixel(10, 20), tinted(gradient(64, 64).pixel(10, 20), 5.0f))
        << "the frame without inputs did not draw the last input";
    EXPECT_EQ(journalCount(text, "afterDraw"), 0) << "afterDraw is never called";
    EXPECT_EQ(journalCount(text, "identity"), 1) << "draw did not start with identity matrices";
}

TEST_F(QVFFGLPluginTest, WrapperOfAPaddedTextureUsesThePictureFractionOfTheStorage) {
    HostTexture padded;
    ASSERT_TRUE(padded.create(gradient(640, 480), true));
    ASSERT_TRUE(frame({&padded}));
    const std::string text = journal(*instance);
    EXPECT_EQ(journalField(text, "input0"), std::to_string(padded.name()) + ":640x480/1024x512") << text;
    // The fractions are picture size over storage size: 640 / 1024 = 0.6250 and 480 / 512 =
    // 0.9375.
    EXPECT_EQ(journalField(text, "max0"), "0.6250,0.9375") << text;
}

TEST_F(QVFFGLPluginTest, ResizeStoresTheViewportAndTellsTheModule) {
    const FFGLViewportStruct viewport = {0, 0, 800, 600};
    // The capture covers the resize alone, since making an instance may print its viewport.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(instance->resize(viewport));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "resize prints nothing";
    const std::string text = journal(*instance);
    EXPECT_EQ(journalField(text, "viewport"), "0,0,800,600") << text;
    EXPECT_EQ(journalField(text, "size"), "800x600") << text;
    EXPECT_EQ(journalCount(text, "resize"), 1) << text;
}

TEST_F(QVFFGLPluginTest, HostTextureOutlivesTheInstanceThatWrappedIt) {
    // The same texture name is handed over twice before the teardown, and neither may end in its
    // deletion.
    ASSERT_TRUE(frame({&input}));
    ASSERT_TRUE(frame({&input}));
    ASSERT_TRUE(instance->deinstantiate());
    // If the name is gone there is nothing to read back, so the test stops here.
    ASSERT_TRUE(glIsTexture(input.name())) << "de-instantiating deleted the host's texture";
    std::vector<uint8_t> pixels(64 * 64 * 4);
    glBindTexture(GL_TEXTURE_2D, input.name());
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(pixels, gradient(64, 64).rgba) << "the host's texture lost its pixels";
}

// Frame records as careless hosts send them.
struct RecordRow {
    const char* name;
    // Sent as it stands and independent of the array, so a row can claim one input and supply no
    // array.
    FFUInt32 count;
    bool withArray;
    std::vector<bool> entries;  // false: a null entry
    bool answer;
    // How many inputs the journal must report as wrapped, which can be above 0 even when the frame
    // is refused.
    int wrapped;
};

std::ostream& operator<<(std::ostream& out, const RecordRow& row) {
    return out << row.name;
}

class FrameRecord : public QVFFGLPluginTest, public ::testing::WithParamInterface<RecordRow> {};

TEST_P(FrameRecord, WrapsOnlyWhatIsThereAndOnlyThreeSlots) {
    const RecordRow& row = GetParam();
    FFGLTextureStruct texture = input.record();
    // Present entries all point to the one record above; it and this vector must stay alive until
    // processFrame has returned.
    std::vector<FFGLTextureStruct*> entries;
    for (bool present : row.entries) entries.push_back(present ? &texture : nullptr);
    ProcessOpenGLStruct record;
    // Zeroes the whole record first, so that no field reaches the plug-in with an undefined value.
    std::memset(&record, 0, sizeof record);
    record.numInputTextures = row.count;
    record.inputTextures = row.withArray ? entries.data() : nullptr;
    record.HostFBO = target.id();
    target.bind();
    EXPECT_EQ(instance->processFrame(record), row.answer);
    const std::string text = journal(*instance);
    EXPECT_EQ(journalCount(text, "inputs"), row.wrapped) << text;
    // With five inputs, the two beyond the third slot must not overwrite the viewport, so its
    // values serve as a sentinel.
    EXPECT_EQ(journalField(text, "viewport"), "0,0,64,64") << "a wrapper was written past the slots";
}

// The last row separates wrapping from acceptance: the second entry is wrapped, so the count is 1,
// yet the frame fails because input 0 is missing.
INSTANTIATE_TEST_SUITE_P(
    CarelessHosts, FrameRecord,
    ::testing::Values(
        RecordRow{"one input", 1, true, {true}, true, 1},
        RecordRow{"five inputs fill three slots", 5, true, {true, true, true, true, true}, true, 3},
        RecordRow{"a count without an array", 1, false, {}, false, 0},
        RecordRow{"a null entry", 1, true, {false}, false, 0},
        RecordRow{"a null first entry before a real one", 2, true, {false, true}, false, 1}));

// The picture in the host's framebuffer, for both kinds of framebuffer and of input storage.
struct PictureRow {
    const char* name;
    bool windowSystem;
    bool padded;
};

std::ostream& operator<<(std::ostream& out, const PictureRow& row) {
    return out << row.name;
}

// Builds on the plain fixture and makes its own instance, because the viewport has to match the 48
// × 40 picture.
class Picture : public HostFixture, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(Picture, IsTheInputTintedOverTheViewport) {
    const PictureRow& row = GetParam();
    const Image picture = gradient(48, 40);
    HostTexture texture;
    ASSERT_TRUE(texture.create(picture, row.padded));
    HostFramebuffer framebuffer;
    ASSERT_TRUE(framebuffer.create(48, 40, row.windowSystem));
    auto instance = instantiate(48, 40);
    ASSERT_TRUE(instance->setParameter(TINT, 0.6f));  // tint -10 + 0.6 × 20 = 2
    for (bool flip : {false, true}) {
        ASSERT_TRUE(instance->setParameter(FLIP, flip ? 1.0f : 0.0f));
        // Clears between the two passes, so the unflipped picture cannot stand in for a flipped
        // one that was not drawn.
        framebuffer.clear(0, 0, 0, 0);
        ASSERT_TRUE(instance->processFrame({&texture}, framebuffer.id()));
        const Image out = framebuffer.read();
        // Counting gives one message per pass in place of up to 48 × 40 = 1920 separate failures.
        int wrong = 0;
        // When flipped, output row y must show input row 39 - y, so row 0 is compared with row 39.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 48; ++x)
                if (out.pixel(x, y) != tinted(picture.pixel(x, flip ? 39 - y : y), 2.0f)) ++wrong;
        EXPECT_EQ(wrong, 0) << wrong << " pixels differ from the tinted input" << (flip ? " (flipped)" : "");
    }
}

// Test names may not contain the spaces and commas of the row names, so the function at the end
// builds names such as "ObjectExact" from the two flags. The four combinations keep them unique.
INSTANTIATE_TEST_SUITE_P(
    HostFramebuffers, Picture,
    ::testing::Values(PictureRow{"framebuffer object, exact texture", false, false},
                      PictureRow{"framebuffer object, padded texture", false, true},
                      PictureRow{"window framebuffer, exact texture", true, false},
                      PictureRow{"window framebuffer, padded texture", true, true}),
    [](const auto& info) { return std::string(info.param.windowSystem ? "Window" : "Object") +
                                  (info.param.padded ? "Padded" : "Exact"); });

}  // namespace
}  // namespace hosttest
