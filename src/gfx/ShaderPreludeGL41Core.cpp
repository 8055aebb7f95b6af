// GLSL 4.10 core: the vertex inputs at the drawing seam's attribute locations, and a sampler
// written as texture renamed qvTexture, texture being the sampling function here; texture2D
// samples through that function, defined before the renaming.
#include "gfx/ShaderPrelude.h"

#include <cstring>

namespace RAVav {

const char* shaderPrelude(bool fragmentStage) {
    return fragmentStage ? "#version 410 core\n"
                           "#define VARYING in\n"
                           "out vec4 qvFragmentColour;\n"
                           "#define FRAGMENT_COLOUR qvFragmentColour\n"
                           "vec4 qvSample2D(sampler2D sampler, vec2 coordinates) { return texture(sampler, coordinates); }\n"
                           "#define texture2D qvSample2D\n"
                           "#define texture qvTexture\n"
                         : "#version 410 core\n"
                           "#define VARYING out\n"
                           "layout(location = 0) in vec4 qvPosition;\n"
                           "layout(location = 1) in vec2 qvTexCoord;\n"
                           "layout(location = 2) in vec4 qvColour;\n"
                           "uniform mat4 qvTransform;\n";
}

const char* uniformNameInProgram(const char* name) {
    return std::strcmp(name, "texture") == 0 ? "qvTexture" : name;
}

}  // namespace RAVav
