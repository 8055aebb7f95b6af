#pragma once
// A module of the effect driven end to end through the headless host library: loaded fresh for
// every test, its instances drawing into their own framebuffers frame by frame on the virtual
// clock.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScenePictures.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace scenetest {

// The plug-in's one parameter, the event "shake".
constexpr FFUInt32 kShake = 0;

// One instance with the input frame it gets and the framebuffer it draws into.
struct Layer {
    explicit Layer(ffglhost::PluginLibrary& library) : instance(library) {}

    ffglhost::PluginInstance instance;
    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer target;
};

class FrostmirthFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Drops the session and its layers, then unloads the plug-in and loads it afresh: the
    // plug-in as a new process sees it, its clock back at the start.
    void reload();
    // Opens the plug-in as host `profile` does (an FFGL 2 module as FFGL 2 hosts do), with frames
    // 1/fps seconds apart.
    void open(int profile, double fps);
    // A live instance with a width × height viewport, fed `input`; null (and the test failed)
    // when it cannot be made.
    Layer* addLayer(int width, int height, const Image& input);
    // Moves time on by one frame interval.
    void advance();
    // Draws one frame of every layer, in the order they were added, at the current time.
    bool draw();
    // advance, then draw.
    bool renderFrame();
    // Frames until the session's time has reached `seconds`.
    bool renderUntil(double seconds);
    bool pressShake(Layer& layer);
    bool releaseShake(Layer& layer);
    // A shake as a host's button fires it: pressed in the next frame, let go in the one after;
    // shakeTime is the time of the frame it was pressed in.
    bool shakeOverTwoFrames(Layer& layer, double& shakeTime);
    // The frame that the layer's instance drew last.
    Image picture(const Layer& layer) const;

    ffglhost::PluginLibrary library;
    std::unique_ptr<ffglhost::HostSession> session;
    std::vector<std::unique_ptr<Layer>> layers;

private:
    int drawnFrames = 0;
};

}  // namespace scenetest
