#pragma once
// The rows of the GL state table that a host expects to find unchanged after a plug-in call:
// what each row is called, how it is read and printed, and per what it is kept (the context,
// each texture unit, each client texture unit). One table per GL profile.
#include <vector>

#include "gfx/GLEntryPoints.h"

namespace ffglhost {

enum class StateRead { Integers, Floats, Enabled, Pointer, TextureEnv };
// Numbers as they are, or GL enumerants by name (blend factors name 0 and 1 too).
enum class StateShows { Numbers, Enums, BlendFactors };
// Global rows are read once. Per-unit rows are read with each unit active: the fixed-function
// units (GL_MAX_TEXTURE_UNITS: enables, environment), the units with texture coordinates
// (GL_MAX_TEXTURE_COORDS: matrix, current coordinates), every image unit
// (GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS: the bindings) and, client side, the units with
// coordinate arrays.
enum class StateScope { Global, FixedFunctionUnits, CoordinateUnits, ImageUnits, ClientUnits };
// What a row needs beyond the profile's core; a row the context lacks reads as nothing.
enum class StateNeeds { Nothing, SeparateReadFramebuffer, VertexArrayObjects, RectangleTextures };

struct GLStateRow {
    const char* what;  // "current colour", "1D texture binding"
    GLenum query;
    int count;
    StateRead read;
    StateScope scope = StateScope::Global;
    StateShows shows = StateShows::Numbers;
    StateNeeds needs = StateNeeds::Nothing;
};

// The state of an OpenGL 2.1 context as FFGL 1.5 hosts keep it.
const std::vector<GLStateRow>& compatibilityStateRows();
// The state of an OpenGL 4.1 core context as FFGL 2 hosts hand it over and want it back (program,
// vertex array, buffers and textures unbound, culling, blending, depth and colour writes at
// GL's defaults), with what a careful plug-in leaves as found: framebuffers, viewport, scissor,
// stencil, pixel store, and per image unit every texture target's binding and the sampler.
const std::vector<GLStateRow>& coreStateRows();

}  // namespace ffglhost
