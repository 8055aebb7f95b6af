// RenderTargetManager on real GL: which requests share a target, how shared targets grow, and
// that release deletes every GL object the cache made.
#include "gfx/RenderTargetManager.h"

#include "gfx/GLEntryPoints.h"
#include <gtest/gtest.h>

#include <ostream>

#include "gfx/CaseName.h"
#include "gfx/RenderTarget.h"
#include "support/GLCallCounter.h"

namespace {

using RAVav::RenderTarget;
using RAVav::RenderTargetManager;
using RAVav::Texture;

// One expected cache key: width and height rounded down to a multiple of 100, the height shifted
// up by 14 bits and the slot by 28. Each rounded size has 14 bits of room, so values up to 16383
// don't run into the next field, and the slot has four bits, 0 to 15.
struct KeyCase {
    const char* name;
    unsigned width, height, slot;
    unsigned key;
};

// The suffix u matters for the slot: 15 << 28 doesn't fit a signed 32-bit int. In the last row
// both sizes round to 0, so only the slot is left in the key.
const KeyCase kKeyCases[] = {
    {"sizes_round_down_to_the_band", 640, 480, 0, 600u | (400u << 14)},
    {"top_of_the_band", 699, 499, 0, 600u | (400u << 14)},
    {"next_width_band", 700, 480, 0, 700u | (400u << 14)},
    {"slot_in_the_top_bits", 1234, 5678, 3, 1200u | (5600u << 14) | (3u << 28)},
    {"below_the_granularity", 99, 1, 15, 15u << 28},
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// struct's raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class CacheKey : public testing::TestWithParam<KeyCase> {};

TEST_P(CacheKey, CombinesBandsAndSlot) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(c.key, RenderTargetManager::getInstance()->computeCacheIndex(c.width, c.height, c.slot));
}

INSTANTIATE_TEST_SUITE_P(Cases, CacheKey, testing::ValuesIn(kKeyCases), caseName<KeyCase>);

// Every test starts with an empty cache and ends with release(): then no GL object made during
// the test may still exist.
class RenderTargetManagerGLTest : public testing::Test {
protected:
    // The manager is one shared instance, so targets left by an earlier test in the process would
    // otherwise answer this test's requests.
    void SetUp() override { cache->release(); }
    void TearDown() override {
        // The fixture's members are destroyed after TearDown, so the cache has to let go of its
        // objects here, before leakCheck ends.
        cache->release();
        EXPECT_TRUE(cache->entries.empty());
        EXPECT_EQ(GLenum(GL_NO_ERROR), glGetError());
    }

    RenderTarget* get(int width, int height, int slot, Texture::FORMAT format = Texture::FORMAT_A8R8G8B8) {
        return cache->getPingPongRenderTarget(width, height, slot, format);
    }

