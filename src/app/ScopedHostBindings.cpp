#include "app/ScopedHostBindings.h"

#include <GL/glext.h>

#include <string>

#include "gfx/GLHelpers.h"

namespace {

// The names live as long as the process, so that the cached answers are found without
// building a string per call.
bool hasSeparateReadFramebuffer() {
    static const std::string blit = "GL_EXT_framebuffer_blit";
    static const std::string framebufferObject = "GL_ARB_framebuffer_object";
    return qvGLExtension(blit) || qvGLExtension(framebufferObject);
}

bool hasVertexArrayObjects() {
    static const std::string vertexArrayObject = "GL_ARB_vertex_array_object";
    return qvGLExtension(vertexArrayObject);
}

GLint boundName(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return name;
}

GLuint asName(GLint name) {
    return static_cast<GLuint>(name);
}

}  // namespace

ScopedHostBindings::ScopedHostBindings()
    : separateReadFramebuffer(hasSeparateReadFramebuffer()), vertexArrayObjects(hasVertexArrayObjects()) {
    // The element-array binding belongs to the vertex array object: the one of the object
    // bound while our code runs is saved, and the host's own object is not touched.
    if (vertexArrayObjects) {
        lastVertexArray = boundName(GL_VERTEX_ARRAY_BINDING);
        glBindVertexArray(0);
    }
    lastArrayBuffer = boundName(GL_ARRAY_BUFFER_BINDING);
    lastElementArrayBuffer = boundName(GL_ELEMENT_ARRAY_BUFFER_BINDING);
    lastPixelPackBuffer = boundName(GL_PIXEL_PACK_BUFFER_BINDING);
    lastPixelUnpackBuffer = boundName(GL_PIXEL_UNPACK_BUFFER_BINDING);
    lastProgram = boundName(GL_CURRENT_PROGRAM);
    lastDrawFramebuffer = boundName(GL_FRAMEBUFFER_BINDING_EXT);
    if (separateReadFramebuffer) lastReadFramebuffer = boundName(GL_READ_FRAMEBUFFER_BINDING_EXT);
    lastRenderbuffer = boundName(GL_RENDERBUFFER_BINDING_EXT);
    setUp();
}

// The library knows one framebuffer binding for drawing and reading, draws from client memory
// and uploads and reads client pixels.
void ScopedHostBindings::setUp() const {
    for (GLenum target :
         {GL_ARRAY_BUFFER, GL_ELEMENT_ARRAY_BUFFER, GL_PIXEL_PACK_BUFFER, GL_PIXEL_UNPACK_BUFFER})
        glBindBuffer(target, 0);
    glUseProgram(0);
    if (separateReadFramebuffer) glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, asName(lastDrawFramebuffer));
}

ScopedHostBindings::~ScopedHostBindings() {
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, asName(lastRenderbuffer));
    if (separateReadFramebuffer) {
        glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, asName(lastDrawFramebuffer));
        glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, asName(lastReadFramebuffer));
    } else {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, asName(lastDrawFramebuffer));
    }
    glUseProgram(asName(lastProgram));
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, asName(lastPixelUnpackBuffer));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, asName(lastPixelPackBuffer));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, asName(lastElementArrayBuffer));
    glBindBuffer(GL_ARRAY_BUFFER, asName(lastArrayBuffer));
    if (vertexArrayObjects) glBindVertexArray(asName(lastVertexArray));
}
