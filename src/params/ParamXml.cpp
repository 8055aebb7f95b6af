// The XML form of parameters and lists: "Params" holding one "var" element per parameter,
// each with "type", "name" and its value as text. TinyXML condenses the white space of element
// text when it reads it, so a string also goes into the attribute "value", which it reads back
// exactly (spaces, tabs and line breaks included); files without it are read from the text.
// Floats and doubles are written with the fewest significant digits from six on that read back
// as the same number: at most nine for a float, seventeen for a double.

#include "params/Param.h"
#include "params/ParamData.h"
#include "params/ParamList.h"
#include "util/Text.h"

#include <cstdlib>

namespace QV {

namespace {

double readDouble(const char* text) {
    return std::strtod(text, nullptr);
}

template <typename Number>
std::string exactText(Number value, int mostDigits, Number (*read)(const char*)) {
    std::string text;
    for (int digits = 6; digits <= mostDigits; ++digits) {
        stdPrintf(text, "%.*g", digits, static_cast<double>(value));
        if (read(text.c_str()) == value)
            break;
    }
    return text;
}

std::string formatValue(const Param& param) {
    std::string text;
    switch (param.type) {
    case PARAM_FLOAT:
        text = exactText(param.getFloat(), 9, stringToFloat);
        break;
    case PARAM_DOUBLE:
        text = exactText(param.getDouble(), 17, readDouble);
        break;
    case PARAM_BOOL:
    case PARAM_EVENT:
        stdPrintf(text, "%d", param.getBool() ? 1 : 0);
        break;
    case PARAM_STRING:
        stdPrintf(text, "%s", param.getString());
        break;
    case PARAM_SELECTION:
    case PARAM_INT:
        stdPrintf(text, "%d", param.getInt());
        break;
    default:
        break;
    }
    return text;
}

}  // namespace

TiXmlElement* Param::createXML() {
    if (type == PARAM_COLOR || type == PARAM_UNKNOWN)
        return nullptr;
    TiXmlElement* element = new TiXmlElement("var");
    element->SetAttribute("type", getTypeName(type));
    element->SetAttribute("name", name.c_str());
    const std::string value = formatValue(*this);
    if (type == PARAM_STRING)
        element->SetAttribute("value", value.c_str());
    element->LinkEndChild(new TiXmlText(value.c_str()));
    if (data) {
        if (TiXmlElement* extra = data->createXML())
            element->LinkEndChild(extra);
    }
    return element;
}

bool Param::readXML(TiXmlElement* element) {
    if (!element)
        return false;
    const PARAM_TYPE readType = getTypeFromString(element->Attribute("type"));
    if (readType == PARAM_UNKNOWN || readType == PARAM_COLOR)
        return false;
    // Without a "name" the parameter keeps its own.
    setName(element->Attribute("name"));
    const char* text = element->GetText();
    if (!text)
        text = "";
    // Setters ignore an element whose type is not the parameter's.
    switch (readType) {
    case PARAM_FLOAT:
        setFloat(stringToFloat(text), 0);
        break;
    case PARAM_BOOL:
        setBool(stringToInt(text) != 0);
        break;
    case PARAM_STRING:
        setString(element->Attribute("value") ? element->Attribute("value") : text);
        break;
    case PARAM_SELECTION:
    case PARAM_INT:
        setInt(stringToInt(text));
        break;
    case PARAM_DOUBLE:
        // Earlier files hold doubles as a type alone, which leaves the value as it is.
        if (*text != '\0')
            setDouble(readDouble(text), 0);
        break;
    default:  // events are written but never read
        break;
    }
    return true;
}

TiXmlElement* ParamList::createXML() {
    TiXmlElement* element = new TiXmlElement("Params");
    for (Param* param : orderedParams) {
        if (TiXmlElement* var = param->createXML())
            element->LinkEndChild(var);
    }
    return element;
}

bool ParamList::readXML(TiXmlElement* element) {
    if (!element)
        return false;
    for (TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (Param* param = find(child->Attribute("name")))
            param->readXML(child);
    }
    return true;
}

}  // namespace QV
