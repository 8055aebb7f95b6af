/*
 * Turns the plug-in's space-separated journal text into values and supplies the pictures the tests
 * compare against. The base fixture loads the module before a test and unloads it afterwards. In
 * between, a test makes instances, reads the journal through one of them and looks values up by
 * key. The derived fixture releases its own instance before the base unloads the library.
 */
#include "HostFixture.h"

#include <cstdlib>

namespace hosttest {

std::string journalField(const std::string& journal, const std::string& key) {
    const std::string needle = key + "=";
    size_t at = 0;
    while ((at = journal.find(needle, at)) != std::string::npos) {
        // A key counts only at the start of the text or after a space, so "connect" is not found
        // inside "disconnect=1".
        if (at == 0 || journal[at - 1] == ' ') {
            const size_t start = at + needle.size();
            return journal.substr(start, journal.find(' ', start) - start);
        }
        at += needle.size();
    }
    return "";
}

int journalCount(const std::string& journal, const std::string& key) {
    const std::string value = journalField(journal, key);
    // -1 means a missing or empty value, which keeps it apart from a recorded 0.
    return value.empty() ? -1 : std::atoi(value.c_str());
}

std::string lifecycleOf(const std::string& journal) {
    const size_t bar = journal.find(" | ");
    return bar == std::string::npos ? "" : journal.substr(bar + 3);
}

ffglhost::Image gradient(int width, int height) {
    ffglhost::Image image(width, height);
    // The casts keep the low eight bits, so colours repeat every 64 pixels: x = 64 gives red 0
    // again.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, {uint8_t(4 * x), uint8_t(4 * y), 200, 255});
    return image;
}

ffglhost::Image::Pixel tinted(ffglhost::Image::Pixel pixel, float tint) {
    const float scale = tint / 10.0f;
    return {pixel[0], uint8_t(pixel[1] * scale + 0.5f), uint8_t(pixel[2] * scale + 0.5f), pixel[3]};
}

void HostFixture::SetUp() {
    ASSERT_TRUE(library.load(TINT_TEST_PLUGIN)) << library.error();
}

void HostFixture::TearDown() {
    library.unload();
}

std::unique_ptr<ffglhost::PluginInstance> HostFixture::instantiate(int width, int height) {
    auto instance = std::make_unique<ffglhost::PluginInstance>(library);
    const FFGLViewportStruct viewport = {0, 0, FFUInt32(width), FFUInt32(height)};
    // EXPECT is used because ASSERT cannot return from a non-void function; a refused instance is
    // still returned, not null.
    EXPECT_TRUE(instance->instantiate(viewport)) << "the test plug-in refused to instantiate";
    return instance;
}

std::string HostFixture::journal(ffglhost::PluginInstance& instance) {
    const char* text = instance.getParameterDisplay(JOURNAL);
    return text != nullptr ? text : "";
}

std::string HostFixture::lifecycle() {
    auto reader = instantiate();
    return lifecycleOf(journal(*reader));
}

void InstanceFixture::SetUp() {
    HostFixture::SetUp();
    instance = instantiate();
}

void InstanceFixture::TearDown() {
    instance.reset();
    HostFixture::TearDown();
}

}  // namespace hosttest
