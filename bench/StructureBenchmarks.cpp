// What other structures of the scene's drawing would cost, drawn beside the scene's own in the
// same run: the globe picture with and without blending, and the fisheye quad with the scene's
// fragment shader and with one that finds the same direction without atan, cos and sin. Each iteration draws into the host's
// 1920x1080 framebuffer with the scene's textures and ends with glFinish. These are estimates
// for a decision, not the plug-in's drawing.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "BenchHost.h"
#include "BenchmarkHost.h"
#include "TickedScene.h"
#include "gfx/ShaderProgram.h"
#include "gfx/Texture.h"

namespace {

void identityMatrices() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The scene's fisheye with the angle's cosine and sine taken straight from the unit vector.
const char* const fisheyeWithoutTrigonometry =
    "VARYING vec2 vpos; uniform sampler2D texture; uniform float fishy; uniform vec2 maxCoords; "
    "void main(void) { float r = length(vpos); vec2 direction = vpos / r; "
    "r = mix(r, (r * r) / sqrt(2.0), fishy); "
    "FRAGMENT_COLOUR = texture2D(texture, (r * direction / 2.0 + 0.5) * maxCoords); }";

HostSurfaces* sceneSizedSurfaces(benchmark::State& state) {
    HostSurfaces* surfaces = benchmarkHost().surfaces(Plugin::kSceneWidth, Plugin::kSceneHeight);
    if (surfaces == nullptr) state.SkipWithError("no host framebuffer");
    return surfaces;
}

// range(0): 1 with the scene's alpha blending, 0 without.
void BM_GlobeQuad(benchmark::State& state) {
    TickedScene scene;
    if (!scene.isReady()) return state.SkipWithError("Plugin::init failed");
    HostSurfaces* surfaces = sceneSizedSurfaces(state);
    if (surfaces == nullptr) return;
    for (auto _ : state) {
        surfaces->target.bind();
        identityMatrices();
        if (state.range(0) != 0) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        scene.plugin.globeTexture->draw(-1.0f, -1.0f, 2.0f, 2.0f, false);
        glDisable(GL_BLEND);
        glFinish();
    }
}

// range(0): 1 the scene's fragment shader, 0 the one without trigonometry. The quad covers the
// scene's 1056 x 594 pixels of the 1920x1080 target, sampling the host's 1920x1080 input.
void BM_FisheyeQuad(benchmark::State& state) {
    HostSurfaces* surfaces = sceneSizedSurfaces(state);
    if (surfaces == nullptr) return;
    RAVav::ShaderProgram program;
    if (!program.loadPortable(vertexShader, state.range(0) != 0 ? pixelShader : fisheyeWithoutTrigonometry))
        return state.SkipWithError("the fisheye program does not build");
    for (auto _ : state) {
        surfaces->target.bind();
        identityMatrices();
        glScalef(0.55f, 0.55f, 1.0f);
        glTranslatef(0.0f, 0.5f, 0.0f);
        glUseProgram(program.programId);
        glUniform1i(program.getUniformLocation("texture"), 0);
        glUniform1f(program.getUniformLocation("fishy"), 0.75f);
        glUniform2f(program.getUniformLocation("maxCoords"), 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, surfaces->input.name());
        glBegin(GL_QUADS);
        glVertex2f(-1.0f, -1.0f), glVertex2f(1.0f, -1.0f), glVertex2f(1.0f, 1.0f), glVertex2f(-1.0f, 1.0f);
        glEnd();
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        glFinish();
    }
}

}  // namespace

BENCHMARK(BM_GlobeQuad)->ArgName("blended")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FisheyeQuad)->ArgName("trigonometry")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
