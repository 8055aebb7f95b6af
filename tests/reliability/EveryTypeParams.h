#pragma once
// A parameter list holding one parameter of every type, over variables that are each an
// allocation of exactly their size, so that AddressSanitizer sees a write past any of them; and
// the reading of a whole element tree into it, every element to the list and to each parameter.
#include <memory>

#include "params/ParamList.h"

namespace reliability {

struct EveryTypeParams {
    std::unique_ptr<float> speed = std::make_unique<float>(0.5f);
    std::unique_ptr<double> ratio = std::make_unique<double>(2.0);
    std::unique_ptr<float[]> array = std::make_unique<float[]>(3);
    std::unique_ptr<bool> flip = std::make_unique<bool>(false);
    std::unique_ptr<bool> shake = std::make_unique<bool>(false);
    std::unique_ptr<int> count = std::make_unique<int>(0);
    std::unique_ptr<char[]> label = std::make_unique<char[]>(256);
    std::unique_ptr<int> mode = std::make_unique<int>(0);
    std::unique_ptr<float[]> tint = std::make_unique<float[]>(4);
    QV::ParamList list;

    EveryTypeParams() {
        static const char* modeOptions[] = {"a", "b", "c"};
        list.addFloat("speed", speed.get(), -1.0f, 1.0f);
        list.addDouble("ratio", ratio.get(), 0.0, 10.0);
        list.addFloatArray("array", array.get(), 3, 0.0f, 1.0f);
        list.addBool("flip", flip.get());
        list.addEvent("shake", shake.get());
        list.addInt("count", count.get());
        list.addString("label", label.get());
        list.addSelection("mode", modeOptions, mode.get(), 3);
        list.addColor("tint", tint.get());
    }
    EveryTypeParams(const EveryTypeParams&) = delete;
    EveryTypeParams& operator=(const EveryTypeParams&) = delete;

    // Every element of the tree from `element` on to the list and to each of its parameters;
    // false when the list refused one.
    bool readEverywhere(TiXmlElement* element) {
        bool read = true;
        for (; element != nullptr; element = element->NextSiblingElement()) {
            read = list.readXML(element) && read;
            for (QV::Param* param : list.orderedParams) param->readXML(element);
            read = readEverywhere(element->FirstChildElement()) && read;
        }
        return read;
    }
};

}  // namespace reliability
