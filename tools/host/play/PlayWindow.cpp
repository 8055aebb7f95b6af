#include "play/PlayWindow.h"

#include <SDL.h>

#include <cstdlib>

namespace ffglhost {

// SDL's video itself, the display connection and the GL driver under it stay until the process
// ends: closing them unloads the driver, whose allocations for the life of the process the leak
// checker could then no longer tell from ours.
PlayWindow::~PlayWindow() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
}

bool PlayWindow::open(const std::string& title, int width, int height, bool fullscreen, int display, bool core) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0') &&
        std::getenv("SDL_VIDEODRIVER") == nullptr) {
        lastError = "no display to open a window on (DISPLAY is not set): play needs one; render works without";
        return false;
    }
    // SDL's video would otherwise turn the screen saver off, and take Ctrl-C as a window close.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        lastError = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    if (display >= SDL_GetNumVideoDisplays()) {
        lastError = "there is no display " + std::to_string(display) + ": this machine has " +
                    std::to_string(SDL_GetNumVideoDisplays());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, core ? 4 : 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, core ? SDL_GL_CONTEXT_PROFILE_CORE : 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, core ? SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG : 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's framebuffer is what the last plug-in draws into: as deep as a host's.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display), width, height, flags);
    if (window == nullptr) {
        lastError = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        lastError = std::string("cannot make an OpenGL ") + (core ? "4.1 core" : "2.1") +
                    " context for the window: " + SDL_GetError();
        return false;
    }
    // Where the driver cannot wait for the refresh, play paces the frames itself.
    SDL_GL_SetSwapInterval(1);
    return true;
}

void PlayWindow::swap() { SDL_GL_SwapWindow(window); }

void PlayWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }

double PlayWindow::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60.0;
}

void PlayWindow::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace ffglhost
