/*
 * Reads the major and minor number from the GL_VERSION text and asks for the profile mask from 3.2
 * on, where that query exists; a missing or unreadable version counts as not core.
 */
#include "ffglhost/CurrentGLProfile.h"

#include "gfx/GLEntryPoints.h"

#include <cstdio>

namespace ffglhost {

bool currentContextIsCore() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0, minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) return false;
    if (major < 3 || (major == 3 && minor < 2)) return false;
    GLint mask = 0;
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &mask);
    glGetError();
    return (mask & GL_CONTEXT_CORE_PROFILE_BIT) != 0;
}

}  // namespace ffglhost
