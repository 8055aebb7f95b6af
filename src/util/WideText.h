#pragma once
// UTF-8 to and from the UTF-16 of Windows' wide-character calls (Windows only).

#include <string>

namespace QV {

std::wstring wideFromUtf8(const std::string& text);
std::string utf8FromWide(const std::wstring& text);

}  // namespace QV
