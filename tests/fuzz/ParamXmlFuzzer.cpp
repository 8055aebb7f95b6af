// Parameter XML from outside: any text parsed through parseXml and read into a list holding a
// parameter of every type, and into each of its parameters from every element. Then every
// parameter is written, printed, parsed and read into a fresh one of its type: integers, flags,
// selections and texts (when TinyXML can print them: valid UTF-8 without "&#x", which it passes
// through as a character reference) must come back exactly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "params/ParamList.h"
#include "params/XmlDocument.h"

namespace {

// The owner's variables, each in an allocation of exactly its size, so that AddressSanitizer
// sees a write past any of them.
struct Variables {
    std::unique_ptr<float> speed = std::make_unique<float>(0.5f);
    std::unique_ptr<double> ratio = std::make_unique<double>(2.0);
    std::unique_ptr<float[]> array = std::make_unique<float[]>(3);
    std::unique_ptr<bool> flip = std::make_unique<bool>(false);
    std::unique_ptr<bool> shake = std::make_unique<bool>(false);
    std::unique_ptr<int> count = std::make_unique<int>(0);
    std::unique_ptr<char[]> label = std::make_unique<char[]>(256);
    std::unique_ptr<int> mode = std::make_unique<int>(0);
    std::unique_ptr<float[]> tint = std::make_unique<float[]>(4);
};

const char* modeOptions[] = {"a", "b", "c"};

struct Settings {
    Variables v;
    QV::ParamList list;
    Settings() {
        list.addFloat("speed", v.speed.get(), -1.0f, 1.0f);
        list.addDouble("ratio", v.ratio.get(), 0.0, 10.0);
        list.addFloatArray("array", v.array.get(), 3, 0.0f, 1.0f);
        list.addBool("flip", v.flip.get());
        list.addEvent("shake", v.shake.get());
        list.addInt("count", v.count.get());
        list.addString("label", v.label.get());
        list.addSelection("mode", modeOptions, v.mode.get(), 3);
        list.addColor("tint", v.tint.get());
    }
};

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void readEverywhere(QV::ParamList& list, TiXmlElement* element) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        list.readXML(element);
        for (QV::Param* param : list.orderedParams) param->readXML(element);
        readEverywhere(list, element->FirstChildElement());
    }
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
    Settings settings;
    TiXmlDocument document;
    QV::parseXml(document, std::string(reinterpret_cast<const char*>(data), size));
    readEverywhere(settings.list, document.RootElement());
    if (!std::memchr(settings.v.label.get(), 0, 256)) fail("the text buffer lost its terminator");
    std::unique_ptr<TiXmlElement> whole(settings.list.createXML());

    Settings fresh;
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
