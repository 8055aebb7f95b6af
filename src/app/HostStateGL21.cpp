#include "app/HostState.h"

#include "app/ScopedHostBindings.h"
#include "gfx/Drawing.h"
#include "gfx/GLEntryPoints.h"

namespace {

// The bindings are saved first and restored last, so that the groups are pushed and popped with
// one framebuffer bound for drawing and reading and on no vertex array object of the host's.
// Client arrays are no attribute group, and the module's draws leave the vertex array enabled
// and pointing at memory that is gone when they return. Objects made or deleted stay so.
bool insideSavedGroups(RAVav::drawing::Resources* resources, const std::function<bool()>& step) {
    const ScopedHostBindings hostBindings;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    RAVav::drawing::begin(resources);
    const bool done = step();
    RAVav::drawing::end();
    glPopClientAttrib();
    glPopAttrib();
    return done;
}

}  // namespace

bool insideHostState(HostCall call, RAVav::drawing::Resources* resources, const std::function<bool()>& step) {
    if (call == HostCall::Setup) return insideSavedGroups(resources, step);
    GLint lastMatrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &lastMatrixMode);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    const bool done = insideSavedGroups(resources, step);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glMatrixMode(static_cast<GLenum>(lastMatrixMode));
    return done;
}
