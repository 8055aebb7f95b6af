// What other structures of the scene's drawing would cost, drawn beside the scene's own in the
// same run: all flakes of a snowfall in one client-array draw instead of one display-list call
// each, the globe picture with and without blending, and the fisheye quad with the scene's
// fragment shader and with one that finds the same direction without atan, cos and sin. Each iteration draws into the host's
// 1920x1080 framebuffer with the scene's textures and ends with glFinish. These are estimates
// for a decision, not the plug-in's drawing.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <vector>

#include "BenchHost.h"
#include "BenchmarkHost.h"
#include "TickedScene.h"
#include "gfx/ShaderProgram.h"
#include "gfx/Texture.h"

namespace {

constexpr float kFlakeScale = 0.45f;
constexpr float kCameraDistance = 30.0f;
constexpr float kSpriteWidth = 1.0f / Plugin::kSpriteCount;

// Every live flake as one textured, coloured quad, transformed on the CPU.
class FlakeBatch {
public:
    explicit FlakeBatch(const Plugin& scene) : scene(scene) {
        positions.reserve(Plugin::kPoolSize * 4 * 3);
        texCoords.reserve(Plugin::kPoolSize * 4 * 2);
        colours.reserve(Plugin::kPoolSize * 4 * 4);
    }

    // The flake pass's viewport, projection, blending and texture, then one glDrawArrays.
    void draw() {
        fill();
        const int w = Plugin::kSceneWidth, h = Plugin::kSceneHeight;
        glViewport(w / 2 - w / 4, static_cast<int>(h + h / -1.65), w / 2, h / 2);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, static_cast<float>(w) / static_cast<float>(h), 1.0, 500.0);
        glTranslatef(0.0f, 0.0f, -kCameraDistance);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, scene.flakeTexture->glId);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
        glColorPointer(4, GL_FLOAT, 0, colours.data());
        glDrawArrays(GL_QUADS, 0, drawn * 4);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        glBindTexture(GL_TEXTURE_2D, 0);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
    }

    int flakes() const { return drawn; }

private:
    // translate(x, y, z) * rotate(angle about z) * scale(0.45) of the sprite's 2x2 quad.
    void fill() {
        positions.clear();
        texCoords.clear();
        colours.clear();
        drawn = 0;
        static const float corners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Particle* p : scene.particles) {
            if (p->active != 1.0f) continue;
            const float radians = p->angle * 3.14159265f / 180.0f;
            const float c = std::cos(radians) * kFlakeScale, s = std::sin(radians) * kFlakeScale;
            const float u0 = kSpriteWidth * static_cast<float>(spriteOf(p->list));
            for (const auto& corner : corners) {
                positions.insert(positions.end(),
                                 {p->x + c * corner[0] - s * corner[1], p->y + s * corner[0] + c * corner[1], p->z});
                texCoords.insert(texCoords.end(), {corner[0] < 0 ? u0 : u0 + kSpriteWidth, corner[1] < 0 ? 0.0f : 1.0f});
                colours.insert(colours.end(), {1.0f, 1.0f, 1.0f, p->alpha});
            }
            ++drawn;
        }
    }

    int spriteOf(unsigned int list) const {
        for (int i = 0; i < Plugin::kSpriteCount; ++i)
            if (scene.flakeLists[i] == list) return i;
        return 0;
    }

    const Plugin& scene;
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<float> colours;
    int drawn = 0;
};

void identityMatrices() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// The scene's fisheye with the angle's cosine and sine taken straight from the unit vector.
const char* const fisheyeWithoutTrigonometry =
    "varying vec2 vpos; uniform sampler2D texture; uniform float fishy; uniform vec2 maxCoords; "
    "void main(void) { float r = length(vpos); vec2 direction = vpos / r; "
    "r = mix(r, (r * r) / sqrt(2.0), fishy); "
    "gl_FragColor = texture2D(texture, (r * direction / 2.0 + 0.5) * maxCoords); }";

HostSurfaces* sceneSizedSurfaces(benchmark::State& state) {
    HostSurfaces* surfaces = benchmarkHost().surfaces(Plugin::kSceneWidth, Plugin::kSceneHeight);
    if (surfaces == nullptr) state.SkipWithError("no host framebuffer");
    return surfaces;
}

// range(0): 0 before any shake, 1 a full snowfall.
void BM_FlakesInOneDraw(benchmark::State& state) {
    TickedScene scene;
    if (!scene.isReady()) return state.SkipWithError("Plugin::init failed");
    HostSurfaces* surfaces = sceneSizedSurfaces(state);
    if (surfaces == nullptr) return;
    if (state.range(0) != 0) scene.startSnowfall();
    FlakeBatch batch(scene.plugin);
    for (auto _ : state) {
        surfaces->target.bind();
        batch.draw();
        glFinish();
    }
    state.counters["flakes"] = batch.flakes();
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
    if (!program.loadString(vertexShader, state.range(0) != 0 ? pixelShader : fisheyeWithoutTrigonometry, nullptr))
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

BENCHMARK(BM_FlakesInOneDraw)->ArgName("snowfall")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GlobeQuad)->ArgName("blended")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FisheyeQuad)->ArgName("trigonometry")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
