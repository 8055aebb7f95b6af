#pragma once
// The window of play: SDL2 with an OpenGL 2.1 compatibility context or, for FFGL 2 plug-ins,
// an OpenGL 4.1 core (forward-compatible) one, current on the calling thread, whose buffer swaps wait for the display's refresh (vsync).
#include <string>

struct SDL_Window;

namespace ffglhost {

class PlayWindow {
public:
    PlayWindow() = default;
    // Deletes the context and closes the window.
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    // Opens a resizable window of that size on display `display`, or the display's whole screen;
    // its context core when `core`; false with error() set without a display, a display of that
    // number or an OpenGL context.
    bool open(const std::string& title, int width, int height, bool fullscreen, int display, bool core);
    // Shows what was drawn into framebuffer 0 at the next refresh.
    void swap();
    // The drawable's size in pixels.
    void drawableSize(int& width, int& height) const;
    // The display's refresh rate in frames per second (60 where it does not tell).
    double refreshRate() const;
    void toggleFullscreen();
    const std::string& error() const { return lastError; }

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::string lastError;
};

}  // namespace ffglhost
