#pragma once
// RAVav::RenderTarget: an offscreen destination of one or (ping-pong) two sets of colour
// textures and an optional depth renderbuffer. All targets share one framebuffer object: bind
// attaches a target's buffers to it (only what differs from what is attached), resetAll detaches
// everything and returns to the main framebuffer, which the host adapter records every frame.
#include "gfx/ColorBuffer.h"
#include "gfx/DepthStencilBuffer.h"
#include "gfx/RAVavObject.h"
#include "gfx/Texture.h"

namespace RAVav {

// Records the framebuffer that resetAll returns to (the host's for the current frame).
void setMainFboId(GLuint name);

class RenderTarget : public RAVavObject {
public:
    static constexpr int maxColorBuffers = 4;

    RenderTarget() = default;
    ~RenderTarget() override;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // The shared framebuffer object while a target is bound, else the main framebuffer.
    static GLuint getCurrentFboId();
    // If a target is bound: detaches everything, binds the main framebuffer with its draw and
    // read buffers (GL_BACK for framebuffer 0) and returns to the remembered viewport.
    // Otherwise changes nothing.
    static void resetAll();
    // The same as resetAll.
    void unbind();

    // One colour texture of one level and, with withDepth, a depth renderbuffer. Binds the main
    // framebuffer. False, with the target released, when a buffer cannot be made. The colour is
    // all zero, or with zeroFilled false undefined until drawn (see ColorBuffer::create2D).
    bool create2D(int width, int height, Texture::FORMAT format, bool withDepth = false,
                  DepthStencilBuffer::FORMAT depthFormat = DepthStencilBuffer::DEPTH24, bool zeroFilled = true);
    // The same with two colour sets that flip exchanges.
    bool createPingPong2D(int width, int height, Texture::FORMAT format, bool withDepth = false,
                          DepthStencilBuffer::FORMAT depthFormat = DepthStencilBuffer::DEPTH24);

    // Binds the shared framebuffer object, sets and remembers the viewport (0, 0, width, height)
    // and attaches the current set and the depth buffer where they differ from what is attached.
    // A colour texture bound to a texture unit is unbound from it first. False for an invalid
    // target, without any GL call.
    bool bind();
    // Attaches the depth renderbuffer (or none) to the depth attachment.
    bool bindDepth();
    // Exchanges the two sets of a ping-pong target; nothing otherwise.
    void flip();
    // Recreates every colour buffer (formats kept, one level) and the depth buffer at the new
    // size, all pixels zero.
    bool resize(int width, int height);
    // Deletes every buffer; pingPong and current keep their values.
    void release();

    // colorBuffers[0][0] exists and the current set's first texture is valid.
    bool isValid() const;
    // Image size of the current texture; 0 for an invalid target.
    int getWidth() const;
    int getHeight() const;
    // The target's picture: the first texture of the current set; null for an invalid target.
    Texture* getTexture() const;

    ColorBuffer* colorBuffers[2][maxColorBuffers] = {};
    DepthStencilBuffer* depthStencil = nullptr;
    int numColorBuffers = 0;
    bool pingPong = false;
    int current = 0;

private:
    bool createSets(int sets, int width, int height, Texture::FORMAT format, bool withDepth,
                    DepthStencilBuffer::FORMAT depthFormat, bool zeroFilled);
};

}  // namespace RAVav
