#include "FrostmirthHost.h"

namespace scenetest {

void FrostmirthFixture::SetUp() {
    ASSERT_TRUE(library.load(FROSTMIRTH_PLUGIN)) << library.error();
}

void FrostmirthFixture::TearDown() {
    layers.clear();
    session.reset();
    library.unload();
}

void FrostmirthFixture::open(int profile, double fps) {
    session = std::make_unique<ffglhost::HostSession>(library, *ffglhost::hostProfile(profile), fps);
    ASSERT_TRUE(session->open()) << "host " << profile << " could not open the plug-in";
}

Layer* FrostmirthFixture::addLayer(int width, int height, const Image& input) {
    auto layer = std::make_unique<Layer>(library);
    const bool made = session->makeInputTexture(layer->input, input) && layer->target.create(width, height, false) &&
                      session->instantiate(layer->instance, {0, 0, FFUInt32(width), FFUInt32(height)});
    EXPECT_TRUE(made) << "no " << width << "x" << height << " instance: " << ::testing::PrintToString(library.failures());
    if (!made) return nullptr;
    layers.push_back(std::move(layer));
    return layers.back().get();
}

void FrostmirthFixture::advance() {
    session->advanceFrame();
}

bool FrostmirthFixture::draw() {
    for (const auto& layer : layers)
        if (!session->processFrame(layer->instance, {&layer->input}, layer->target)) {
            ADD_FAILURE() << "FF_PROCESSOPENGL failed at " << session->currentTime() << " s";
            return false;
        }
    return true;
}

bool FrostmirthFixture::renderFrame() {
    advance();
    return draw();
}

bool FrostmirthFixture::renderUntil(double seconds) {
    // Half a frame's slack: the session's time is a frame count divided by the frame rate.
    while (session->currentTime() < seconds - 0.5 / session->framesPerSecond())
        if (!renderFrame()) return false;
    return true;
}

bool FrostmirthFixture::pressShake(Layer& layer) {
    return layer.instance.setParameter(kShake, 1.0f);
}

bool FrostmirthFixture::releaseShake(Layer& layer) {
    return layer.instance.setParameter(kShake, 0.0f);
}

Image FrostmirthFixture::picture(const Layer& layer) const {
    return layer.target.read();
}

}  // namespace scenetest
