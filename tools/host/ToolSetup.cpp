#include "ToolSetup.h"

#include <cstdio>

namespace ffglhost {

void complain(const std::string& message) {
    std::fprintf(stderr, "ffgl-host: %s\n", message.c_str());
}

bool loadPlugin(PluginLibrary& library, const std::string& path) {
    library.onFailure = complain;
    if (library.load(path)) return true;
    complain(library.error());
    return false;
}

bool makeContext(headless::HeadlessGLContext& context, int width, int height) {
    if (context.create(width, height)) return true;
    complain(context.error());
    return false;
}

}  // namespace ffglhost
