#pragma once
// Shaders written once for both GL profiles (ShaderProgram::loadPortable) begin with this build's
// prelude: the version line and the names such a shader is written with. The vertex stage reads
// qvPosition (vec4), qvTexCoord (vec2) and qvColour (vec4) and draws through the mat4 qvTransform
// (projection times model-view); VARYING declares what the vertex stage hands on and the fragment
// stage takes; the fragment stage writes FRAGMENT_COLOUR and samples with texture2D, a sampler
// uniform may be named texture as in GLSL 1.20. One implementation per profile: GLSL 1.20 in
// ShaderPreludeGL21.cpp, GLSL 4.10 core in ShaderPreludeGL41Core.cpp.

namespace RAVav {

const char* shaderPrelude(bool fragmentStage);
// The name that a uniform written as `name` has in the linked program on this profile.
const char* uniformNameInProgram(const char* name);

}  // namespace RAVav
