// What the host gets back from a frame: every row of the table must read after
// FF_PROCESSOPENGL what it read before, with the host's state at GL defaults and with a host
// that has set its own matrices, attributes and client arrays, into a framebuffer object and
// into the window system's framebuffer. The test plug-in disturbs all of it on purpose.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "HostFixture.h"

namespace hosttest {
namespace {

using Reading = std::vector<double>;

Reading integers(GLenum name, int count) {
    GLint values[16] = {};
    glGetIntegerv(name, values);
    return Reading(values, values + count);
}

Reading floats(GLenum name, int count) {
    GLfloat values[16] = {};
    glGetFloatv(name, values);
    return Reading(values, values + count);
}

Reading enabled(GLenum capability) {
    return {double(glIsEnabled(capability))};
}

// A reading taken with texture unit `unit` active (server or client side), the unit restored.
Reading onUnit(int unit, bool client, const std::function<Reading()>& read) {
    const GLenum which = client ? GL_CLIENT_ACTIVE_TEXTURE : GL_ACTIVE_TEXTURE;
    GLint last = GL_TEXTURE0;
    glGetIntegerv(which, &last);
    client ? glClientActiveTexture(GL_TEXTURE0 + unit) : glActiveTexture(GL_TEXTURE0 + unit);
    Reading reading = read();
    client ? glClientActiveTexture(GLenum(last)) : glActiveTexture(GLenum(last));
    return reading;
}

Reading pointer(GLenum name) {
    GLvoid* value = nullptr;
    glGetPointerv(name, &value);
    return {double(reinterpret_cast<uintptr_t>(value))};
}

struct StateRow {
    std::string what;
    std::function<Reading()> read;
};

constexpr int unitsChecked = 3;

std::vector<StateRow> stateTable() {
    std::vector<StateRow> rows = {
        {"matrix mode", [] { return integers(GL_MATRIX_MODE, 1); }},
        {"modelview matrix", [] { return floats(GL_MODELVIEW_MATRIX, 16); }},
        {"projection matrix", [] { return floats(GL_PROJECTION_MATRIX, 16); }},
        {"texture matrix of the active unit", [] { return floats(GL_TEXTURE_MATRIX, 16); }},
        {"viewport", [] { return integers(GL_VIEWPORT, 4); }},
        {"framebuffer binding", [] { return integers(GL_FRAMEBUFFER_BINDING, 1); }},
        {"draw buffer", [] { return integers(GL_DRAW_BUFFER, 1); }},
        {"bound program", [] { return integers(GL_CURRENT_PROGRAM, 1); }},
        {"active texture unit", [] { return integers(GL_ACTIVE_TEXTURE, 1); }},
        {"client active texture unit", [] { return integers(GL_CLIENT_ACTIVE_TEXTURE, 1); }},
        {"vertex array enable", [] { return enabled(GL_VERTEX_ARRAY); }},
        {"vertex array pointer", [] { return pointer(GL_VERTEX_ARRAY_POINTER); }},
        {"colour array enable", [] { return enabled(GL_COLOR_ARRAY); }},
        {"normal array enable", [] { return enabled(GL_NORMAL_ARRAY); }},
        {"blend enable", [] { return enabled(GL_BLEND); }},
        {"blend function", [] { return Reading{integers(GL_BLEND_SRC_RGB, 1)[0], integers(GL_BLEND_DST_RGB, 1)[0]}; }},
        {"depth test", [] { return enabled(GL_DEPTH_TEST); }},
        {"depth write", [] { return integers(GL_DEPTH_WRITEMASK, 1); }},
        {"cull face enable", [] { return enabled(GL_CULL_FACE); }},
        {"cull face mode", [] { return integers(GL_CULL_FACE_MODE, 1); }},
        {"polygon mode", [] { return integers(GL_POLYGON_MODE, 2); }},
        {"colour mask", [] { return integers(GL_COLOR_WRITEMASK, 4); }},
        {"clear colour", [] { return floats(GL_COLOR_CLEAR_VALUE, 4); }},
        {"current colour", [] { return floats(GL_CURRENT_COLOR, 4); }},
    };
    for (int unit = 0; unit < unitsChecked; ++unit) {
        const std::string name = " on unit " + std::to_string(unit);
        rows.push_back({"2D texture binding" + name,
                        [unit] { return onUnit(unit, false, [] { return integers(GL_TEXTURE_BINDING_2D, 1); }); }});
        rows.push_back({"2D texturing enable" + name,
                        [unit] { return onUnit(unit, false, [] { return enabled(GL_TEXTURE_2D); }); }});
        rows.push_back({"texture-coordinate array enable" + name,
                        [unit] { return onUnit(unit, true, [] { return enabled(GL_TEXTURE_COORD_ARRAY); }); }});
    }
    return rows;
}

// Whole numbers (enums, names, enables, addresses) as integers, the rest as decimals.
std::string text(const Reading& reading) {
    std::string out;
    for (double value : reading) {
        char number[32];
        if (value == static_cast<double>(static_cast<long long>(value)))
            std::snprintf(number, sizeof number, "%lld", static_cast<long long>(value));
        else
            std::snprintf(number, sizeof number, "%g", value);
        out += (out.empty() ? "" : " ") + std::string(number);
    }
    return out;
}

// What FFGL hosts hand a plug-in: GL's defaults for everything the table reads.
void setDefaultState(int width, int height) {
    for (int unit = unitsChecked - 1; unit >= 0; --unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glClientActiveTexture(GL_TEXTURE0 + unit);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW}) {
        glMatrixMode(mode);
        glLoadIdentity();
    }
    glViewport(0, 0, width, height);
    glUseProgram(0);
    for (GLenum array : {GL_VERTEX_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY}) glDisableClientState(array);
    glVertexPointer(4, GL_FLOAT, 0, nullptr);
    for (GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE}) glDisable(capability);
    glBlendFunc(GL_ONE, GL_ZERO);
    glDepthMask(GL_TRUE);
    glCullFace(GL_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glColor4f(1, 1, 1, 1);
}

// A host with state of its own: unit 1 active with its own texture matrix, matrix mode
// GL_TEXTURE, other matrices, viewport, blend, depth, cull, fill, masks and colours, a texture
// enabled on unit 0, and client arrays of its own.
void setHostState(int width, int height, GLuint hostTexture) {
    static const GLfloat hostVertices[16] = {};
    setDefaultState(width, height);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);
    glMatrixMode(GL_PROJECTION);
    glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 10.0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, hostTexture);
    glActiveTexture(GL_TEXTURE1);
    glMatrixMode(GL_TEXTURE);
    glScalef(0.5f, 0.5f, 1.0f);
    glViewport(3, 5, width - 8, height - 10);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT_AND_BACK);
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    glColorMask(GL_FALSE, GL_TRUE, GL_FALSE, GL_TRUE);
    glClearColor(0.5f, 0.25f, 0.125f, 1.0f);
    glColor4f(0.2f, 0.4f, 0.6f, 0.8f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, hostVertices);
    glEnableClientState(GL_COLOR_ARRAY);
    glClientActiveTexture(GL_TEXTURE1);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
}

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
    if (row.hostState) setHostState(64, 64, input.name());
    else setDefaultState(64, 64);
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    const std::vector<StateRow> table = stateTable();
    std::vector<Reading> before;
    for (const StateRow& state : table) before.push_back(state.read());
    ASSERT_TRUE(instance->processFrame({&input}, framebuffer.id()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the frame left a GL error";
    for (size_t i = 0; i < table.size(); ++i) {
        const Reading after = table[i].read();
        EXPECT_EQ(after, before[i]) << "leaked: " << table[i].what << " was " << text(before[i])
                                    << ", is " << text(after);
    }
    ASSERT_EQ(journalCount(journal(*instance), "draw"), 1) << "the plug-in did not draw";
    setDefaultState(64, 64);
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
