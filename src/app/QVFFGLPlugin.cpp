#include "app/QVFFGLPlugin.h"

#include "gfx/GLEntryPoints.h"

#include "app/FrameClock.h"
#include "app/HostState.h"
#include "gfx/Drawing.h"
#include "gfx/RenderTarget.h"
#include "gfx/Texture.h"
#include "util/Log.h"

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
    QV::logMessagef("The fuckin input viewport is %d %d %d %d\n", static_cast<int>(viewport->x),
                static_cast<int>(viewport->y), static_cast<int>(viewport->width),
                static_cast<int>(viewport->height));
    storeViewport(viewport);
    QV::logMessagef("The fuckin app viewport is %d %d %d %d\n", app->viewportX, app->viewportY,
                app->viewportWidth, app->viewportHeight);
    recordHostFramebuffer();
    // The drawing objects are made inside the saved state, which they are begun in for init.
    const bool initialised = insideHostState(HostCall::Setup, nullptr, [this] {
        drawingResources = RAVav::drawing::createResources();
        if (!drawingResources) return false;
        RAVav::drawing::begin(drawingResources);
        return app->init();
    });
    if (!initialised) return FF_FAIL;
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
    insideHostState(HostCall::Setup, drawingResources, [this] {
        app->exit();
        RAVav::drawing::end();
        RAVav::drawing::destroyResources(drawingResources);
        drawingResources = nullptr;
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
    insideHostState(HostCall::Frame, drawingResources, [this] {
        app->draw();
        return true;
    });
    return FF_SUCCESS;
}

// A required input beyond the module's slots can never be present.
bool QVFFGLPlugin::requiredInputsPresent() const {
    for (int i = 0; i < GetMinInputs(); ++i)
        if (i >= QVFFGLApp::maxInputTextures || app->inputTextures[i] == nullptr) return false;
    return true;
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
