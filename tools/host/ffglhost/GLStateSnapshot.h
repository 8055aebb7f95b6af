#pragma once
// The GL state a host expects to find unchanged after a plug-in call: matrices and matrix mode,
// viewport and scissor, draw and read framebuffer, renderbuffer, vertex array object, buffer
// (array, element array, pixel pack and unpack) and program bindings, blending, depth,
// stencil, culling, masks, colours, pixel storage, client arrays, and per texture unit its
// binding, enable, environment and texture matrix. Rows of extensions the context lacks
// (separate read framebuffers, vertex array objects) read as nothing. Readings restore the
// active units.
#include <string>
#include <vector>

namespace ffglhost {

class GLStateSnapshot {
public:
    // Reads every row now.
    GLStateSnapshot();

    // One line per row that differs: "viewport was 0 0 64 64, is 0 0 1920 1080"; empty when
    // nothing differs.
    std::string differencesFrom(const GLStateSnapshot& before) const;

private:
    std::vector<std::vector<double>> readings;
};

// Puts the host's own state into the context: matrices, matrix mode GL_TEXTURE on unit 1,
// viewport and scissor inside the framebuffer of `width` × `height`, blending, depth,
// culling, masks, colours, unpack alignment 1, a texture enabled on unit 0, client arrays
// of its own (pointing at static memory), and every object of HostBindings bound that the
// context has (made by the first call and kept: take a name census after it). Leaves all of
// it set; with its pixel buffers bound, HostTexture uploads and HostFramebuffer reads belong
// before it or after resetHostState.
void setHostState(int width, int height, unsigned int hostTexture);
// Returns what setHostState changed to GL's defaults (viewport over the whole framebuffer).
void resetHostState(int width, int height);

}  // namespace ffglhost
