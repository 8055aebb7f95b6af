#include "BenchHost.h"

#include <GL/gl.h>

#include "media/TestPattern.h"

// The members go in the reverse of their order, the context last, while it is current.
BenchHost::~BenchHost() {
    context.makeCurrent();
    hostSession.reset();
    plugin.unload();
}

bool BenchHost::fail(const std::string& what) {
    lastError = std::string(benchModule->path) + ": " + what;
    return false;
}

bool BenchHost::open(const BenchModule& module) {
    benchModule = &module;
    // With a window-system framebuffer, as every host has: init checks the completeness of
    // whatever framebuffer is bound, framebuffer 0 included, and a context without a surface
    // has none that is complete.
    if (!context.create(windowSize, windowSize, module.profile)) return fail(context.error());
    if (!floorDraw.create()) return fail("the floor's program does not build in a " +
                                         std::string(headless::profileName(module.profile)) + " context");
    if (!plugin.load(module.path) || !plugin.identify()) return fail(plugin.error());
    hostSession = std::make_unique<ffglhost::HostSession>(
        plugin, ffglhost::hostProfileFor(plugin.generation(), 2), framesPerSecond);
    if (!hostSession->open()) return fail("the plug-in cannot be opened");
    const ffglhost::ParameterInfo* shake = hostSession->description().findParameter("shake");
    if (shake == nullptr || shake->type != FF_TYPE_EVENT) return fail("the plug-in has no event \"shake\"");
    shakeNumber = shake->number;
    return true;
}

bool BenchHost::makeCurrent() { return context.makeCurrent(); }

HostSurfaces* BenchHost::surfaces(int width, int height) {
    // The lookup inserts a null entry for a new size. A failure below leaves it null, so the next
    // call tries again.
    std::unique_ptr<HostSurfaces>& made = surfacesBySize[{width, height}];
    if (made) return made.get();
    auto fresh = std::make_unique<HostSurfaces>();
    const ffglhost::Image picture = ffglmedia::TestPattern(width, height).frameAt(0.0);
    if (picture.isEmpty() || !fresh->input.create(picture, false) || !fresh->target.create(width, height, false))
        return nullptr;
    made = std::move(fresh);
    return made.get();
}

namespace {

std::string glText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text != nullptr ? text : "";
}

}  // namespace

std::string BenchHost::renderer() const { return glText(GL_RENDERER); }

std::string BenchHost::version() const { return glText(GL_VERSION); }
