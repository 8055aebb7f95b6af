#pragma once
// The per-instance adapter between the FFGL instance interface and one application module:
// it stores the host viewport, runs the module's init and exit, measures the time between
// frames, wraps the host's input textures, records the host's framebuffer for the GL layer and
// shields the host's GL state from the module's draw. Its parameter operations, in
// QVFFGLPluginParameters.cpp, expose the module's parameters to the host.
#include <memory>

#include "app/QVFFGLApp.h"
#include "gfx/Drawing.h"
#include "ffgl/FreeFrameGLPlugin.h"

class QVFFGLPlugin : public CFreeFrameGLPlugin {
public:
    // Takes ownership of `app`, whose parameters must be registered already: they are
    // announced to the host here.
    QVFFGLPlugin(QVFFGLApp* app, int minInputs, int maxInputs);
    // Destroys the module (after DeInitGL has run its exit, when it was initialised).
    ~QVFFGLPlugin() override;

    // A factory body for plug-ins: a new App behind a new adapter, stored through `instance`.
    // If a constructor throws, nothing is left behind and the exception propagates.
    template <class App>
    static FFResult create(CFreeFrameGLPlugin** instance, int minInputs, int maxInputs) {
        auto app = std::make_unique<App>();
        *instance = new QVFFGLPlugin(app.get(), minInputs, maxInputs);
        app.release();
        return FF_SUCCESS;
    }

    // Prints both viewport lines, copies the viewport into the module, records the framebuffer
    // the host has bound as the one to return to, and runs the module's init, whose GL objects
    // it leaves as init leaves them; the host's attribute groups, client arrays and object
    // bindings (ScopedHostBindings) read as before. FF_FAIL when init fails.
    FFResult InitGL(const FFGLViewportStruct* viewport) override;
    // Records the framebuffer the host has bound as the one to return to, then runs the
    // module's exit, keeping the host's state as InitGL does.
    FFResult DeInitGL() override;
    // A text owned by the module or this adapter, or null ("No param!" printed for a number
    // without a parameter).
    const char* GetParameterDisplay(FFUInt32 number) override;
    // FF_FAIL, changing nothing, for a number without a parameter, a type the host cannot set,
    // a null text or array address, or a selection value outside the int range.
    FFResult SetParameter(const SetParameterStruct* parameter) override;
    // A float's bits, a text's or float array's address, or FF_FAIL.
    FFWord GetParameter(FFUInt32 number) override;
    // Measures the frame interval, updates the module, wraps the inputs and, when the required
    // inputs have been supplied, draws the module into the host's framebuffer; an input whose
    // handle names no texture (any more) is drawn as texture 0. The host gets its state back as
    // app/HostState.h says: on GL 2.1 its matrix mode, its three matrices (texture matrix of the
    // active unit), every attribute group, its client state and its object bindings.
    FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) override;
    // The time is not used.
    FFResult SetTime(double time) override;
    FFResult Connect() override;
    FFResult Disconnect() override;
    FFResult Resize(const FFGLViewportStruct* viewport) override;

    // Wraps input slots 0 to 2 of the frame record; missing entries leave their slot as it was.
    // No GL call but the sampler bookkeeping of a new wrapper (a GL_MAX_TEXTURE_UNITS query).
    void setupInputTextures(const ProcessOpenGLStruct* frame);
    // Announces the module's parameters as parameter descriptions.
    void initParameters();

    double lastTickCount = 0.0;
    char displayText[128] = {};
    bool glInitialised = false;
    QVFFGLApp* app;
    // The module's drawing objects, from InitGL to DeInitGL.
    RAVav::drawing::Resources* drawingResources = nullptr;

private:
    // The module's parameter at `number`, or null.
    QV::Param* paramAt(FFUInt32 number) const;
    void storeViewport(const FFGLViewportStruct* viewport);
    bool requiredInputsPresent() const;
    void forgetDeletedInputTextures();
};
