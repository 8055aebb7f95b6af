#pragma once
// The floor of any effect in a core context, where drawInputOnly's fixed function is gone: the
// host's input drawn over its framebuffer by a program and a vertex array object of its own.
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostTexture.h"

namespace ffglhost {

class CoreInputDraw {
public:
    CoreInputDraw() = default;
    ~CoreInputDraw();
    CoreInputDraw(const CoreInputDraw&) = delete;
    CoreInputDraw& operator=(const CoreInputDraw&) = delete;

    // Compiles the program (GLSL 4.10) and makes the vertex array object; false when GL
    // refuses.
    bool create();
    // Binds `target` with its viewport and draws `input` over it on unit 0, then glFinish.
    // Leaves program 0, vertex array 0, unit 0 active and texture 0 bound.
    void draw(const HostFramebuffer& target, const HostTexture& input) const;

private:
    unsigned int program = 0;
    unsigned int vertexArray = 0;
};

}  // namespace ffglhost
