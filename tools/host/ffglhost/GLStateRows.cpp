/*
 * Lays out as constant data what a snapshot reads from a compatibility context, so that watching
 * one more value usually takes a row and no new code. A row gives a label, the GL query, the
 * number of values and the way to read them; scope, printing and needs follow only where the
 * defaults do not fit. GLStateSnapshot walks the table once per scope and keeps pointers to the
 * rows in its readings. The table is therefore built once and stays in place, unchanged, until the
 * program ends.
 */
#include "ffglhost/GLStateRows.h"

namespace ffglhost {
namespace {

using R = StateRead;
using S = StateScope;
using N = StateNeeds;
// The default way of printing, named because row fields are filled by position: a row that sets
// its needs has to spell out scope and printing first.
constexpr StateShows numbers = StateShows::Numbers;
// Here 0 prints as GL_NONE, which suits a draw or read buffer that is switched off.
constexpr StateShows enums = StateShows::Enums;
// The blend source and destination need their own kind because 0 and 1 are real factors: after
// glBlendFunc(GL_ONE, GL_ZERO) the two rows print GL_ONE and GL_ZERO, not 0x0001 and GL_NONE.
constexpr StateShows factors = StateShows::BlendFactors;

}  // namespace

// The reference stays valid for the whole run, which snapshots depend on, since their entries
// point at these rows and do not copy them. The vector is filled on the first call and needs no GL
// context for that.
const std::vector<GLStateRow>& compatibilityStateRows() {
    // The count must match what GL writes for the query and may not exceed 16, the size of the
    // arrays that the snapshot reads into. Too small a count hides changes: GL_VIEWPORT with 2
    // instead of 4 would miss a new width or height. Table order is also report order, first for
    // the global rows and then within each unit. Rows with a need are skipped on a context without
    // the feature, as their query would raise a GL error there.
    static const std::vector<GLStateRow> rows = {
        {"matrix mode", GL_MATRIX_MODE, 1, R::Integers, S::Global, enums},
        {"modelview matrix", GL_MODELVIEW_MATRIX, 16, R::Floats},
        {"projection matrix", GL_PROJECTION_MATRIX, 16, R::Floats},
        {"modelview stack depth", GL_MODELVIEW_STACK_DEPTH, 1, R::Integers},
        {"projection stack depth", GL_PROJECTION_STACK_DEPTH, 1, R::Integers},
        {"attribute stack depth", GL_ATTRIB_STACK_DEPTH, 1, R::Integers},
        {"client attribute stack depth", GL_CLIENT_ATTRIB_STACK_DEPTH, 1, R::Integers},
        {"viewport", GL_VIEWPORT, 4, R::Integers},
        {"scissor test", GL_SCISSOR_TEST, 1, R::Enabled},
        {"scissor box", GL_SCISSOR_BOX, 4, R::Integers},
        {"draw framebuffer binding", GL_FRAMEBUFFER_BINDING_EXT, 1, R::Integers},
        {"read framebuffer binding", GL_READ_FRAMEBUFFER_BINDING, 1, R::Integers, S::Global, numbers,
         N::SeparateReadFramebuffer},
        {"renderbuffer binding", GL_RENDERBUFFER_BINDING_EXT, 1, R::Integers},
        {"draw buffer", GL_DRAW_BUFFER, 1, R::Integers, S::Global, enums},
        {"read buffer", GL_READ_BUFFER, 1, R::Integers, S::Global, enums},
        {"current program", GL_CURRENT_PROGRAM, 1, R::Integers},
        {"vertex array object binding", GL_VERTEX_ARRAY_BINDING, 1, R::Integers, S::Global, numbers,
         N::VertexArrayObjects},
        {"array buffer binding", GL_ARRAY_BUFFER_BINDING, 1, R::Integers},
        {"element array buffer binding", GL_ELEMENT_ARRAY_BUFFER_BINDING, 1, R::Integers},
        {"pixel-pack buffer binding", GL_PIXEL_PACK_BUFFER_BINDING, 1, R::Integers},
        {"pixel-unpack buffer binding", GL_PIXEL_UNPACK_BUFFER_BINDING, 1, R::Integers},
        {"active texture unit", GL_ACTIVE_TEXTURE, 1, R::Integers, S::Global, enums},
        {"client active texture unit", GL_CLIENT_ACTIVE_TEXTURE, 1, R::Integers, S::Global, enums},
        {"blending", GL_BLEND, 1, R::Enabled},
        {"blend source", GL_BLEND_SRC_RGB, 1, R::Integers, S::Global, factors},
        {"blend destination", GL_BLEND_DST_RGB, 1, R::Integers, S::Global, factors},
        {"blend equation", GL_BLEND_EQUATION_RGB, 1, R::Integers, S::Global, enums},
        {"depth test", GL_DEPTH_TEST, 1, R::Enabled},
        {"depth function", GL_DEPTH_FUNC, 1, R::Integers, S::Global, enums},
        {"depth writes", GL_DEPTH_WRITEMASK, 1, R::Integers},
        {"stencil test", GL_STENCIL_TEST, 1, R::Enabled},
        {"alpha test", GL_ALPHA_TEST, 1, R::Enabled},
        {"lighting", GL_LIGHTING, 1, R::Enabled},
        {"fog", GL_FOG, 1, R::Enabled},
        {"shade model", GL_SHADE_MODEL, 1, R::Integers, S::Global, enums},
        {"face culling", GL_CULL_FACE, 1, R::Enabled},
        {"culled face", GL_CULL_FACE_MODE, 1, R::Integers, S::Global, enums},
        {"polygon mode", GL_POLYGON_MODE, 2, R::Integers, S::Global, enums},
        {"line width", GL_LINE_WIDTH, 1, R::Floats},
        {"point size", GL_POINT_SIZE, 1, R::Floats},
        {"colour writes", GL_COLOR_WRITEMASK, 4, R::Integers},
        {"clear colour", GL_COLOR_CLEAR_VALUE, 4, R::Floats},
        {"clear depth", GL_DEPTH_CLEAR_VALUE, 1, R::Floats},
        {"current colour", GL_CURRENT_COLOR, 4, R::Floats},
        {"current secondary colour", GL_CURRENT_SECONDARY_COLOR, 4, R::Floats},
        {"current normal", GL_CURRENT_NORMAL, 3, R::Floats},
        {"current fog coordinate", GL_CURRENT_FOG_COORD, 1, R::Floats},
        {"unpack alignment", GL_UNPACK_ALIGNMENT, 1, R::Integers},
        {"pack alignment", GL_PACK_ALIGNMENT, 1, R::Integers},
        {"vertex array", GL_VERTEX_ARRAY, 1, R::Enabled},
        {"vertex array pointer", GL_VERTEX_ARRAY_POINTER, 1, R::Pointer},
        {"colour array", GL_COLOR_ARRAY, 1, R::Enabled},
        {"normal array", GL_NORMAL_ARRAY, 1, R::Enabled},

        {"1D texturing", GL_TEXTURE_1D, 1, R::Enabled, S::FixedFunctionUnits},
        {"2D texturing", GL_TEXTURE_2D, 1, R::Enabled, S::FixedFunctionUnits},
        {"3D texturing", GL_TEXTURE_3D, 1, R::Enabled, S::FixedFunctionUnits},
        {"cube map texturing", GL_TEXTURE_CUBE_MAP, 1, R::Enabled, S::FixedFunctionUnits},
        {"rectangle texturing", GL_TEXTURE_RECTANGLE_ARB, 1, R::Enabled, S::FixedFunctionUnits, numbers,
         N::RectangleTextures},
        {"texture coordinate generation S", GL_TEXTURE_GEN_S, 1, R::Enabled, S::FixedFunctionUnits},
        {"texture coordinate generation T", GL_TEXTURE_GEN_T, 1, R::Enabled, S::FixedFunctionUnits},
        {"texture environment mode", GL_TEXTURE_ENV_MODE, 1, R::TextureEnv, S::FixedFunctionUnits, enums},
        {"texture matrix", GL_TEXTURE_MATRIX, 16, R::Floats, S::CoordinateUnits},
        {"texture matrix stack depth", GL_TEXTURE_STACK_DEPTH, 1, R::Integers, S::CoordinateUnits},
        {"current texture coordinates", GL_CURRENT_TEXTURE_COORDS, 4, R::Floats, S::CoordinateUnits},
        {"1D texture binding", GL_TEXTURE_BINDING_1D, 1, R::Integers, S::ImageUnits},
        {"2D texture binding", GL_TEXTURE_BINDING_2D, 1, R::Integers, S::ImageUnits},
        {"3D texture binding", GL_TEXTURE_BINDING_3D, 1, R::Integers, S::ImageUnits},
        {"cube map texture binding", GL_TEXTURE_BINDING_CUBE_MAP, 1, R::Integers, S::ImageUnits},
        {"rectangle texture binding", GL_TEXTURE_BINDING_RECTANGLE_ARB, 1, R::Integers, S::ImageUnits, numbers,
         N::RectangleTextures},
        {"texture-coordinate array", GL_TEXTURE_COORD_ARRAY, 1, R::Enabled, S::ClientUnits},
    };
    // Each caller gets the same table, so the entries of two default snapshots line up index by
    // index.
    return rows;
}

}  // namespace ffglhost
