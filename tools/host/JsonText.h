#pragma once
// Texts and numbers as JSON literals, for the documents of info --json and check --json.
#include <string>

namespace ffglhost {

// `text` as a JSON string literal: quotes, backslashes and control characters escaped, and
// every byte that is no part of well-formed UTF-8 (a plug-in's name may hold anything) turned
// into U+FFFD, so that the document stays valid.
std::string jsonString(const std::string& text);
// A finite number with nine significant digits; null for infinities and NaN.
std::string jsonNumber(double value);

}  // namespace ffglhost
