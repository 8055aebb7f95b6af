// Construction, GL set-up and tear-down of the scene.
#include "EmbeddedPictures.h"
#include "Plugin.h"

#include "gfx/GLEntryPoints.h"
#include <lzf.h>

#include <vector>

namespace {

constexpr unsigned int kGlobeBytes = Plugin::kSceneWidth * Plugin::kSceneHeight * 4;
constexpr int kStripWidth = 512;
constexpr int kStripHeight = 64;
constexpr unsigned int kStripBytes = kStripWidth * kStripHeight * 4;

// Decompresses an embedded picture into a scratch buffer and uploads it; the buffer is gone
// when this returns. Null when the data does not decompress or the texture is not valid.
RAVav::Texture* createPictureTexture(const unsigned char* packed, unsigned int packedSize, int width,
                                     int height, unsigned int bytes) {
    std::vector<unsigned char> pixels(bytes, 0);
    if (lzf_decompress(packed, packedSize, pixels.data(), bytes) == 0) return nullptr;
    auto* texture = new RAVav::Texture();
    texture->create(pixels.data(), width, height, RAVav::Texture::FORMAT_A8R8G8B8, 0);
    return texture;
}

// One 2x2 quad centred at the origin showing sprite i of the strip, its first row at the bottom.
void compileSpriteList(unsigned int list, int i) {
    const float u0 = 0.125f * static_cast<float>(i);
    const float u1 = 0.125f * static_cast<float>(i + 1);
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    glTexCoord2f(u0, 0.0f), glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(u0, 1.0f), glVertex2f(-1.0f, 1.0f);
    glTexCoord2f(u1, 1.0f), glVertex2f(1.0f, 1.0f);
    glTexCoord2f(u1, 0.0f), glVertex2f(1.0f, -1.0f);
    glEnd();
    glEndList();
}

}  // namespace

Plugin::Plugin() { shakeParam = params.addEvent("shake", &shake); }

Plugin::~Plugin() = default;

bool Plugin::init() {
    if (!program.loadString(vertexShader, pixelShader, nullptr)) return false;

    globeTexture = createPictureTexture(g_imageData, g_imageDataSize, kSceneWidth, kSceneHeight,
                                        kGlobeBytes);
    if (!globeTexture || !globeTexture->isValid()) return false;
    flakeTexture = createPictureTexture(flake::g_imageData, flake::g_imageDataSize, kStripWidth,
                                        kStripHeight, kStripBytes);
    if (!flakeTexture || !flakeTexture->isValid()) return false;

    for (Particle*& p : particles) p = new Particle();

    for (int i = 0; i < kSpriteCount; ++i) {
        flakeLists[i] = glGenLists(1);
        compileSpriteList(flakeLists[i], i);
    }

    lastUpdateTime = 0.0;
    lastSpawnTime = 0.0;
    warmUp = true;

    renderTarget.create2D(kSceneWidth, kSceneHeight, RAVav::Texture::FORMAT_A8R8G8B8, true,
                          RAVav::DepthStencilBuffer::DEPTH24);
    return renderTarget.isValid();
}

void Plugin::exit() {
    delete globeTexture;
    globeTexture = nullptr;
    delete flakeTexture;
    flakeTexture = nullptr;
    for (unsigned int& list : flakeLists) {
        if (list != 0) glDeleteLists(list, 1);
        list = 0;
    }
    for (Particle*& p : particles) {
        delete p;
        p = nullptr;
    }
    program.release();
    renderTarget.release();
}

void Plugin::resize(int, int) {}
