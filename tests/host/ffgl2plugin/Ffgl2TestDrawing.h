#pragma once
// The GL side of the FFGL 2 test plug-ins, in an OpenGL 4.1 core context: one program, one
// vertex array object and one buffer of the quad's corners per instance.
#include <GL/gl.h>

#include "ffgl/FFGL.h"

namespace ffgl2test {

// How the quad is coloured.
enum class Look { TintedInput, Colour, TwoInputsSplit };

struct DrawingFaults {
    bool leavesProgram = false;
    bool leavesVertexArray = false;
    bool leavesArrayBuffer = false;
    bool leavesBlending = false;
};

class Drawing {
public:
    // Compiles the program and makes the vertex array object; false when GL refuses. Leaves
    // program 0 and vertex array 0 bound.
    bool create();
    // Deletes what create() made.
    void release();
    // One quad over the bound framebuffer's viewport: the inputs' pictures (their part of the
    // storage) times `colour`, mixed by `strength`; or `colour` alone; or input 0 left of `split`
    // (a fraction of the width) and input 1 right of it. Leaves texture units 0 and 1 unbound,
    // unit 0 active, program and vertex array 0, unless a fault says otherwise.
    void draw(Look look, FFGLTextureStruct* const* inputs, FFUInt32 inputCount, const float colour[4], float strength,
              float split, const DrawingFaults& faults);

private:
    GLuint program = 0;
    GLuint vertexArray = 0;
    GLuint cornerBuffer = 0;
};

}  // namespace ffgl2test
