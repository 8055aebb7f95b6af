#pragma once
// Base of everything that writes itself into a TinyXML element tree and sets itself from one.

// Debian's tinyxml.h turns on TIXML_USE_STL itself, matching how libtinyxml is built.
#include <tinyxml.h>

class TinyXmlObject {
public:
    virtual ~TinyXmlObject() = default;
    // A new element owned by the caller, or null when there is nothing to write.
    virtual TiXmlElement* createXML() = 0;
    // Sets the object from element; false when the element could not be read.
    virtual bool readXML(TiXmlElement* element) = 0;
};
