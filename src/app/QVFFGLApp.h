#pragma once
// An application module that runs under an FFGL host: it adds the host's input textures, the
// host viewport, the module's parameter list (whose order is the FFGL parameter numbering),
// the time between frames, and hooks for parameter changes, display texts, resizing and
// connection. The host adapter QVFFGLPlugin drives exactly one.
#include "app/AppModule.h"
#include "params/ParamList.h"

namespace QV {
class Param;
}
namespace RAVav {
class Texture;
}

class QVFFGLApp : public QVApp::AppModule {
public:
    static constexpr int maxInputTextures = 3;

    QVFFGLApp() = default;
    // Releases the parameters and the input-texture wrappers; the host's textures they name
    // are left alone.
    ~QVFFGLApp() override;

    // After a host change of `param` while GL is initialised.
    virtual void onParameterChanged(QV::Param* param);
    // The display text of `param`, or null to let the adapter format the value.
    virtual const char* getParameterDisplay(QV::Param* param);
    // After the host resized the viewport (already stored in the viewport fields).
    virtual void resize(int width, int height);
    virtual void connect();
    virtual void disconnect();

    // Wrappers of the host's input textures, made by the adapter the first time an input is
    // supplied and refreshed every frame. They do not own the GL textures they name.
    RAVav::Texture* inputTextures[maxInputTextures] = {nullptr, nullptr, nullptr};
    // The host viewport, valid from init on (zero before).
    int viewportX = 0;
    int viewportY = 0;
    int viewportWidth = 0;
    int viewportHeight = 0;
    QV::ParamList params;
    // Milliseconds between the last two frames, valid from the first update on (zero before).
    double frameInterval = 0.0;
};
