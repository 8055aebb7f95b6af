#pragma once
// Frostmirth: the host's video inside a glass snow globe, with snow and a bell on "shake".
// Every frame composes a fixed 1920x1080 picture offscreen (warped input, flakes, globe) and
// draws it into the host's framebuffer fitted to the viewport, jittered while shaking.
#include "FlakeBatch.h"
#include "JingleBells.h"
#include "Snowfall.h"
#include "UnpackedPicture.h"
#include "app/QVFFGLApp.h"
#include "gfx/RenderTarget.h"
#include "gfx/ShaderProgram.h"
#include "gfx/Texture.h"

extern const char* vertexShader;
extern const char* pixelShader;

class Plugin : public QVFFGLApp {
public:
    static constexpr int kPoolSize = FlakePool::kSize;
    static constexpr int kSpriteCount = Snowfall::kSpriteCount;
    static constexpr int kSceneWidth = 1920;
    static constexpr int kSceneHeight = 1080;
    // Pixels around the globe's translucent window that linear filtering may still blend.
    static constexpr int kFilterMargin = 2;

    Plugin();
    ~Plugin() override;

    // Creates every GL resource of the scene, in order, the globe's texture last, its picture
    // unpacked meanwhile on other threads; false at the first failure, leaving what was made
    // for exit(). Needs the host's GL context current.
    bool init() override;
    // Ends a shake after 2500 ms, then runs the snow: one step or the warm-up.
    void update() override;
    // Composes the scene offscreen and draws it into the host's framebuffer (bound on entry
    // and on return). Changes viewport, matrices, blending, colour and texture bindings; the
    // adapter restores them.
    void draw() override;
    // Deletes the textures, the program and the target, and lets go of the unpacked pictures and
    // of the globe's texture. Needs the context of init current.
    void exit() override;
    void onParameterChanged(QV::Param* param) override;
    void resize(int width, int height) override;

    bool shake = false;
    bool shaking = false;
    double jitterTime = 0.0;
    // The current jitter, each instance its own: enlargement, turn in degrees and sideways push
    // in half picture widths (both before the sign), and the count of jitters chosen, whose
    // parity gives the sign.
    float scale = 1.0f;
    float rotate = 0.0f;
    float transx = 0.0f;
    int oddeven = 0;
    double shakeTime = 0.0;
    QV::Param* shakeParam = nullptr;
    RAVav::ShaderProgram program;
    // The unpacked pictures, shared with the other instances of the process, and their textures:
    // the globe's shared with the other instances in the same GL context (SharedGlobeTexture).
    std::shared_ptr<const UnpackedPicture> globePicture;
    std::shared_ptr<const UnpackedPicture> flakePicture;
    RAVav::Texture* globeTexture = nullptr;
    RAVav::Texture* flakeTexture = nullptr;
    Snowfall snow;
    FlakeBatch flakeBatch;
    RAVav::RenderTarget renderTarget;
    // The pixels of the offscreen picture that change from frame to frame: the globe picture's
    // translucent window with room for linear filtering. Empty when unknown.
    PixelRect window;
    // The target texture that the last full frame was composed into (0: none). While it is still
    // the target's, outside the window the target holds the opaque globe, and a frame redraws
    // the window alone.
    unsigned int composedInto = 0;
    JingleBells bells;

private:
    void composeOffscreen();
    void drawInput();
    void drawParticles(const PixelRect& changing, bool fullFrame);
    void drawGlobe();
    void drawComposite();
};
