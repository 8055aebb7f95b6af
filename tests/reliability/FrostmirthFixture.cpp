/*
 * Gives each test a module, a 64 by 64 input texture and a target framebuffer, and takes them down
 * afterwards. Tests obtain an instance from instantiate and draw it through frame, which shake
 * also uses, so every drawn frame moves the virtual clock on.
 */
#include "FrostmirthFixture.h"

#include "extras/ModuleUnderTest.h"

#include "ffglhost/HostSession.h"
#include "ffglhost/VirtualClock.h"

namespace reliability {

ffglhost::Image testPicture(int width, int height) {
    ffglhost::Image picture(width, height);
    // Integer division keeps the top value below 255: at width 64 the last column gets 63 * 255 /
    // 64 = 251. Beyond 255 pixels a side, neighbours start to share values.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, {uint8_t(x * 255 / width), uint8_t(y * 255 / height), 160, 255});
    return picture;
}

std::string moduleUnderTest() {
    return testsupport::moduleUnderTest(FROSTMIRTH_MODULE);
}

bool FrostmirthFixture::load() {
    return library.load(modulePath) && library.identify();
}

void FrostmirthFixture::SetUp() {
    ffglhost::virtualclock::switchOn(ffglhost::virtualClockStart);
    ASSERT_TRUE(load()) << library.error();
    ASSERT_TRUE(input.create(testPicture(64, 64), false));
    ASSERT_TRUE(target.create(64, 64, false));
}

// GoogleTest calls this even when an assertion in SetUp failed, so some members may never have
// been created.
void FrostmirthFixture::TearDown() {
    library.unload();
    target.release();
    input.release();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ffglhost::virtualclock::switchOff();
}

std::unique_ptr<ffglhost::PluginInstance> FrostmirthFixture::instantiate(int width, int height) {
    auto instance = std::make_unique<ffglhost::PluginInstance>(library);
    target.bind();
    if (instance->instantiate({0, 0, FFUInt32(width), FFUInt32(height)})) return instance;
    ADD_FAILURE() << "Frostmirth refused an instance of " << width << "x" << height;
    return nullptr;
}

bool FrostmirthFixture::frame(ffglhost::PluginInstance& instance) {
    ffglhost::virtualclock::advance(secondsPerFrame);
    target.bind();
    return instance.processFrame({&input}, target.id());
}

bool FrostmirthFixture::shake(ffglhost::PluginInstance& instance) {
    const bool pressed = instance.setParameter(shakeParameter, 1.0f);
    const bool drawn = frame(instance);
    // The release stands first because && would skip it after a failed press or draw, leaving the
    // button down.
    return instance.setParameter(shakeParameter, 0.0f) && pressed && drawn;
}

}  // namespace reliability
