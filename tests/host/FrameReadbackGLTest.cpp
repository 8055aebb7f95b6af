// Frames read back through pixel buffer objects come out oldest first, each as it was when its
// read was started, although the framebuffer was drawn over in the meantime.
#include <gtest/gtest.h>

#include "ffglhost/FrameReadback.h"
#include "ffglhost/HostFramebuffer.h"

namespace {

using ffglhost::Image;

TEST(FrameReadback, HandsOverEachFrameAsItWasWhenStarted) {
    ffglhost::HostFramebuffer target;
    ASSERT_TRUE(target.create(5, 3, false));
    ffglhost::FrameReadback readback(2);
    target.clear(1.0f, 0.0f, 0.0f, 1.0f);
    ASSERT_TRUE(readback.start(target, 7));
    target.clear(0.0f, 0.0f, 1.0f, 0.5f);
    ASSERT_TRUE(readback.start(target, 8));
    EXPECT_TRUE(readback.isFull());
    EXPECT_FALSE(readback.start(target, 9)) << "a third frame in flight of two";
    target.clear(0.0f, 1.0f, 0.0f, 1.0f);

    Image frame;
    int tag = 0;
    ASSERT_TRUE(readback.take(frame, tag));
    EXPECT_EQ(tag, 7);
    ASSERT_EQ(frame.width, 5);
    ASSERT_EQ(frame.height, 3);
    EXPECT_EQ(frame.pixel(4, 2), (Image::Pixel{255, 0, 0, 255})) << "not the frame of the first start";
    ASSERT_TRUE(readback.take(frame, tag));
    EXPECT_EQ(tag, 8);
    EXPECT_EQ(frame.pixel(0, 0), (Image::Pixel{0, 0, 255, 128}));
    EXPECT_TRUE(readback.isEmpty());
    EXPECT_FALSE(readback.take(frame, tag));
    EXPECT_EQ(target.read().pixel(0, 0), (Image::Pixel{0, 255, 0, 255})) << "the framebuffer itself";
}

}  // namespace
