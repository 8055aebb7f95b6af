/*
 * Gathers the steps that come before a plug-in is driven, from loading it to having an OpenGL
 * context to draw in. Each step that can fail prints its reason through complain and returns
 * false, so a caller only has to stop. Loading comes first, because the FFGL check and the choice
 * of profile depend on the generation it finds.
 */
#include "ToolSetup.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>

#include "SdlLogRelay.h"

namespace ffglhost {

void complain(const std::string& message) {
    std::fprintf(stderr, "ffgl-host: %s\n", message.c_str());
}

bool loadPlugin(PluginLibrary& library, const std::string& path) {
    // Both callbacks are set before load, so that what goes wrong during load and identify is
    // printed as well.
    library.onFailure = complain;
    library.onWarning = [](const std::string& message) { complain("warning: " + message); };
    if (library.load(path) && library.identify()) {
        // Only now can the plug-in have brought SDL into the process; any earlier, the relay could
        // miss it.
        relaySdlLog();
        return true;
    }
    complain(library.error());
    return false;
}

bool checkFfglSupport(PluginLibrary& library) {
    // An FFGL 2 plug-in passes on its generation alone, without being asked for the capability.
    if (library.generation() == Generation::Ffgl2 || library.capability(FF_CAP_PROCESSOPENGL) == 1) return true;
    complain(library.path() + " has no FFGL support: it does not process OpenGL frames");
    return false;
}

headless::GLProfile contextProfileFor(Generation generation, const std::string& choice) {
    if (choice == "core") return headless::GLProfile::Core;
    if (choice == "compat") return headless::GLProfile::Compatibility;
    // Reached for any other choice, the empty one included.
    return generation == Generation::Ffgl2 ? headless::GLProfile::Core : headless::GLProfile::Compatibility;
}

bool makeContext(headless::HeadlessGLContext& context, int width, int height, bool windowSurface,
                 headless::GLProfile profile) {
    // Every host has a window, and plug-ins select its back buffer when they return to
    // framebuffer 0: without --window a small surface stands in for it.
    constexpr int standInSize = 16;
    if (!context.create(windowSurface ? width : standInSize, windowSurface ? height : standInSize, profile)) {
        complain(context.error());
        return false;
    }
    GLint largestTexture = 0, viewport[2] = {0, 0};
    // The limits can only be read with a context current, hence after create.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The smallest limit holds for both sides: textures up to 16384 with viewports up to 32768
    // allow 16384.
    const int largest = std::min({largestTexture, viewport[0], viewport[1]});
    if (width <= largest && height <= largest) return true;
    complain("the size " + std::to_string(width) + "x" + std::to_string(height) +
             " is larger than this OpenGL draws (" + std::to_string(largest) + ")");
    return false;
}

}  // namespace ffglhost
