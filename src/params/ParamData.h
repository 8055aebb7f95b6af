#pragma once
// Extra data a parameter can carry; its XML form is an empty "EmptyValueData" element.

#include "params/TinyXmlObject.h"

namespace QV {

class ParamData : public TinyXmlObject {
public:
    TiXmlElement* createXML() override;
    // There is nothing to read: accepts any element and changes nothing.
    bool readXML(TiXmlElement* element) override;
};

}  // namespace QV
