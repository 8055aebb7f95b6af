#pragma once
// Helpers of the shader GL tests: what GL holds as a shader's source, a small framebuffer
// object to draw into and read back, and a quad that covers it.
#include "gfx/GLEntryPoints.h"

#include "support/GLCanvas.h"

#include <array>
#include <string>
#include <vector>

namespace shadertest {

// The source text GL stores for `shader` (glGetShaderSource).
std::string shaderSource(GLuint shader);

// Adds a test failure naming `after` when GL has an error pending.
void expectNoGLError(const char* after);

// A 4×4 RGBA8 texture on a framebuffer object of the test's own, cleared to transparent black
// and bound with the viewport on it while the object lives; framebuffer 0 and the previous
// viewport return afterwards.
class SmallFramebuffer {
public:
    static constexpr int kSize = 4;

    SmallFramebuffer();
    ~SmallFramebuffer();
    SmallFramebuffer(const SmallFramebuffer&) = delete;
    SmallFramebuffer& operator=(const SmallFramebuffer&) = delete;

    bool isComplete() const { return complete; }
    // Every pixel as red, green, blue, alpha bytes, bottom row first.
    std::vector<std::array<int, 4>> pixels() const;

private:
    static std::array<GLint, 4> currentViewport();

    // Read before the canvas binds itself with its own viewport.
    std::array<GLint, 4> previousViewport = currentViewport();
    testsupport::GLCanvas canvas{kSize, kSize};
    bool complete = false;
};

// One quad from (-1, -1) to (1, 1) in immediate mode: the whole viewport under a vertex shader
// that passes gl_Vertex through.
void drawFullFrameQuad();

}  // namespace shadertest
