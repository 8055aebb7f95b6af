// frostmirth_frame_dump <plug-in module> <output folder>
//
// Renders frames of Frostmirth that depend on no clock and no random numbers (no shake) and
// writes each as <output folder>/<name>.rgba: raw 8-bit RGBA, rows from the bottom. The same
// program built for Linux and for Windows lets the Linux module and the Windows one be compared
// pixel for pixel. A module for FFGL 1.5 hosts draws in a compatibility context, one for FFGL 2
// hosts in an OpenGL 4.1 core context, each opened as its hosts open it.
#include <cstdio>
#include <fstream>
#include <string>

#include "HeadlessGLContext.h"
#include "ScenePictures.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostProfile.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"
#include "gfx/GLEntryPoints.h"

namespace {

struct Frame {
    const char* name;
    int width;
    int height;
    scenetest::Image (*input)(int width, int height);
};

scenetest::Image greyInput(int width, int height) {
    return scenetest::plainInput(width, height, {128, 128, 128, 255});
}

// The globe one to one over a plain input, the fisheye's mapping of a checkerboard and of the
// quadrants, and the picture fitted into smaller viewports.
const Frame kFrames[] = {
    {"grey-1920x1080", 1920, 1080, greyInput},
    {"checker-1920x1080", 1920, 1080, scenetest::checkerInput},
    {"quadrants-1280x720", 1280, 720, scenetest::quadrantInput},
    {"checker-720x720", 720, 720, scenetest::checkerInput},
};

bool render(ffglhost::PluginLibrary& library, const Frame& frame, const std::string& folder) {
    ffglhost::HostSession session(library, ffglhost::hostProfileFor(library.generation(), 2), 20.0);
    ffglhost::PluginInstance instance(library);
    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer target;
    const FFGLViewportStruct viewport = {0, 0, FFUInt32(frame.width), FFUInt32(frame.height)};
    if (!session.open() || !session.makeInputTexture(input, frame.input(640, 360)) ||
        !target.create(frame.width, frame.height, false) || !session.instantiate(instance, viewport))
        return false;
    session.advanceFrame();
    if (!session.processFrame(instance, {&input}, target)) return false;
    const ffglhost::Image picture = target.read();
    std::ofstream file(folder + "/" + frame.name + ".rgba", std::ios::binary);
    file.write(reinterpret_cast<const char*>(picture.rgba.data()), static_cast<std::streamsize>(picture.rgba.size()));
    return instance.deinstantiate() && static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <plug-in module> <output folder>\n", argv[0]);
        return 2;
    }
    headless::HeadlessGLContext context;
    ffglhost::PluginLibrary library;
    if (!library.load(argv[1]) || !library.identify()) {
        std::fprintf(stderr, "frostmirth_frame_dump: %s\n", library.error().c_str());
        return 1;
    }
    const headless::GLProfile profile = library.generation() == ffglhost::Generation::Ffgl2
                                            ? headless::GLProfile::Core
                                            : headless::GLProfile::Compatibility;
    if (!context.create(64, 64, profile) || !RAVav::bindGLEntryPoints()) {
        std::fprintf(stderr, "frostmirth_frame_dump: no OpenGL %s context: %s\n", headless::profileName(profile),
                     context.error().c_str());
        return 1;
    }
    for (const Frame& frame : kFrames)
        if (!render(library, frame, argv[2])) {
            std::fprintf(stderr, "frostmirth_frame_dump: cannot render %s\n", frame.name);
            return 1;
        }
    std::printf("frostmirth_frame_dump: %zu frames written\n", sizeof kFrames / sizeof kFrames[0]);
    return 0;
}
