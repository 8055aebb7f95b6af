/*
 * Chooses between the compatibility and the core host by asking for the current context's profile
 * on each call, so the context under test must be current first. Setting, comparing and resetting
 * state thereby follow the same kind of host.
 */
#include "HostSideState.h"

#include "check/CoreHostState.h"
#include "ffglhost/CurrentGLProfile.h"
#include "ffglhost/GLStateSnapshot.h"
#include "ffglhost/HostBindings.h"
#include "gfx/GLEntryPoints.h"

namespace reliability {

namespace {

GLuint hostSampler() {
    static GLuint sampler = 0;
    // Zero is never a generated sampler name, so it marks "not made yet"; later calls return the
    // same name, keeping repeated set-ups from adding objects.
    if (sampler == 0) glGenSamplers(1, &sampler);
    return sampler;
}

}  // namespace

const std::vector<ffglhost::GLStateRow>& hostStateRows() {
    return ffglhost::currentContextIsCore() ? ffglhost::coreStateRows() : ffglhost::compatibilityStateRows();
}

void setHostSideState(int width, int height, unsigned int hostTexture) {
    if (ffglhost::currentContextIsCore()) {
        // Made now, left unbound: rows bind them against the contract one at a time.
        using ffglhost::HostBinding;
        for (HostBinding binding : {HostBinding::PixelUnpackBuffer, HostBinding::PixelPackBuffer, HostBinding::ArrayBuffer,
                                    HostBinding::ElementArrayBuffer, HostBinding::Program,
                                    HostBinding::VertexArrayObject, HostBinding::ReadFramebuffer})
            ffglhost::bindHostObject(binding);
        ffglhost::unbindHostObjects();
        // The core branch ends here and ignores hostTexture; only the compatibility call below
        // uses it.
        return ffglhost::setCoreHostState(width, height, hostSampler());
    }
    ffglhost::setHostState(width, height, hostTexture);
}

void resetHostSideState(int width, int height) {
    if (ffglhost::currentContextIsCore()) return ffglhost::resetCoreState(width, height);
    ffglhost::resetHostState(width, height);
}

}  // namespace reliability
