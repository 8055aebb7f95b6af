#pragma once
// A module of the effect loaded fresh for every test through the host library, on the shared
// headless context, with a host input texture, a host framebuffer and the virtual wall clock, so that a
// shake runs the same way on every machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/Image.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace reliability {

// The parameter "shake".
constexpr FFUInt32 shakeParameter = 0;
constexpr double secondsPerFrame = 1.0 / 30.0;

// A picture whose every pixel differs: red and green count across and up, blue is fixed.
ffglhost::Image testPicture(int width, int height);

// The module under test: Frostmirth.so, or the one FROSTMIRTH_MODULE names in the environment
// (the suite's second run takes FrostmirthFFGL2.so in a core context so).
std::string moduleUnderTest();

class FrostmirthFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The module this fixture loads; tests of a module copy set it before SetUp.
    std::string modulePath = moduleUnderTest();
    // Loads modulePath and learns which generation of the interface it speaks.
    bool load();

    // A live instance with a `width` × `height` viewport, or null (the test fails) when the
    // plug-in refuses it.
    std::unique_ptr<ffglhost::PluginInstance> instantiate(int width = 64, int height = 64);
    // One frame interval later, one frame of `instance` with the input into the target.
    bool frame(ffglhost::PluginInstance& instance);
    // The host's shake button: pressed, one frame, released.
    bool shake(ffglhost::PluginInstance& instance);

    ffglhost::PluginLibrary library;
    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer target;
};

}  // namespace reliability
