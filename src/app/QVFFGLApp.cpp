#include "app/QVFFGLApp.h"

#include "gfx/Texture.h"

QVFFGLApp::~QVFFGLApp() {
    params.release();
    for (RAVav::Texture*& wrapper : inputTextures) {
        if (wrapper == nullptr) continue;
        // The name is the host's: forget it so that release does not delete the texture, and
        // undo the registration init() made, which release skips for a texture without a name.
        wrapper->glId = 0;
        RAVav::Texture::deinitTexturing();
        delete wrapper;
        wrapper = nullptr;
    }
}

void QVFFGLApp::onParameterChanged(QV::Param*) {}

const char* QVFFGLApp::getParameterDisplay(QV::Param*) {
    return nullptr;
}

void QVFFGLApp::resize(int, int) {}

void QVFFGLApp::connect() {}

void QVFFGLApp::disconnect() {}
