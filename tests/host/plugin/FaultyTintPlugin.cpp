// The test plug-in with one fault of the kind that breaks hosts on stage, chosen by
// TINT_TEST_FAULT at build time: its adapter does everything right and then the fault. Each
// variant has a name and ID of its own, so that a host can tell them apart.
#include <GL/gl.h>

#include <chrono>
#include <thread>

#include "TintTestApp.h"
#include "app/QVFFGLPlugin.h"
#include "ffgl/FFGLPluginInfo.h"

namespace {

enum class Fault {
    LeavesCurrentColour,    // after every frame
    LeavesActiveUnit,       // after every frame: unit 3 active
    LeavesTextureBound,     // after every frame: the host's input texture on the active unit
    LeavesClientArray,      // after every frame: the colour array enabled
    LeaksTexture,           // one texture per instance, never deleted
    CrashesWithoutInput,    // a frame without an input reads the missing record
    ContradictsItself,      // at least two inputs, at most one
    HangsInFrame,           // every frame waits for ever
    Leaves1DTexture,        // its 1D texture bound on the active unit after FF_INSTANTIATEGL,
                            // and on the unit after the active one after every frame
    LeavesTexCoords,        // after every frame: the current texture coordinates of its quad
    LeavesLineWidth,        // after every frame: lines 2.5 pixels wide
};

constexpr Fault fault = Fault::TINT_TEST_FAULT;

void makeTexture() {
    GLint lastBinding = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &lastBinding);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 4, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(lastBinding));
}

class FaultyTintPlugin : public QVFFGLPlugin {
public:
    FaultyTintPlugin(int minInputs, int maxInputs) : QVFFGLPlugin(new TintTestApp, minInputs, maxInputs) {}

    FFResult InitGL(const FFGLViewportStruct* viewport) override {
        const FFResult result = QVFFGLPlugin::InitGL(viewport);
        if (fault == Fault::LeaksTexture) makeTexture();
        if (fault == Fault::Leaves1DTexture) {
            glGenTextures(1, &ramp);
            glBindTexture(GL_TEXTURE_1D, ramp);
            glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA8, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        return result;
    }

    FFResult DeInitGL() override {
        if (ramp != 0) glDeleteTextures(1, &ramp);
        return QVFFGLPlugin::DeInitGL();
    }

    FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) override {
        if (fault == Fault::HangsInFrame)
            while (true) std::this_thread::sleep_for(std::chrono::seconds(1));
        if (fault == Fault::CrashesWithoutInput && frame->numInputTextures == 0) {
            FFGLTextureStruct* volatile* inputs = frame->inputTextures;
            frame->HostFBO = inputs[0]->Handle;
        }
        const FFResult result = QVFFGLPlugin::ProcessOpenGL(frame);
        switch (fault) {
        case Fault::LeavesCurrentColour: glColor4f(0.5f, 0.25f, 0.75f, 0.125f); break;
        case Fault::LeavesActiveUnit: glActiveTexture(GL_TEXTURE3); break;
        case Fault::LeavesTextureBound:
            if (frame->numInputTextures > 0 && glIsTexture(frame->inputTextures[0]->Handle))
                glBindTexture(GL_TEXTURE_2D, frame->inputTextures[0]->Handle);
            break;
        case Fault::LeavesClientArray:
            glColorPointer(4, GL_FLOAT, 0, colours);
            glEnableClientState(GL_COLOR_ARRAY);
            break;
        case Fault::Leaves1DTexture: {
            GLint active = GL_TEXTURE0;
            glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
            glActiveTexture(GLenum(active + 1));
            glBindTexture(GL_TEXTURE_1D, ramp);
            glActiveTexture(GLenum(active));
            break;
        }
        case Fault::LeavesTexCoords: glTexCoord4f(0.625f, 0.0f, 0.0f, 1.0f); break;
        case Fault::LeavesLineWidth: glLineWidth(2.5f); break;
        default: break;
        }
        return result;
    }

private:
    GLuint ramp = 0;
    // What the colour array left enabled points at: memory that stays, so that only the host's
    // state is wrong, not its next draw.
    static constexpr int largestDraw = 1024;
    static inline const GLfloat colours[4 * largestDraw] = {};
};

FFResult createPluginInstance(CFreeFrameGLPlugin** instance) {
    const bool contradicts = fault == Fault::ContradictsItself;
    *instance = new FaultyTintPlugin(contradicts ? 2 : 1, 1);
    return FF_SUCCESS;
}

CFFGLPluginInfo PluginInfo(createPluginInstance, TINT_TEST_ID, TINT_TEST_NAME, 1, 500, 2, 7,
                           FF_EFFECT, "Draws its input tinted, with a fault", "A test plug-in of the host check");

}  // namespace
