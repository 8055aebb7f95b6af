/*
 * Gives a GL enum value its name for messages. Values that depend on context are settled first,
 * then the texture units by arithmetic, then the table is searched, and what is left is written in
 * hexadecimal.
 */
#include "ffglhost/GLEnumNames.h"

#include "gfx/GLEntryPoints.h"

#include <cstdio>

namespace ffglhost {
namespace {

struct Named {
    GLenum value;
    const char* name;
};

// #e takes the argument as it is spelled, before macro expansion, so the text is the GL name while
// the first member gets its number.
#define NAMED(e) {e, #e}
// The first match wins, so where two names share a value, the earlier one is reported.
const Named names[] = {
    // Matrix modes, buffers and faces.
    NAMED(GL_MODELVIEW), NAMED(GL_PROJECTION), NAMED(GL_TEXTURE), NAMED(GL_COLOR),
    NAMED(GL_FRONT_LEFT), NAMED(GL_FRONT_RIGHT), NAMED(GL_BACK_LEFT), NAMED(GL_BACK_RIGHT),
    NAMED(GL_FRONT), NAMED(GL_BACK), NAMED(GL_LEFT), NAMED(GL_RIGHT), NAMED(GL_FRONT_AND_BACK),
    NAMED(GL_AUX0), NAMED(GL_COLOR_ATTACHMENT0_EXT), NAMED(GL_COLOR_ATTACHMENT1_EXT),
    NAMED(GL_COLOR_ATTACHMENT2_EXT), NAMED(GL_COLOR_ATTACHMENT3_EXT),
    // Polygon modes, shade models, comparisons.
    NAMED(GL_POINT), NAMED(GL_LINE), NAMED(GL_FILL), NAMED(GL_FLAT), NAMED(GL_SMOOTH),
    NAMED(GL_NEVER), NAMED(GL_LESS), NAMED(GL_EQUAL), NAMED(GL_LEQUAL), NAMED(GL_GREATER),
    NAMED(GL_NOTEQUAL), NAMED(GL_GEQUAL), NAMED(GL_ALWAYS),
    // Front faces and stencil operations (GL_REPLACE is among the environment modes).
    NAMED(GL_CW), NAMED(GL_CCW), NAMED(GL_KEEP), NAMED(GL_INCR), NAMED(GL_DECR), NAMED(GL_INVERT),
    NAMED(GL_INCR_WRAP), NAMED(GL_DECR_WRAP),
    // Blend factors and equations.
    NAMED(GL_SRC_COLOR), NAMED(GL_ONE_MINUS_SRC_COLOR), NAMED(GL_SRC_ALPHA), NAMED(GL_ONE_MINUS_SRC_ALPHA),
    NAMED(GL_DST_ALPHA), NAMED(GL_ONE_MINUS_DST_ALPHA), NAMED(GL_DST_COLOR), NAMED(GL_ONE_MINUS_DST_COLOR),
    NAMED(GL_SRC_ALPHA_SATURATE), NAMED(GL_CONSTANT_COLOR), NAMED(GL_ONE_MINUS_CONSTANT_COLOR),
    NAMED(GL_CONSTANT_ALPHA), NAMED(GL_ONE_MINUS_CONSTANT_ALPHA), NAMED(GL_FUNC_ADD), NAMED(GL_FUNC_SUBTRACT),
    NAMED(GL_FUNC_REVERSE_SUBTRACT), NAMED(GL_MIN), NAMED(GL_MAX),
    // Errors.
    NAMED(GL_INVALID_ENUM), NAMED(GL_INVALID_VALUE), NAMED(GL_INVALID_OPERATION), NAMED(GL_STACK_OVERFLOW),
    NAMED(GL_STACK_UNDERFLOW), NAMED(GL_OUT_OF_MEMORY), NAMED(GL_INVALID_FRAMEBUFFER_OPERATION_EXT),
    // Texture environment modes.
    NAMED(GL_MODULATE), NAMED(GL_DECAL), NAMED(GL_BLEND), NAMED(GL_REPLACE), NAMED(GL_ADD), NAMED(GL_COMBINE),
};
#undef NAMED

// GL_TEXTURE0 to GL_TEXTURE31 are consecutive.
constexpr GLenum lastNamedUnit = GL_TEXTURE31;

}  // namespace

// 0 and 1 stand for several GL names, so the caller says whether a blend factor is meant. Without
// that, 1 matches no entry and comes out as 0x0001.
std::string glEnumName(unsigned int value, bool blendFactor) {
    if (value == GL_ZERO) return blendFactor ? "GL_ZERO" : "GL_NONE";
    if (value == GL_ONE && blendFactor) return "GL_ONE";
    // Units are computed rather than listed: GL_TEXTURE0 + 5 gives "GL_TEXTURE5".
    if (value >= GL_TEXTURE0 && value <= lastNamedUnit) return "GL_TEXTURE" + std::to_string(value - GL_TEXTURE0);
    for (const Named& named : names)
        if (named.value == value) return named.name;
    // Room for "0x", the eight digits of a 32-bit value and the closing zero.
    char number[16];
    std::snprintf(number, sizeof number, "0x%04x", value);
    return number;
}

}  // namespace ffglhost
