/*
 * Makes OpenGL contexts on Windows, where WGL needs a window's device context to work on. create()
 * goes from hidden window to device context, pixel format and legacy context, and for the core
 * profile trades that context for a 4.1 one. Each handle is stored as soon as it exists, so that
 * destroy(), which fail() calls, can undo a half-finished create().
 */
#include "HeadlessGLContext.h"

#include <windows.h>

#include <GL/gl.h>
#include <GL/wglext.h>

namespace headless {

namespace {

const wchar_t kWindowClass[] = L"FrostmirthHeadlessGL";

// Runs the registration once per process and remembers its outcome, since registering the same
// class name a second time would fail.
bool registerWindowClass() {
    static const bool registered = [] {
        WNDCLASSW windowClass = {};
        // Gives the window a device context of its own, which keeps its pixel format for as long
        // as the window lives.
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered;
}

std::string lastErrorText() {
    return "Windows error " + std::to_string(GetLastError());
}

}  // namespace

HeadlessGLContext::~HeadlessGLContext() { destroy(); }

bool HeadlessGLContext::fail(const std::string& what) {
    // The error number is read before destroy(), whose calls may set another.
    lastError = "headless OpenGL context: " + what + " (" + lastErrorText() + ")";
    destroy();
    return false;
}

bool HeadlessGLContext::create(int width, int height, GLProfile profile) {
    destroy();
    if (!registerWindowClass()) return fail("the window class cannot be registered");
    const bool withSurface = width > 0 && height > 0;
    // Never shown: the window only lends its device context, sized like the surface asked for.
    RECT area = {0, 0, withSurface ? width : 1, withSurface ? height : 1};
    // CreateWindowExW takes the outer size, so the wanted client area is grown by the frame and
    // title bar. Left and top turn negative in this, hence the differences below.
    AdjustWindowRect(&area, WS_OVERLAPPEDWINDOW, FALSE);
    const HWND hidden = CreateWindowExW(0, kWindowClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, area.right - area.left,
                                        area.bottom - area.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (hidden == nullptr) return fail("the hidden window cannot be created");
    window = hidden;
    const HDC deviceContext = GetDC(hidden);
    display = deviceContext;

    PIXELFORMATDESCRIPTOR format = {};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cAlphaBits = 8;
    format.cDepthBits = 24;
    format.iLayerType = PFD_MAIN_PLANE;
    // ChoosePixelFormat answers with the closest format, not always an exact match. A window's
    // pixel format can be set only once and must be set before a context is made, so every
    // create() starts with a new window.
    const int chosen = ChoosePixelFormat(deviceContext, &format);
    if (chosen == 0 || !SetPixelFormat(deviceContext, chosen, &format))
        return fail("no RGBA8 pixel format with depth");
    const HGLRC rendering = wglCreateContext(deviceContext);
    if (rendering == nullptr) return fail("context creation failed");
    context = rendering;
    // Only marks that a size was asked for; it is the same handle as `display`, which is the one
    // released.
    if (withSurface) surface = deviceContext;
    if (!makeCurrent()) return fail("wglMakeCurrent failed");
    return profile == GLProfile::Core ? replaceWithCoreContext() : true;
}

// A core context is asked for through an entry point that only a current legacy context can
// look up; the legacy one is deleted once the core one is current.
bool HeadlessGLContext::replaceWithCoreContext() {
    const auto createContextAttribs = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
        reinterpret_cast<void*>(wglGetProcAddress("wglCreateContextAttribsARB")));
    if (createContextAttribs == nullptr) return fail("wglCreateContextAttribsARB is missing");
    const int attribs[] = {WGL_CONTEXT_MAJOR_VERSION_ARB, 4,
                           WGL_CONTEXT_MINOR_VERSION_ARB, 1,
                           WGL_CONTEXT_PROFILE_MASK_ARB, WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                           WGL_CONTEXT_FLAGS_ARB, WGL_CONTEXT_FORWARD_COMPATIBLE_BIT_ARB,
                           0};
    // The null argument means that no objects are shared with another context. If this fails,
    // `context` is still the legacy one and fail() deletes that.
    const HGLRC core = createContextAttribs(static_cast<HDC>(display), nullptr, attribs);
    if (core == nullptr) return fail(std::string(profileName(GLProfile::Core)) + " context creation failed");
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(static_cast<HGLRC>(context));
    context = core;
    if (!makeCurrent()) return fail("wglMakeCurrent failed");
    return true;
}

bool HeadlessGLContext::makeCurrent() {
    if (!context) return false;
    return wglMakeCurrent(static_cast<HDC>(display), static_cast<HGLRC>(context)) == TRUE;
}

void HeadlessGLContext::destroy() {
    if (context) {
        // Unbound only when it is the current one, so a context made current since then stays
        // bound.
        if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(static_cast<HGLRC>(context));
    }
    // The device context goes back while its window still exists. Clearing the handles afterwards
    // makes a second call do nothing.
    if (display) ReleaseDC(static_cast<HWND>(window), static_cast<HDC>(display));
    if (window) DestroyWindow(static_cast<HWND>(window));
    context = nullptr;
    surface = nullptr;
    display = nullptr;
    window = nullptr;
}

}  // namespace headless
