#pragma once
// What every command of ffgl-host does first.
#include <string>

#include "HeadlessGLContext.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

// Loads the plug-in, tells its generation from its info record (PluginLibrary::identify) and
// has every FF_FAIL (and every warning) printed to standard error as it is answered; on
// failure prints why: not found, not loadable (the loader's reason), no plugMain, an API major
// this host does not run.
bool loadPlugin(PluginLibrary& library, const std::string& path);
// Whether the opened plug-in draws with OpenGL (FF_GETPLUGINCAPS FF_CAP_PROCESSOPENGL); the
// reason is printed when it does not.
bool checkFfglSupport(PluginLibrary& library);
// A headless context of `profile`, current on this thread, for drawing width x height; with
// windowSurface its surface, framebuffer 0, has that size, else it is a small stand-in. The
// reason is printed on failure, also when GL cannot draw that large.
bool makeContext(headless::HeadlessGLContext& context, int width, int height, bool windowSurface,
                 headless::GLProfile profile = headless::GLProfile::Compatibility);
// The profile a plug-in of that generation runs in: `choice` ("core", "compat") where given,
// else core for FFGL 2 and compatibility for FFGL 1.5.
headless::GLProfile contextProfileFor(Generation generation, const std::string& choice);
// Prints "ffgl-host: " and the message to standard error.
void complain(const std::string& message);

}  // namespace ffglhost
