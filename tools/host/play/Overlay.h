#pragma once
// The overlay of play, drawn over the picture in the window's top-left corner: lines of text
// (the frame rate, late frames, each parameter with its value and key, the last control
// message) set in DejaVu Sans on a dark panel by cairo and drawn as one texture. The texture is
// made again only when the text changes.
#include <string>
#include <vector>

#include "gfx/GLEntryPoints.h"

namespace ffglhost {

class Overlay {
public:
    // `core`: the window's context is OpenGL core, without the fixed-function pipeline; the panel
    // is then copied in opaque (a framebuffer blit) instead of blended over the picture.
    explicit Overlay(bool core) : core(core) {}
    // Deletes the texture (the context must be current).
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    void setLines(const std::vector<std::string>& lines);
    // Draws into framebuffer 0 of a window of that size. Leaves the GL state as it found it
    // (attributes and matrices pushed and popped, texture 0 bound; in core, framebuffer 0 bound).
    void draw(int windowWidth, int windowHeight);

private:
    void blit(int windowHeight);

    bool core;
    GLuint framebuffer = 0;  // the texture's, for the core blit
    std::vector<std::string> shown;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

}  // namespace ffglhost
