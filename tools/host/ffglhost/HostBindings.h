#pragma once
// The objects a host keeps bound while it calls a plug-in: a host that streams video frames
// through pixel buffers, draws its quads from a vertex buffer with a vertex array object, uses
// a program of its own and blits from a framebuffer of its own. Each binding can be set alone,
// for tests that tell which one a plug-in trips over.
//
// Each object is made in the current context by its first bind and lives as long as the
// process, as a host's own objects do: a name census that should not count them is taken
// after the bind.
namespace ffglhost {

enum class HostBinding {
    PixelUnpackBuffer,
    PixelPackBuffer,
    ArrayBuffer,
    ElementArrayBuffer,
    Program,
    VertexArrayObject,
    ReadFramebuffer,
};

// "pixel-unpack buffer", "read framebuffer", …
const char* bindingName(HostBinding binding);

// Separate read and draw framebuffer bindings (GL_EXT_framebuffer_blit or
// GL_ARB_framebuffer_object) and vertex array objects (GL_ARB_vertex_array_object) are
// extensions of GL 2.1: whether the current context lists them (a core context has them all).
bool hasSeparateReadFramebuffer();
bool hasVertexArrayObjects();
// Rectangle textures (GL_ARB_texture_rectangle), likewise.
bool hasRectangleTextures();

// Binds the host's object for `binding`: the buffers hold bytes that draw nothing sensible,
// the program paints magenta, the vertex array object takes attribute 0 from the vertex
// buffer and the read framebuffer has a 4 × 4 colour texture. False, binding nothing, where
// the context lacks the binding. Leaves every other binding as it was.
bool bindHostObject(HostBinding binding);
// Every binding back at GL's default: no buffers, program 0, no vertex array object, the draw
// framebuffer for reading too. The objects are kept for the next bind.
void unbindHostObjects();

}  // namespace ffglhost
