// GLSL 1.20: the names are the fixed-function pipeline's own built-ins.
#include "gfx/ShaderPrelude.h"

namespace RAVav {

// Picks one of two constant strings by stage, to stand ahead of the shader's own text, since GLSL
// wants the version line first. The macros need no declarations because they expand to built-in
// variables.
const char* shaderPrelude(bool fragmentStage) {
    return fragmentStage ? "#version 120\n"
                           "#define VARYING varying\n"
                           "#define FRAGMENT_COLOUR gl_FragColor\n"
                         : "#version 120\n"
                           "#define VARYING varying\n"
                           "#define qvPosition gl_Vertex\n"
                           "#define qvTexCoord gl_MultiTexCoord0.xy\n"
                           "#define qvColour gl_Color\n"
                           "#define qvTransform gl_ModelViewProjectionMatrix\n";
}

// No macro here renames a uniform, so the same pointer comes back.
const char* uniformNameInProgram(const char* name) { return name; }

}  // namespace RAVav
