// Frames sent through the delivery reach the sink in the order drawn, each as it was drawn,
// although the GL thread draws over the framebuffer while the sink is still busy; a sink that
// refuses a frame stops the delivery.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "FrameDelivery.h"
#include "ffglhost/HostFramebuffer.h"

namespace {

using ffglhost::FrameDelivery;
using ffglhost::Image;

// A colour of its own for frame `index`, in every pixel but the top row's last one, which
// holds the index's complement, so that a frame assembled of two draws does not pass.
Image::Pixel colourOf(int index) { return {uint8_t(index), uint8_t(255 - index), uint8_t(index * 7), 255}; }

void draw(const ffglhost::HostFramebuffer& target, int index) {
    const Image::Pixel colour = colourOf(index);
    target.clear(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1.0f);
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.getWidth() - 1, target.getHeight() - 1, 1, 1);
    glClearColor(colour[1] / 255.0f, colour[0] / 255.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// What went wrong in a delivered frame, or "" when it is frame `index` whole.
std::string faultIn(const Image& frame, int index) {
    const Image::Pixel colour = colourOf(index);
    const Image::Pixel corner = {colour[1], colour[0], 0, 255};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const bool isCorner = x == frame.width - 1 && y == frame.height - 1;
            if (frame.pixel(x, y) != (isCorner ? corner : colour))
                return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is not frame " +
                       std::to_string(index) + "'s";
        }
    return "";
}

TEST(FrameDelivery, HandsEveryFrameOverInOrderAsItWasDrawn) {
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(64, 48, false));
    std::vector<int> indices;
    std::vector<std::string> faults;
    {
        // A sink slower than the drawing, so that frames wait mapped while others are read.
        FrameDelivery delivery([&](int index, Image& frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            indices.push_back(index);
            faults.push_back(faultIn(frame, index));
            frame = Image();
            return true;
        });
        for (int index = 1; index <= 40; ++index) {
            draw(target, index);
            ASSERT_TRUE(delivery.send(target, index)) << "frame " << index << ": " << delivery.error();
        }
        ASSERT_TRUE(delivery.finish()) << delivery.error();
    }
    ASSERT_EQ(indices.size(), 40u);
    for (size_t i = 0; i < indices.size(); ++i) {
        EXPECT_EQ(indices[i], int(i) + 1) << "frames out of order";
        EXPECT_EQ(faults[i], "") << "delivery " << i;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    GLint packBuffer = -1;
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    EXPECT_EQ(packBuffer, 0) << "a pixel-pack buffer left bound";
}

// A sink that refuses frame 3 says why itself; one that throws there is told by the delivery.
TEST(FrameDelivery, StopsAtTheFrameTheSinkRefusesOrThrowsAt) {
    for (const bool throws : {false, true}) {
        ffglhost::HostFramebuffer target;
        ASSERT_TRUE(target.create(8, 8, false));
        std::vector<int> indices;
        FrameDelivery delivery([&](int index, Image&) {
            indices.push_back(index);
            if (index == 3 && throws) throw std::runtime_error("out of buffers");
            return index < 3;
        });
        int sent = 0;
        for (int index = 1; index <= 20; ++index) {
            draw(target, index);
            if (!delivery.send(target, index)) break;
            ++sent;
        }
        EXPECT_LT(sent, 20) << "frames still taken after the sink ended the delivery";
        EXPECT_FALSE(delivery.finish());
        EXPECT_EQ(delivery.error(), throws ? "cannot hand the frame to the outputs: out of buffers" : "");
        EXPECT_EQ(indices, (std::vector<int>{1, 2, 3}));
    }
}

}  // namespace
