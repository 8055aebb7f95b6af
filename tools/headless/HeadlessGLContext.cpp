/*
 * Makes OpenGL contexts through EGL on Mesa's surfaceless platform, where no window system is
 * needed. create() builds display, optional pbuffer and context in that order and then binds them;
 * any step that fails goes through fail(), which records the reason and lets destroy() take down
 * whatever exists so far. A null handle means "not made" throughout.
 */
#include "HeadlessGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace headless {

namespace {

// eglGetError() also resets the code it returns, so this must run before any further EGL call; a
// bad match reads "EGL error 0x3009".
std::string eglErrorText() {
    char text[32];
    std::snprintf(text, sizeof text, "EGL error 0x%04X", static_cast<unsigned>(eglGetError()));
    return text;
}

}  // namespace

HeadlessGLContext::~HeadlessGLContext() { destroy(); }

bool HeadlessGLContext::fail(const std::string& what) {
    // The text is put together before destroy(), whose own EGL calls would replace the error code.
    lastError = "headless OpenGL context: " + what + " (" + eglErrorText() + ")";
    destroy();
    return false;
}

bool HeadlessGLContext::create(int width, int height, GLProfile profile) {
    destroy();
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return fail("eglGetPlatformDisplayEXT is missing");
    EGLDisplay dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (dpy == EGL_NO_DISPLAY) return fail("no surfaceless Mesa display");
    // Kept from here on because destroy() returns at once while there is no display.
    display = dpy;
    if (!eglInitialize(dpy, nullptr, nullptr)) return fail("eglInitialize failed");
    if (!eglBindAPI(EGL_OPENGL_API)) return fail("desktop OpenGL API is not available");

    // A context that never gets a surface needs no config.
    EGLConfig config = EGL_NO_CONFIG_KHR;
    const bool withSurface = width > 0 && height > 0;
    if (withSurface) {
        const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8,
                                        EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                        EGL_DEPTH_SIZE, 24, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                        EGL_NONE};
        EGLint count = 0;
        // EGL reports success with a count of zero when no config matches, so both are tested.
        if (!eglChooseConfig(dpy, configAttribs, &config, 1, &count) || count < 1)
            return fail("no RGBA8 pbuffer config with depth");
        const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        surface = eglCreatePbufferSurface(dpy, config, surfaceAttribs);
        if (surface == EGL_NO_SURFACE) {
            // destroy() and hasSurface() test for a null pointer, so EGL's own "none" value is not
            // kept.
            surface = nullptr;
            return fail("pbuffer surface creation failed");
        }
    }
    // No version is named here, which leaves the choice to the driver.
    const EGLint compatibilityAttribs[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                           EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
    const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 4,
                                  EGL_CONTEXT_MINOR_VERSION, 1,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_CONTEXT_OPENGL_FORWARD_COMPATIBLE, EGL_TRUE,
                                  EGL_NONE};
    const bool core = profile == GLProfile::Core;
    context = eglCreateContext(dpy, config, EGL_NO_CONTEXT, core ? coreAttribs : compatibilityAttribs);
    if (context == EGL_NO_CONTEXT) {
        context = nullptr;
        return fail(std::string(profileName(profile)) + " context creation failed");
    }
    if (!makeCurrent()) return fail("eglMakeCurrent failed");
    return true;
}

bool HeadlessGLContext::makeCurrent() {
    if (!context) return false;
    // Without a pbuffer the context is bound with no surface at all, for drawing and for reading.
    EGLSurface s = surface ? static_cast<EGLSurface>(surface) : EGL_NO_SURFACE;
    return eglMakeCurrent(display, s, s, context) == EGL_TRUE;
}

void HeadlessGLContext::destroy() {
    if (!display) return;
    // EGL puts off destroying a context that is still current, so it is released first. This
    // unbinds whichever OpenGL context the thread has current, another object's included.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context) eglDestroyContext(display, context);
    if (surface) eglDestroySurface(display, surface);
    context = nullptr;
    surface = nullptr;
    // The display is shared by every context of the process; EGL reference-counts nothing
    // here, so it stays initialised until the process ends.
    display = nullptr;
}

}  // namespace headless
