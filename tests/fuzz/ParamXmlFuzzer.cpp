// Parameter XML from outside: any text parsed through parseXml and read into a list holding a
// parameter of every type, and into each of its parameters from every element. Then every
// parameter is written, printed, parsed and read into a fresh one of its type: integers, flags,
// selections, floats and doubles (to the bit; any not-a-number as one) and texts (when TinyXML
// can print them: valid UTF-8 without "&#x", which it passes through as a character reference)
// must come back exactly.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "EveryTypeParams.h"
#include "params/XmlDocument.h"

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

bool isValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = text[i];
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

bool printable(const char* text) {
    const std::string s = text ? text : "";
    return isValidUtf8(s) && s.find("&#x") == std::string::npos;
}

template <typename Number>
bool sameNumber(Number a, Number b) {
    return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// `param` written, printed, parsed and read into `fresh`, which has its type.
void carry(QV::Param& param, QV::Param& fresh) {
    std::unique_ptr<TiXmlElement> element(param.createXML());
    if (!element) return;
    TiXmlDocument written;
    written.InsertEndChild(*element);
    TiXmlPrinter printer;
    written.Accept(&printer);
    TiXmlDocument read;
    QV::parseXml(read, printer.Str());
    if (!read.RootElement()) fail("a written parameter did not parse back");
    fresh.readXML(read.RootElement());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    reliability::EveryTypeParams settings;
    TiXmlDocument document;
    QV::parseXml(document, std::string(reinterpret_cast<const char*>(data), size));
    settings.readEverywhere(document.RootElement());
    if (!std::memchr(settings.label.get(), 0, 256)) fail("the text buffer lost its terminator");
    std::unique_ptr<TiXmlElement> whole(settings.list.createXML());

    reliability::EveryTypeParams fresh;
    for (size_t i = 0; i < settings.list.orderedParams.size(); ++i) {
        QV::Param& param = *settings.list.orderedParams[i];
        QV::Param& copy = *fresh.list.orderedParams[i];
        if (!printable(param.name.c_str())) continue;
        carry(param, copy);
        switch (param.type) {
        case QV::PARAM_BOOL:
            if (copy.getBool() != param.getBool()) fail("a flag came back changed");
            break;
        case QV::PARAM_INT:
        case QV::PARAM_SELECTION:
            if (copy.getInt() != param.getInt()) fail("a number came back changed");
            break;
        case QV::PARAM_FLOAT:
            if (!sameNumber(copy.getFloat(), param.getFloat())) fail("a float came back changed");
            break;
        case QV::PARAM_DOUBLE:
            if (!sameNumber(copy.getDouble(), param.getDouble())) fail("a double came back changed");
            break;
        case QV::PARAM_STRING:
            if (printable(param.getString()) && std::strcmp(copy.getString(), param.getString()) != 0)
                fail("a text came back changed");
            break;
        default:
            break;
        }
    }
    return 0;
}
