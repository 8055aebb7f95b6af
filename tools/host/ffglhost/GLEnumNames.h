#pragma once
// The names of the GL enumerants a host's state holds, for messages that a developer reads
// against the GL headers.
#include <string>

namespace ffglhost {

// "GL_TEXTURE3", "GL_SRC_ALPHA"; the number in hexadecimal ("0x8c3a") for a value not named
// here. 0 and 1 are GL_ZERO and GL_ONE where `blendFactor`, else GL_NONE and 0x0001.
std::string glEnumName(unsigned int value, bool blendFactor = false);

}  // namespace ffglhost
