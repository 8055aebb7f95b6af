/*
 * Runs the frame of one pass: begin() settles and binds the output, sets viewport, clear, colour
 * and transforms, and end() publishes the result in outputs[0]. The setOutput variants,
 * setOutputCached and setScreenOutput each choose one kind of output and switch the others off
 * through screenOutput and useLocalTarget. The pass owns only localTarget, which it creates or
 * replaces inside begin(); other targets are borrowed.
 */
#include "gfx/RenderPass.h"

#include "gfx/Drawing.h"

#include "gfx/GLState.h"
#include "gfx/RenderTarget.h"
#include "gfx/RenderTargetManager.h"
#include "util/Debug.h"

namespace RAVav {

RenderPass::RenderPass(int inputCount, int outputCount)
    : inputCount(inputCount), outputCount(outputCount) {}

RenderPass::~RenderPass() { RenderPass::release(); }

// outputTarget may point at localTarget, so it is cleared along with it; borrowed targets are
// forgotten, not deleted. Calling this again does no harm, as deleting null does nothing, and the
// destructor relies on that.
void RenderPass::release() {
    outputTarget = nullptr;
    for (RenderTarget*& aux : auxOutputs) aux = nullptr;
    delete localTarget;
    localTarget = nullptr;
}

bool RenderPass::init(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    return true;
}

void RenderPass::begin() {
    // Comes first because it sets outputTarget, which the branch below binds.
    if (useLocalTarget) updateLocalRenderTarget();
    if (screenOutput) {
        RenderTarget::resetAll();
    } else if (outputTarget && outputTarget->isValid()) {
        outputTarget->bind();
    }
    // Remembered, so a resetViewport while the pass draws returns to the pass's own area.
    setViewport(0, 0, width, height, true);
    // glClear is not limited by the viewport, so it covers the whole bound target even where the
    // pass is smaller.
    if (clearEnabled) clear(clearColor.r, clearColor.g, clearColor.b, clearColor.a, true, 1.0f);
    drawing::setColour(color.r, color.g, color.b, color.a);
    setIdentityTransform();
}

void RenderPass::end() {
    // A pass that draws to the screen has no outputTarget, so it leaves here and outputs[0] keeps
    // its earlier value.
    if (!outputTarget || !outputTarget->isValid()) return;
    // The texture is read before flip() is called; exchanging the two lines would publish whatever
    // getTexture gives after the flip.
    outputs[0] = {static_cast<float>(width), static_cast<float>(height), outputTarget->getTexture()};
    outputTarget->flip();
}

void RenderPass::update(double) {}

// Only records the size. An own target is replaced at the next begin(), when localTargetFits finds
// the difference; a borrowed one is not touched.
void RenderPass::resize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
}

void RenderPass::setOutputCached(int cacheSlot, int newWidth, int newHeight) {
    // Must precede the request below, which uses the updated width and height.
    takeSize(newWidth, newHeight);
    outputTarget = RenderTargetManager::getInstance()->getPingPongRenderTarget(
        width, height, cacheSlot, Texture::FORMAT_A8R8G8B8);
    screenOutput = false;
    useLocalTarget = false;
}

bool RenderPass::isEnabled() const { return enabled; }

void RenderPass::setEnabled(bool enable) { enabled = enable; }

// The width alone decides: with inputWidth 0 both sides come from the texture and inputHeight is
// ignored, and a null texture gives 0 by 0. The index is used as it is and must lie within inputs.
void RenderPass::setInput(int index, Texture* texture, int inputWidth, int inputHeight) {
    RenderPassTexture& input = inputs[index];
    input.texture = texture;
    if (inputWidth != 0) {
        input.width = static_cast<float>(inputWidth);
        input.height = static_cast<float>(inputHeight);
    } else {
        input.width = texture ? static_cast<float>(texture->width) : 0.0f;
        input.height = texture ? static_cast<float>(texture->height) : 0.0f;
    }
}

void RenderPass::setInput(int index, const RenderPassTexture& input) { inputs[index] = input; }

void RenderPass::setOutput(int index, const RenderPassTexture& output) { outputs[index] = output; }

// Takes the pass's size at the moment of the call; a later resize does not alter the stored entry.
void RenderPass::setOutputTexture(int index, Texture* texture) {
    outputs[index] = {static_cast<float>(width), static_cast<float>(height), texture};
}

// Nothing is allocated here. The target is made by the next begin(), and until then outputTarget
// keeps its previous value.
void RenderPass::setOutput(int newWidth, int newHeight, Texture::FORMAT format) {
    takeSize(newWidth, newHeight);
    useLocalTarget = true;
    localFormat = format;
    screenOutput = false;
}

// The target stays the caller's and must outlive its use by this pass.
void RenderPass::setOutput(RenderTarget* target, int newWidth, int newHeight) {
    takeSize(newWidth, newHeight);
    outputTarget = target;
    screenOutput = false;
    useLocalTarget = false;
}

void RenderPass::setScreenOutput(int newWidth, int newHeight) {
    takeSize(newWidth, newHeight);
    outputTarget = nullptr;
    screenOutput = true;
    useLocalTarget = false;
}

void RenderPass::setAuxOutput(int index, RenderTarget* target) { auxOutputs[index] = target; }

void RenderPass::setColor(const Color& newColor) { color = newColor; }

void RenderPass::setClearColor(const Color& newClearColor) { clearColor = newClearColor; }

void RenderPass::enableClear(bool enable) { clearEnabled = enable; }

void RenderPass::updateLocalRenderTarget() {
    // The own target is the output whenever it is chosen, also after another output was used.
    if (localTargetFits()) {
        outputTarget = localTarget;
        return;
    }
    // New buffers are checked against the bound framebuffer, which must not be the shared one
    // with this target's buffers about to be deleted from it.
    RenderTarget::resetAll();
    delete localTarget;
    localTarget = new RenderTarget;
    if (width > 0 && height > 0) {
        localTarget->createPingPong2D(width, height, localFormat, true, DepthStencilBuffer::DEPTH24);
    } else {
        QV::debugPrint("RenderPass: no size for its own target %dx%d, init it first\n", width, height);
    }
    useLocalTarget = true;
    // Reassigned on each rebuild, since outputTarget may still hold the address of the target just
    // deleted.
    outputTarget = localTarget;
}

// Zero keeps the present value, each side for itself: a 640x480 pass given (0, 720) becomes
// 640x720.
void RenderPass::takeSize(int newWidth, int newHeight) {
    if (newWidth != 0) width = newWidth;
    if (newHeight != 0) height = newHeight;
}

bool RenderPass::localTargetFits() const {
    // The order matters: the pointer and validity are tested before the texture is dereferenced
    // for its format. A change of width, height or format alone is enough to force a rebuild.
    return localTarget && localTarget->isValid() && localTarget->getWidth() == width &&
           localTarget->getHeight() == height &&
           localTarget->getTexture()->format == localFormat;
}

}  // namespace RAVav
