#include "app/QVFFGLPlugin.h"

#include "gfx/GLEntryPoints.h"

#include <cstdio>

#include "app/FrameClock.h"
#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"

namespace {

// An interval longer than this (a pause, the first frame after a stall) counts as this.
constexpr double longestInterval = 1000.0;
constexpr double intervalAfterPause = 30.0;

// The framebuffer the host has bound for this call becomes the one the GL layer returns to. The
// one recorded by an earlier frame may have been deleted or remade by the host since.
void recordHostFramebuffer() {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &bound);
    RAVav::setMainFboId(static_cast<GLuint>(bound));
}

// Runs the module's init or exit with the host's attribute groups, client arrays and
// renderbuffer binding saved, and gives them back: hosts instantiate and de-instantiate in the
// middle of their own drawing. Objects made or deleted stay so; the framebuffer binding is the
// host's again because the GL layer returns to the recorded one.
template <typename Step>
bool insideSavedHostState(Step step) {
    GLint lastRenderbuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &lastRenderbuffer);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    const bool done = step();
    glPopClientAttrib();
    glPopAttrib();
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, static_cast<GLuint>(lastRenderbuffer));
    return done;
}

}  // namespace

QVFFGLPlugin::QVFFGLPlugin(QVFFGLApp* app, int minInputs, int maxInputs) : app(app) {
    SetMinInputs(minInputs);
    SetMaxInputs(maxInputs);
    initParameters();
}

QVFFGLPlugin::~QVFFGLPlugin() {
    delete app;
}

FFResult QVFFGLPlugin::InitGL(const FFGLViewportStruct* viewport) {
    if (!RAVav::bindGLEntryPoints()) return FF_FAIL;
    std::printf("The fuckin input viewport is %d %d %d %d\n", static_cast<int>(viewport->x),
                static_cast<int>(viewport->y), static_cast<int>(viewport->width),
                static_cast<int>(viewport->height));
    storeViewport(viewport);
    std::printf("The fuckin app viewport is %d %d %d %d\n", app->viewportX, app->viewportY,
                app->viewportWidth, app->viewportHeight);
    recordHostFramebuffer();
    if (!insideSavedHostState([this] { return app->init(); })) return FF_FAIL;
    glInitialised = true;
    lastTickCount = QVApp::getTickCount();
    return FF_SUCCESS;
}

void QVFFGLPlugin::storeViewport(const FFGLViewportStruct* viewport) {
    app->viewportX = static_cast<int>(viewport->x);
    app->viewportY = static_cast<int>(viewport->y);
    app->viewportWidth = static_cast<int>(viewport->width);
    app->viewportHeight = static_cast<int>(viewport->height);
}

FFResult QVFFGLPlugin::DeInitGL() {
    recordHostFramebuffer();
    insideSavedHostState([this] {
        app->exit();
        return true;
    });
    glInitialised = false;
    return FF_SUCCESS;
}

FFResult QVFFGLPlugin::ProcessOpenGL(ProcessOpenGLStruct* frame) {
    const double now = QVApp::getTickCount();
    const double interval = now - lastTickCount;
    lastTickCount = now;
    app->frameInterval = interval > longestInterval ? intervalAfterPause : interval;
    app->update();
    setupInputTextures(frame);
    if (!requiredInputsPresent()) return FF_FAIL;
    forgetDeletedInputTextures();
    RAVav::setMainFboId(frame->HostFBO);
    drawInsideSavedState();
    return FF_SUCCESS;
}

// A required input beyond the module's slots can never be present.
bool QVFFGLPlugin::requiredInputsPresent() const {
    for (int i = 0; i < GetMinInputs(); ++i)
        if (i >= QVFFGLApp::maxInputTextures || app->inputTextures[i] == nullptr) return false;
    return true;
}

// Save, hand the module identity matrices and let it draw, restore. Leaves behind what the
// module leaves of the framebuffer binding, the current program and object contents.
void QVFFGLPlugin::drawInsideSavedState() {
    GLint lastMatrixMode = GL_MODELVIEW;
    glGetIntegerv(GL_MATRIX_MODE, &lastMatrixMode);
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPushMatrix();
        glLoadIdentity();
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Client arrays are no attribute group: the module's draws leave the vertex array enabled
    // and pointing at memory that is gone when they return.
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);

    app->draw();

    glPopClientAttrib();
    glPopAttrib();
    for (GLenum mode : {GL_TEXTURE, GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glPopMatrix();
    }
    glMatrixMode(static_cast<GLenum>(lastMatrixMode));
}

// GL would make a texture of its own under a name that is none, at the first bind: a bogus
// handle, or one that the host has deleted since it last supplied it, stays unbound.
void QVFFGLPlugin::forgetDeletedInputTextures() {
    for (RAVav::Texture* wrapper : app->inputTextures)
        if (wrapper != nullptr && wrapper->glId != 0 && !glIsTexture(wrapper->glId)) wrapper->glId = 0;
}

void QVFFGLPlugin::setupInputTextures(const ProcessOpenGLStruct* frame) {
    if (frame->inputTextures == nullptr) return;
    const FFUInt32 count = frame->numInputTextures < QVFFGLApp::maxInputTextures
                               ? frame->numInputTextures
                               : static_cast<FFUInt32>(QVFFGLApp::maxInputTextures);
    for (FFUInt32 i = 0; i < count; ++i) {
        const FFGLTextureStruct* host = frame->inputTextures[i];
        if (host == nullptr) continue;
        RAVav::Texture*& wrapper = app->inputTextures[i];
        if (wrapper == nullptr) {
            wrapper = new RAVav::Texture();
            wrapper->init();
        }
        wrapper->glId = host->Handle;
        wrapper->target = GL_TEXTURE_2D;
        wrapper->width = static_cast<int>(host->Width);
        wrapper->height = static_cast<int>(host->Height);
        wrapper->storageWidth = static_cast<int>(host->HardwareWidth);
        wrapper->storageHeight = static_cast<int>(host->HardwareHeight);
        wrapper->glFormat = GL_RGBA;
        wrapper->glType = GL_UNSIGNED_BYTE;
        wrapper->computeMaxCoords();
    }
}

FFResult QVFFGLPlugin::SetTime(double) {
    return FF_SUCCESS;
}

FFResult QVFFGLPlugin::Connect() {
    app->connect();
    return FF_SUCCESS;
}

FFResult QVFFGLPlugin::Disconnect() {
    app->disconnect();
    return FF_SUCCESS;
}

FFResult QVFFGLPlugin::Resize(const FFGLViewportStruct* viewport) {
    storeViewport(viewport);
    app->resize(app->viewportWidth, app->viewportHeight);
    return FF_SUCCESS;
}
