#pragma once
// The GL state a host expects to find unchanged after a plug-in call, read row by row from a
// table of GLStateRows (by default the GL 2.1 table: matrices, viewport and scissor,
// framebuffer, buffer and program bindings, blending, depth, stencil, culling, masks, line
// width and point size, the current colour, secondary colour, normal, fog and texture
// coordinates, pixel storage, client arrays, and per texture unit every target's binding and
// enable, the environment and texture matrix; coreStateRows() for a core context). Rows of
// extensions the context lacks read as nothing. Readings restore the active units.
#include <string>
#include <vector>

#include "ffglhost/GLStateRows.h"

namespace ffglhost {

class GLStateSnapshot {
public:
    // Reads every row of `rows` now.
    explicit GLStateSnapshot(const std::vector<GLStateRow>& rows = compatibilityStateRows());

    // One line per row that differs: "viewport was 0 0 64 64, is 0 0 1920 1080"; empty when
    // nothing differs.
    std::string differencesFrom(const GLStateSnapshot& before) const;

    // The same in parts, for snapshots of one context and one table: the indices of the rows
    // that differ, whether one row holds the same as in `other`, and one row's line.
    std::vector<size_t> rowsDifferingFrom(const GLStateSnapshot& other) const;
    bool sameRow(size_t index, const GLStateSnapshot& other) const;
    std::string change(size_t index, const GLStateSnapshot& before) const;

private:
    struct Entry {
        const GLStateRow* row;
        int unit;  // -1 for a row of the context
        std::vector<double> values;
    };
    std::vector<Entry> entries;
};

// Puts the host's own state into the context: matrices, matrix mode GL_TEXTURE on unit 1,
// viewport and scissor inside the framebuffer of `width` × `height`, blending, depth,
// culling, masks, colours, texture coordinates on unit 0 and the normal, line width 3 and
// point size 5, unpack alignment 1, a texture enabled on unit 0, client arrays of its own
// (pointing at static memory), and every object of HostBindings bound that the context has
// (made by the first call and kept: take a name census after it). Leaves all of it set; with
// its pixel buffers bound, HostTexture uploads and HostFramebuffer reads belong before it or
// after resetHostState.
void setHostState(int width, int height, unsigned int hostTexture);
// Returns what setHostState changed to GL's defaults (viewport over the whole framebuffer).
void resetHostState(int width, int height);

}  // namespace ffglhost