    testsupport::GLObjectLeakCheck leakCheck;
    RenderTargetManager* cache = RenderTargetManager::getInstance();
};

TEST_F(RenderTargetManagerGLTest, GivesValidPingPongTargetsWithDepth) {
    RenderTarget* target = get(640, 480, 0);
    ASSERT_NE(nullptr, target);
    EXPECT_TRUE(target->isValid());
    EXPECT_TRUE(target->pingPong);
    ASSERT_NE(nullptr, target->depthStencil);
    EXPECT_EQ(RAVav::DepthStencilBuffer::DEPTH24, target->depthStencil->format);
    // The band only picks the cache entry. The target itself has the size asked for, 640x480 and
    // not 600x400.
    EXPECT_EQ(640, target->getWidth());
    EXPECT_EQ(480, target->getHeight());
    EXPECT_EQ(Texture::FORMAT_A8R8G8B8, target->colorBuffers[0][0]->texture->format);
}

// Both requests fall in band 600x400. The target grows in place, so a pointer from an earlier
// request stays good but its size may change under the holder.
TEST_F(RenderTargetManagerGLTest, SameBandSharesOneTargetGrownToTheLargestRequest) {
    RenderTarget* first = get(640, 480, 0);
    RenderTarget* second = get(699, 499, 0);
    // Without this check two null results would compare equal below.
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(699, second->getWidth());
    EXPECT_EQ(499, second->getHeight());
    EXPECT_TRUE(second->isValid());
}

// A target deleted while bound leaves the shared framebuffer object bound and empty; that must
// not make the cache's new buffers fail their completeness check.
TEST_F(RenderTargetManagerGLTest, GrowsAndMakesTargetsAfterTheBoundTargetWasDeleted) {
    RenderTarget* first = get(640, 480, 0);
    ASSERT_NE(nullptr, first);
    {
        // The closing brace destroys scratch while it is still bound, which sets up the state
        // described above.
        RenderTarget scratch;
        ASSERT_TRUE(scratch.create2D(16, 16, Texture::FORMAT_A8R8G8B8));
        ASSERT_TRUE(scratch.bind());
    }
    // 690x490 is still band 600x400 but larger than 640x480, so this has to grow the existing
    // target. The 320x240 request further down is band 300x200 and takes the other path, making a
    // new one.
    EXPECT_EQ(first, get(690, 490, 0)) << "growing the target failed";
    EXPECT_EQ(690, first->colorBuffers[0][0]->texture->width);
    EXPECT_EQ(690, first->colorBuffers[1][0]->texture->width) << "the second buffer did not grow";
    EXPECT_GE(first->depthStencil->width, 690) << "the depth buffer did not grow";
    RenderTarget* second = get(320, 240, 0);
    ASSERT_NE(nullptr, second) << "making a target failed";
    EXPECT_TRUE(second->isValid());
}

// The reverse order of the growing test: both requests are in band 800x600 and the larger comes
// first. A caller may get more pixels than it asked for, so it must read the size from the target.
TEST_F(RenderTargetManagerGLTest, SmallerRequestInTheBandKeepsTheLargerTarget) {
    RenderTarget* large = get(850, 650, 0);
    RenderTarget* small = get(800, 600, 0);
    ASSERT_NE(nullptr, large);
    EXPECT_EQ(large, small);
    EXPECT_EQ(850, small->getWidth()) << "a shared target never shrinks";
    EXPECT_EQ(650, small->getHeight());
}

TEST_F(RenderTargetManagerGLTest, BandSlotAndFormatSeparateTargets) {
    RenderTarget* base = get(699, 480, 0);
    ASSERT_NE(nullptr, base);
    // 699 and 700 differ by one pixel but round to 600 and 700.
    EXPECT_NE(base, get(700, 480, 0)) << "another width band";
    EXPECT_NE(base, get(699, 480, 1)) << "another slot";
    RenderTarget* otherFormat = get(699, 480, 0, Texture::FORMAT_A8B8G8R8);
    ASSERT_NE(nullptr, otherFormat);
    EXPECT_NE(base, otherFormat) << "another format";
    EXPECT_EQ(Texture::FORMAT_A8B8G8R8, otherFormat->colorBuffers[0][0]->texture->format);
    EXPECT_EQ(base, get(650, 450, 0)) << "the first request's band again";
    // Band 600 slot 0, band 700 slot 0 and band 600 slot 1 make three keys. The format is not part
    // of the key, so the second format's target adds no entry.
    EXPECT_EQ(3u, cache->entries.size());
}

TEST_F(RenderTargetManagerGLTest, ReleaseDeletesTargetsAndTheNextRequestMakesANewOne) {
    {
        // Scoped to this block, so it covers the explicit release and not the one in TearDown.
        testsupport::GLObjectLeakCheck releaseDeletesEveryTarget;
        ASSERT_NE(nullptr, get(640, 480, 0));
        cache->release();
        EXPECT_TRUE(cache->entries.empty());
    }
    testsupport::resetGLCalls();
    RenderTarget* again = get(640, 480, 0);
    ASSERT_NE(nullptr, again);
    EXPECT_TRUE(again->isValid());
    // Counting GL objects is the reliable sign of a new target, as the allocator may hand out the
    // old address again.
    EXPECT_GT(testsupport::glObjectsMade(), 0) << "the request after release made no new target";
}

struct BadRequest {
    const char* name;
    int width, height, slot;
    Texture::FORMAT format;
};

// Each row spoils one argument and keeps the others valid, so a refusal can only come from that
// argument.
const BadRequest kBadRequests[] = {
    {"zero_width", 0, 480, 0, Texture::FORMAT_A8R8G8B8},
    {"negative_height", 640, -1, 0, Texture::FORMAT_A8R8G8B8},
    {"negative_slot", 640, 480, -1, Texture::FORMAT_A8R8G8B8},
    {"unknown_format", 640, 480, 0, Texture::FORMAT_UNKNOWN},
    {"format_past_the_table", 640, 480, 0, static_cast<Texture::FORMAT>(14)},
};

void PrintTo(const BadRequest& r, std::ostream* os) { *os << r.name; }

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class RenderTargetManagerBadRequest : public RenderTargetManagerGLTest,
                                      public testing::WithParamInterface<BadRequest> {};

TEST_P(RenderTargetManagerBadRequest, AnswersNoneAndLeavesTheCacheAsItWas) {
    const BadRequest& r = GetParam();
    // The two bad-format rows have the same size and slot as this target, so they reach an
    // existing key and must still be refused.
    RenderTarget* existing = get(640, 480, 0);
    ASSERT_NE(nullptr, existing);
    // Reset after the valid request, so that the count below covers the refused one alone.
    testsupport::resetGLCalls();
    EXPECT_EQ(nullptr, get(r.width, r.height, r.slot, r.format));
    EXPECT_EQ(1u, cache->entries.size());
    EXPECT_EQ(0, testsupport::glObjectsMade()) << "a refused request made GL objects";
    EXPECT_EQ(640, existing->getWidth());
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderTargetManagerBadRequest, testing::ValuesIn(kBadRequests),
                         caseName<BadRequest>);

}  // namespace
