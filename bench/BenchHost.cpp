/*
 * Brings up the context, the plug-in and the session in that order, each needing the one before,
 * then looks up the shake event. The first failure stops open() with lastError set, and session()
 * may be used only once the session exists. Surfaces are made on demand in the open context and
 * cached by size.
 */
#include "BenchHost.h"

#include <GL/gl.h>

#include "media/TestPattern.h"

BenchHost::~BenchHost() {
    // The session was built on the plug-in, so it goes first. The surfaces outlast the plug-in but
    // must go before the context that holds their GL objects.
    hostSession.reset();
    plugin.unload();
    surfacesBySize.clear();
    context.destroy();
}

bool BenchHost::open(const std::string& modulePath) {
    // With a window-system framebuffer, as every host has: init checks the completeness of
    // whatever framebuffer is bound, framebuffer 0 included, and a context without a surface
    // has none that is complete.
    if (!context.create(windowSize, windowSize)) {
        lastError = context.error();
        return false;
    }
    if (!plugin.load(modulePath)) {
        lastError = plugin.error();
        return false;
    }
    hostSession = std::make_unique<ffglhost::HostSession>(plugin, *ffglhost::hostProfile(2), framesPerSecond);
    if (!hostSession->open()) {
        lastError = "the plug-in cannot be opened";
        return false;
    }
    const ffglhost::ParameterInfo* shake = hostSession->description().findParameter("shake");
    if (shake == nullptr || shake->type != FF_TYPE_EVENT) {
        lastError = "the plug-in has no event \"shake\"";
        return false;
    }
    shakeNumber = shake->number;
    return true;
}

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

std::string BenchHost::renderer() const {
    // glGetString returns null when no context is current, and a std::string must not be built
    // from null.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
}

const char* frostmirthModulePath() { return FROSTMIRTH_MODULE; }
