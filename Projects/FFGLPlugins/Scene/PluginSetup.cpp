// Construction, GL set-up and tear-down of the scene.
#include "Plugin.h"

#include "PictureTexture.h"
#include "SharedGlobeTexture.h"

Plugin::Plugin() : flakeBatch(kPoolSize) { shakeParam = params.addEvent("shake", &shake); }

Plugin::~Plugin() = default;

bool Plugin::init() {
    // The globe unpacks on other threads while this one makes everything else.
    auto globeUnpacking = UnpackedPicture::globeInBackground();
    if (!program.loadPortable(vertexShader, pixelShader)) return false;

    flakePicture = UnpackedPicture::flakes();
    if (!flakePicture) return false;
    flakeTexture = createPictureTexture(*flakePicture);
    if (!flakeTexture->isValid()) return false;

    snow.restart();

    composedInto = 0;
    // Not zero-filled: the first frame draws every pixel of the target (see composeOffscreen).
    renderTarget.create2D(kSceneWidth, kSceneHeight, RAVav::Texture::FORMAT_A8R8G8B8, true,
                          RAVav::DepthStencilBuffer::DEPTH24, false);
    if (!renderTarget.isValid()) return false;

    globePicture = globeUnpacking.get();
    if (!globePicture) return false;
    globeTexture = SharedGlobeTexture::take(*globePicture);
    if (!globeTexture->isValid()) return false;
    window = globePicture->translucentBounds(kFilterMargin);
    return true;
}

void Plugin::exit() {
    SharedGlobeTexture::letGo(globeTexture);
    globeTexture = nullptr;
    delete flakeTexture;
    flakeTexture = nullptr;
    globePicture.reset();
    flakePicture.reset();
    program.release();
    renderTarget.release();
}

void Plugin::resize(int, int) {}
