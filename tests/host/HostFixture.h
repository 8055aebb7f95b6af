#pragma once
// The test plug-in (tests/host/plugin) loaded fresh for every test through the host library,
// on the shared headless context, with helpers to read what its module recorded.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/Image.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace hosttest {

// The test plug-in's parameter numbers.
enum : FFUInt32 { TINT = 0, FLIP = 1, FLASH = 2, LABEL = 3, JOURNAL = 4 };
// Parameters announced to the host (the journal is an int, which is not).
constexpr FFUInt32 announcedParameters = 4;

// The value of "key=value" in a journal text, or "" when the key is missing.
std::string journalField(const std::string& journal, const std::string& key);
int journalCount(const std::string& journal, const std::string& key);
// The lifecycle events of every instance of the module, after " | ".
std::string lifecycleOf(const std::string& journal);

// A picture whose every pixel differs: red 4·x, green 4·y, blue 200, opaque.
ffglhost::Image gradient(int width, int height);
// The pixel as the test plug-in draws it: green and blue scaled by `tint` / 10.
ffglhost::Image::Pixel tinted(ffglhost::Image::Pixel pixel, float tint);

class HostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A live instance with a `width` × `height` viewport; fails the test when refused.
    std::unique_ptr<ffglhost::PluginInstance> instantiate(int width = 64, int height = 64);
    // The module's journal, read through FF_GETPARAMETERDISPLAY.
    std::string journal(ffglhost::PluginInstance& instance);
    // The module-wide lifecycle, read through a short-lived second instance.
    std::string lifecycle();

    ffglhost::PluginLibrary library;
};

// The same with one live 64 × 64 instance for the test.
class InstanceFixture : public HostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ffglhost::PluginInstance> instance;
};

}  // namespace hosttest
