// What the host gets back from an instance: every row of the state table must read after
// FF_INSTANTIATEGL, FF_PROCESSOPENGL and FF_DEINSTANTIATEGL what it read before, and the frame
// must look as it does under GL's defaults. The host's state is GL's defaults, or state of its
// own (matrices, attributes, client arrays and every object binding of HostBindings), into a
// framebuffer object and into the window system's framebuffer, or one object binding alone,
// as hosts that stream video leave them. The test plug-in disturbs all of it on purpose.
#include <GL/gl.h>

#include <functional>

#include "HostFixture.h"
#include "ffglhost/GLStateSnapshot.h"
#include "ffglhost/HostBindings.h"

namespace hosttest {
namespace {

using ffglhost::GLStateSnapshot;
using ffglhost::HostBinding;

constexpr int size = 64;

struct ContractRow {
    const char* name;
    bool windowSystem;
    // Puts the host's state in place; false when the context lacks it (the row says which).
    std::function<bool(GLuint hostTexture)> setUp;
    const char* missing = "";
};

std::ostream& operator<<(std::ostream& out, const ContractRow& row) {
    return out << row.name;
}

bool glDefaults(GLuint) {
    return true;
}

bool hostState(GLuint hostTexture) {
    ffglhost::setHostState(size, size, hostTexture);
    return true;
}

ContractRow bindingRow(const char* name, HostBinding binding, const char* missing = "") {
    return {name, false, [binding](GLuint) { return ffglhost::bindHostObject(binding); }, missing};
}

class GLStateContract : public HostFixture, public ::testing::WithParamInterface<ContractRow> {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        ASSERT_TRUE(input.create(gradient(32, 32), false));
        ASSERT_TRUE(framebuffer.create(size, size, GetParam().windowSystem));
    }
    void TearDown() override {
        ffglhost::resetHostState(size, size);
        framebuffer.release();
        input.release();
        HostFixture::TearDown();
    }

    // The framebuffer cleared to grey while the host's state is at GL's defaults.
    void clearFramebuffer() { framebuffer.clear(0.5f, 0.5f, 0.5f, 1.0f); }

    // One frame of a new instance under GL's defaults.
    ffglhost::Image pictureUnderDefaults() {
        clearFramebuffer();
        auto instance = instantiate(size, size);
        EXPECT_TRUE(instance->processFrame({&input}, framebuffer.id()));
        instance.reset();
        return framebuffer.read();
    }

    // After each call of the instance, every row reads as before it and no GL error is left.
    void expectUnchangedBy(const char* call, const std::function<void()>& run) {
        const GLStateSnapshot before;
        run();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << call << " left a GL error";
        EXPECT_EQ(GLStateSnapshot().differencesFrom(before), "") << call << " leaked host state";
    }

    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer framebuffer;
};

TEST_P(GLStateContract, HostGetsItsStateBackAndTheFrameLooksAsUnderDefaults) {
    const ContractRow& row = GetParam();
    const ffglhost::Image expected = pictureUnderDefaults();

    clearFramebuffer();
    if (!row.setUp(input.name())) GTEST_SKIP() << "this GL lacks " << row.missing;
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    auto instance = std::make_unique<ffglhost::PluginInstance>(library);
    expectUnchangedBy("FF_INSTANTIATEGL",
                      [&] { ASSERT_TRUE(instance->instantiate({0, 0, size, size})) << "no instance"; });
    expectUnchangedBy("FF_PROCESSOPENGL",
                      [&] { ASSERT_TRUE(instance->processFrame({&input}, framebuffer.id())); });
    EXPECT_EQ(journalCount(journal(*instance), "draw"), 1) << "the plug-in did not draw";
    expectUnchangedBy("FF_DEINSTANTIATEGL", [&] { EXPECT_TRUE(instance->deinstantiate()); });

    ffglhost::resetHostState(size, size);
    EXPECT_EQ(differingPixels(framebuffer.read(), expected), 0)
        << "pixels of " << size * size << " differ from the frame drawn under GL's defaults";
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, GLStateContract,
    ::testing::Values(ContractRow{"DefaultsObject", false, glDefaults},
                      ContractRow{"DefaultsWindow", true, glDefaults},
                      ContractRow{"HostStateObject", false, hostState},
                      ContractRow{"HostStateWindow", true, hostState},
                      bindingRow("PixelUnpackBuffer", HostBinding::PixelUnpackBuffer),
                      bindingRow("PixelPackBuffer", HostBinding::PixelPackBuffer),
                      bindingRow("VertexBuffer", HostBinding::ArrayBuffer),
                      bindingRow("IndexBuffer", HostBinding::ElementArrayBuffer),
                      bindingRow("Program", HostBinding::Program),
                      bindingRow("VertexArrayObject", HostBinding::VertexArrayObject,
                                 "GL_ARB_vertex_array_object"),
                      bindingRow("SeparateReadFramebuffer", HostBinding::ReadFramebuffer,
                                 "GL_EXT_framebuffer_blit and GL_ARB_framebuffer_object")),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosttest
