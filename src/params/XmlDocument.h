#pragma once
// Turning text and files into TinyXML documents. TinyXML reads a UTF-8 sequence whole once it
// has seen its first byte, even when the text ends there, and so reads past the end of what it
// was given; these hand it a copy followed by NUL bytes enough for any sequence, where its
// reading stops.
#include <string>

#include "params/TinyXmlObject.h"

namespace QV {

// Parses `text` into `document`, as TiXmlDocument::Parse does. False when TinyXML found an error
// (the document then holds what it parsed before it, and the error).
bool parseXml(TiXmlDocument& document, const std::string& text);

// Reads the file at `path` into `document`, with line ends made line feeds as
// TiXmlDocument::LoadFile does. False when the file cannot be read or does not parse.
bool loadXmlFile(TiXmlDocument& document, const char* path);

}  // namespace QV
