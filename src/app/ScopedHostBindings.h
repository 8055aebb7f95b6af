#pragma once
// The object bindings a host may leave in place when it calls the plug-in and that the
// library's GL calls trip over or lose: buffers bound to the array, element-array, pixel-pack
// and pixel-unpack targets (client pointers would become offsets into them), the host's
// program, its vertex array object, separate read and draw framebuffers, and the renderbuffer
// binding. No attribute group saves the program or the framebuffers; the others are set up
// here, not only saved. Separate read and draw framebuffers and vertex array objects are
// extensions of GL 2.1 and are left alone where the context lacks them.
#include <GL/gl.h>

class ScopedHostBindings {
public:
    // Saves the host's bindings, then binds no vertex array object, no buffer to the four
    // buffer targets, program 0, and the draw framebuffer for reading as well.
    ScopedHostBindings();
    // Binds the host's objects again, the vertex array object last (it holds the element-array
    // binding that was saved while it was bound).
    ~ScopedHostBindings();
    ScopedHostBindings(const ScopedHostBindings&) = delete;
    ScopedHostBindings& operator=(const ScopedHostBindings&) = delete;

private:
    void setUp() const;

    bool separateReadFramebuffer;
    bool vertexArrayObjects;
    GLint lastVertexArray = 0;
    GLint lastArrayBuffer = 0;
    GLint lastElementArrayBuffer = 0;
    GLint lastPixelPackBuffer = 0;
    GLint lastPixelUnpackBuffer = 0;
    GLint lastProgram = 0;
    GLint lastDrawFramebuffer = 0;
    GLint lastReadFramebuffer = 0;
    GLint lastRenderbuffer = 0;
};
