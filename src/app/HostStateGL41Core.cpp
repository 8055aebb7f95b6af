#include "app/HostState.h"

#include "gfx/Drawing.h"
#include "gfx/GLEntryPoints.h"
#include "gfx/Texture.h"
#include "gfx/TextureBindingLog.h"

namespace {

// The state of the FFGL 2 contract that the library's calls change, at its defaults. Textures are
// left bound by more than the sampler table records (creating one binds it on the active unit):
// every target on every unit that the library bound to during the call is emptied.
void setContractDefaults() {
    glUseProgram(0);
    RAVav::Texture::resetAllSamplers();
    RAVav::textureBindingLog::unbindNoted();
    for (GLenum target : {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER})
        glBindBuffer(target, 0);
    glBindVertexArray(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace

bool insideHostState(HostCall, RAVav::drawing::Resources* resources, const std::function<bool()>& step) {
    GLint lastViewport[4], lastScissorBox[4], lastDrawFramebuffer = 0, lastReadFramebuffer = 0;
    GLfloat lastClearColour[4], lastClearDepth = 1.0f;
    glGetIntegerv(GL_VIEWPORT, lastViewport);
    glGetIntegerv(GL_SCISSOR_BOX, lastScissorBox);
    const GLboolean lastScissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &lastDrawFramebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &lastReadFramebuffer);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, lastClearColour);
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &lastClearDepth);

    RAVav::drawing::begin(resources);
    const bool done = step();
    RAVav::drawing::end();

    setContractDefaults();
    glViewport(lastViewport[0], lastViewport[1], lastViewport[2], lastViewport[3]);
    glScissor(lastScissorBox[0], lastScissorBox[1], lastScissorBox[2], lastScissorBox[3]);
    if (lastScissorTest) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(lastDrawFramebuffer));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(lastReadFramebuffer));
    glClearColor(lastClearColour[0], lastClearColour[1], lastClearColour[2], lastClearColour[3]);
    glClearDepth(lastClearDepth);
    return done;
}
