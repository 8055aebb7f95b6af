/*
 * Puts the OpenGL state of the current core context into a known condition around a plug-in's
 * calls. resetCoreState() unbinds objects and restores switches and values; setCoreHostState()
 * then changes some of them to values unlike the defaults. The second touches only its own few
 * rows, so the others stay as they were before it.
 */
#include "check/CoreHostState.h"

#include <algorithm>

#include "gfx/GLEntryPoints.h"

namespace ffglhost {

namespace {

constexpr GLenum bufferTargets[] = {GL_ARRAY_BUFFER,         GL_ELEMENT_ARRAY_BUFFER,
                                    GL_PIXEL_PACK_BUFFER,    GL_PIXEL_UNPACK_BUFFER,
                                    GL_UNIFORM_BUFFER,       GL_TRANSFORM_FEEDBACK_BUFFER,
                                    GL_DRAW_INDIRECT_BUFFER, GL_COPY_READ_BUFFER,
                                    GL_COPY_WRITE_BUFFER,    GL_TEXTURE_BUFFER};

constexpr GLenum textureTargets[] = {GL_TEXTURE_1D,       GL_TEXTURE_2D,          GL_TEXTURE_3D,
                                     GL_TEXTURE_1D_ARRAY, GL_TEXTURE_2D_ARRAY,    GL_TEXTURE_RECTANGLE,
                                     GL_TEXTURE_CUBE_MAP, GL_TEXTURE_CUBE_MAP_ARRAY, GL_TEXTURE_BUFFER,
                                     GL_TEXTURE_2D_MULTISAMPLE, GL_TEXTURE_2D_MULTISAMPLE_ARRAY};

// The parameters whose default is 0; the two alignments default to 4 and are set on their own.
constexpr GLenum pixelStore[] = {GL_PACK_ROW_LENGTH,   GL_PACK_SKIP_ROWS,     GL_PACK_SKIP_PIXELS,
                                 GL_PACK_IMAGE_HEIGHT, GL_PACK_SKIP_IMAGES,   GL_UNPACK_ROW_LENGTH,
                                 GL_UNPACK_SKIP_ROWS,  GL_UNPACK_SKIP_PIXELS, GL_UNPACK_IMAGE_HEIGHT,
                                 GL_UNPACK_SKIP_IMAGES};

}  // namespace

void resetCoreState(int width, int height) {
    glUseProgram(0);
    // Must come before the buffers: the GL_ELEMENT_ARRAY_BUFFER binding belongs to the bound
    // vertex array, so unbinding it first would take the index buffer out of an array the plug-in
    // left bound.
    glBindVertexArray(0);
    for (GLenum target : bufferTargets) glBindBuffer(target, 0);
    GLint units = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    for (GLint unit = 0; unit < units; ++unit) {
        // glBindTexture acts on the active unit, while glBindSampler takes the unit's number; unit
        // 0 is made active again after the loop.
        glActiveTexture(GL_TEXTURE0 + GLenum(unit));
        for (GLenum target : textureTargets) glBindTexture(target, 0);
        glBindSampler(GLuint(unit), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glDisable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 0, ~0u);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glStencilMask(~0u);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (GLenum parameter : pixelStore) glPixelStorei(parameter, 0);
}

void setCoreHostState(int width, int height, unsigned int sampler) {
    // At 1280x720 this is 1278x718 from (1, 1), with a scissor of 640x360 from (2, 2). The lower
    // bound of 1 keeps tiny sizes from giving zero or negative extents.
    glViewport(1, 1, std::max(width - 2, 1), std::max(height - 2, 1));
    glEnable(GL_SCISSOR_TEST);
    glScissor(2, 2, std::max(width / 2, 1), std::max(height / 2, 1));
    // The stencil test is not switched on here; the values differ from GL's defaults, so a plug-in
    // that puts defaults back can be told from one that restores the host's state.
    glStencilFunc(GL_EQUAL, 1, 0x0F);
    glStencilOp(GL_KEEP, GL_INCR, GL_REPLACE);
    glStencilMask(0xF0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glBindSampler(1, sampler);
}

}  // namespace ffglhost
