#pragma once
// RAVav::RenderPass: the base of every drawing step that reads up to four textures and writes one
// picture. It draws into the main framebuffer, a render target given to it, a target shared
// through the render-target cache, or a ping-pong target of its own (the default). Subclasses
// implement render() as begin(), drawing, end(); end() publishes the picture as output 0 and
// flips the target so that a following pass can read it while the next frame draws into the
// other buffer.
#include "gfx/Color.h"
#include "gfx/RAVavObject.h"
#include "gfx/RenderPassTexture.h"
#include "gfx/Texture.h"
#include "params/ParamList.h"

namespace RAVav {

class RenderTarget;

class RenderPass : public RAVavObject {
public:
    using Color = QVMath::_Color<float, 255>;
    static constexpr int maxInputs = 4;
    static constexpr int maxOutputs = 4;

    RenderPass(int inputCount, int outputCount);
    ~RenderPass() override;
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    // Forgets the output target and the auxiliary outputs and deletes the pass's own target.
    virtual void release();
    // Stores the output size; true.
    virtual bool init(int width, int height);
    // Binds the output (its own target made or remade first when that is the output; the main
    // framebuffer for a screen output; an invalid target is skipped and the bound framebuffer
    // stays), sets and remembers the viewport (0, 0, width, height), clears colour to clearColor
    // and depth to 1 when clearing is enabled, sets the current colour, and leaves identity
    // projection and modelview matrices with the modelview matrix selected.
    virtual void begin();
    // With a valid output target: output 0 becomes the picture just drawn and the target flips
    // to its other buffer. No GL call.
    virtual void end();
    virtual void update(double time);
    virtual void render() = 0;
    // Stores the output size.
    virtual void resize(int width, int height);
    // Draws into the cache's ping-pong target for this slot and size band (RenderTargetManager);
    // the size is taken first. A target the cache cannot make leaves no output target.
    virtual void setOutputCached(int cacheSlot, int width, int height);
    // The enable flag is for the owner of the pass; nothing in the pass looks at it.
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enable);

    // Input index reads `texture`; a width of 0 takes the texture's own picture size, any other
    // width takes (width, height) as given. Indices run from 0 to 3.
    void setInput(int index, Texture* texture, int width, int height);
    void setInput(int index, const RenderPassTexture& input);
    void setOutput(int index, const RenderPassTexture& output);
    // Output index refers to `texture` with the pass's current size.
    void setOutputTexture(int index, Texture* texture);

    // The output setters take a width and a height that are not 0; 0 keeps the current value.
    // The pass's own ping-pong target in `format`, (re)made by the next begin().
    void setOutput(int width, int height, Texture::FORMAT format);
    // `target`, not owned.
    void setOutput(RenderTarget* target, int width, int height);
    // The main framebuffer (the host's, RAVav::setMainFboId); needs no GL object.
    void setScreenOutput(int width, int height);
    void setAuxOutput(int index, RenderTarget* target);

    void setColor(const Color& newColor);
    void setClearColor(const Color& newClearColor);
    void enableClear(bool enable);

    // Keeps the pass's own target when it is valid and of the pass's size and format, else
    // returns to the main framebuffer (RenderTarget::resetAll), deletes it and makes a new one
    // (ping-pong, with a 24-bit depth buffer). The own target becomes the output target, even if
    // making it failed.
    void updateLocalRenderTarget();

    QV::ParamList params;
    RenderTarget* outputTarget = nullptr;
    RenderTarget* auxOutputs[maxOutputs] = {};
    RenderTarget* localTarget = nullptr;
    bool useLocalTarget = true;
    Texture::FORMAT localFormat = Texture::FORMAT_A8R8G8B8;
    bool screenOutput = false;
    bool clearEnabled = true;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color clearColor{0.0f, 0.0f, 0.0f, 0.0f};
    int width = 0;
    int height = 0;
    int inputCount;
    int outputCount;
    bool enabled = true;
    RenderPassTexture outputs[maxOutputs];
    RenderPassTexture inputs[maxInputs];

private:
    void takeSize(int newWidth, int newHeight);
    bool localTargetFits() const;
};

}  // namespace RAVav
