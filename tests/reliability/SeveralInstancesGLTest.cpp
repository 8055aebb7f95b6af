// Four instances of the effect in one host, each with a viewport of its own, their frames and
// parameter changes interleaved in changing orders. A resting instance draws exactly what a
// lone instance of its size draws, even while another one shakes, and the shaking one jitters
// in every frame of its shake's second, as it does alone: the jitter, the snow and the bell are
// each instance's own. The shaking instance shows snow and the others none.
#include <vector>

#include "FrostmirthFixture.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/VirtualClock.h"

namespace reliability {
using ffglhost::GLNameCensus;
using ffglhost::nextNames;

namespace {

struct Size {
    int width;
    int height;
};

constexpr Size sizes[] = {{64, 64}, {64, 36}, {48, 64}, {32, 20}};
constexpr int instanceCount = 4;

class SeveralInstances : public FrostmirthFixture {
protected:
    // A frame of `instance` into a cleared framebuffer of its own size, read back.
    ffglhost::Image drawn(ffglhost::PluginInstance& instance, int index) {
        ffglhost::HostFramebuffer& framebuffer = framebuffers[index];
        framebuffer.clear(0.2f, 0.6f, 0.4f, 1.0f);
        EXPECT_TRUE(instance.processFrame({&input}, framebuffer.id())) << "instance " << index;
        return framebuffer.read();
    }

    ffglhost::HostFramebuffer framebuffers[instanceCount];
};

TEST_F(SeveralInstances, RestingInstancesDrawWhatALoneInstanceDrawsWhileAnotherShakes) {
    const GLNameCensus before(nextNames());
    for (int i = 0; i < instanceCount; ++i) ASSERT_TRUE(framebuffers[i].create(sizes[i].width, sizes[i].height, false));
    std::vector<ffglhost::Image> lone;
    for (int i = 0; i < instanceCount; ++i) {
        auto instance = instantiate(sizes[i].width, sizes[i].height);
        ASSERT_NE(instance, nullptr);
        lone.push_back(drawn(*instance, i));
    }

    std::vector<std::unique_ptr<ffglhost::PluginInstance>> instances;
    for (int i = 0; i < instanceCount; ++i) instances.push_back(instantiate(sizes[i].width, sizes[i].height));
    const int shaker = 1;
    int snowPixels = 0;
    for (int round = 0; round < 45; ++round) {
        ffglhost::virtualclock::advance(secondsPerFrame);
        if (round == 5) {
            ASSERT_TRUE(instances[shaker]->setParameter(shakeParameter, 1.0f));
        }
        // A new order every round: rotated, and reversed every other round; before its frame
        // every instance gets a release of the button, which changes nothing.
        for (int k = 0; k < instanceCount; ++k) {
            const int step = round % 2 == 0 ? k : instanceCount - 1 - k;
            const int i = (step + round) % instanceCount;
            EXPECT_TRUE(instances[i]->setParameter(shakeParameter, 0.0f)) << "a release of a released button failed";
            const ffglhost::Image picture = drawn(*instances[i], i);
            const int differing = differingPixels(picture, lone[i]);
            if (i != shaker || round < 5) {
                EXPECT_EQ(differing, 0) << "instance " << i << " in round " << round << " differs from a lone instance of "
                                        << sizes[i].width << "x" << sizes[i].height << " in " << differing << " pixels";
            } else {
                const bool jittered = differing > int(picture.rgba.size() / 4 / 10);
                const bool shakeSecond = round < 5 + 30;
                if (shakeSecond) {
                    // A new jitter every 50 ms, every other round, kept in the rounds between.
                    EXPECT_TRUE(jittered) << "the shaken instance stands still in round " << round << " of its shake";
                } else {
                    EXPECT_FALSE(jittered) << "the shaken instance still jitters in round " << round;
                    snowPixels += differing;
                }
            }
        }
    }
    EXPECT_GT(snowPixels, 0) << "no snow falls in the shaken instance";
    instances.clear();
    for (auto& framebuffer : framebuffers) framebuffer.release();
    EXPECT_EQ(GLNameCensus(nextNames()).leftSince(before), "") << "GL objects outlive the instances";
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

}  // namespace
}  // namespace reliability
