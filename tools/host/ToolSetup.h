#pragma once
// What every command of ffgl-host does first.
#include <string>

#include "HeadlessGLContext.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

// Loads the plug-in and has every FF_FAIL printed to standard error as it is answered.
bool loadPlugin(PluginLibrary& library, const std::string& path);
// A headless context with a surface of that size, current on this thread; the reason is
// printed on failure.
bool makeContext(headless::HeadlessGLContext& context, int width, int height);
// Prints "ffgl-host: " and the message to standard error.
void complain(const std::string& message);

}  // namespace ffglhost
