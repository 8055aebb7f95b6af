// What the host gets back from a frame: every row of the state table must read after
// FF_PROCESSOPENGL what it read before, with the host's state at GL defaults and with a host
// that has set its own matrices, attributes and client arrays, into a framebuffer object and
// into the window system's framebuffer. The test plug-in disturbs all of it on purpose.
#include <GL/gl.h>

#include "HostFixture.h"
#include "ffglhost/GLStateSnapshot.h"

namespace hosttest {
namespace {

using ffglhost::GLStateSnapshot;

struct ContractRow {
    const char* name;
    bool windowSystem;
    bool hostState;
};

std::ostream& operator<<(std::ostream& out, const ContractRow& row) {
    return out << row.name;
}

class GLStateContract : public HostFixture, public ::testing::WithParamInterface<ContractRow> {};

TEST_P(GLStateContract, HostGetsItsStateBackAfterAFrame) {
    const ContractRow& row = GetParam();
    ffglhost::HostTexture input;
    ASSERT_TRUE(input.create(gradient(32, 32), false));
    ffglhost::HostFramebuffer framebuffer;
    ASSERT_TRUE(framebuffer.create(64, 64, row.windowSystem));
    auto instance = instantiate();
    framebuffer.bind();
    if (row.hostState) ffglhost::setHostState(64, 64, input.name());
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const GLStateSnapshot before;
    ASSERT_TRUE(instance->processFrame({&input}, framebuffer.id()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the frame left a GL error";
    EXPECT_EQ(GLStateSnapshot().differencesFrom(before), "") << "the frame leaked host state";
    ASSERT_EQ(journalCount(journal(*instance), "draw"), 1) << "the plug-in did not draw";
    if (row.hostState) ffglhost::resetHostState(64, 64);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, GLStateContract,
    ::testing::Values(ContractRow{"GL defaults, framebuffer object", false, false},
                      ContractRow{"GL defaults, window framebuffer", true, false},
                      ContractRow{"host state, framebuffer object", false, true},
                      ContractRow{"host state, window framebuffer", true, true}),
    [](const auto& info) { return std::string(info.param.hostState ? "HostState" : "Defaults") +
                                  (info.param.windowSystem ? "Window" : "Object"); });

}  // namespace
}  // namespace hosttest
