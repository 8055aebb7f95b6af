/*
 * Writes a fresh marker element each time and keeps no state.
 */
#include "params/ParamData.h"

namespace QV {

TiXmlElement* ParamData::createXML() {
    return new TiXmlElement("EmptyValueData");
}

bool ParamData::readXML(TiXmlElement*) {
    return true;
}

}  // namespace QV
