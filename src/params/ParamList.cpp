/*
 * Keeps parameters in order and by name, sharing them with other lists through refCount.
 * Parameters made here and those passed in both enter through addParam(), which takes one
 * reference per position in orderedParams; remove() and release() give these back through letGo().
 * The name index holds no reference, so it must drop a parameter before that parameter can be
 * deleted. The setters by name go through findOfType().
 */
#include "params/ParamList.h"

#include <algorithm>

namespace QV {

ParamList::~ParamList() {
    release();
}

template <typename Init>
Param* ParamList::add(Init init) {
    Param* param = new Param();
    // Must run before addParam(), which files the parameter under the name set here. The new
    // refCount of 0 becomes 1 there, making this list the first holder.
    init(*param);
    addParam(param);
    return param;
}

Param* ParamList::addFloat(const char* name, float* variable, float min, float max, int tag) {
    return add([&](Param& param) {
        param.initFloat(name, variable, min, max);
        param.tag = tag;
    });
}

Param* ParamList::addDouble(const char* name, double* variable, double min, double max,
                            int tag) {
    return add([&](Param& param) {
        param.initDouble(name, variable, min, max);
        param.tag = tag;
    });
}

Param* ParamList::addFloatArray(const char* name, float* values, int count, float min,
                                float max, int tag) {
    return add([&](Param& param) {
        // With a count below 1 the parameter is still added under its name, but stays
        // PARAM_UNKNOWN.
        param.initFloatArray(name, values, count, min, max);
        param.tag = tag;
    });
}

Param* ParamList::addBool(const char* name, bool* variable) {
    return add([&](Param& param) { param.initBool(name, variable); });
}

Param* ParamList::addEvent(const char* name, bool* variable) {
    return add([&](Param& param) { param.initEvent(name, variable); });
}

Param* ParamList::addInt(const char* name, int* variable) {
    return add([&](Param& param) { param.initInt(name, variable); });
}

Param* ParamList::addString(const char* name, char* buffer) {
    return add([&](Param& param) { param.initString(name, buffer); });
}

Param* ParamList::addSelection(const char* name, const char** options, int* selected,
                               int count) {
    return add([&](Param& param) { param.initSelection(name, options, selected, count); });
}

Param* ParamList::addColor(const char* name, float* rgba) {
    return add([&](Param& param) { param.initColor(name, rgba); });
}

void ParamList::addParam(Param* param) {
    if (!param)
        return;
    ++param->refCount;
    orderedParams.push_back(param);
    // A later parameter of the same name takes over the entry; the earlier one keeps its position
    // and reference but find() no longer gives it.
    nameIndex[param->name] = param;
}

void ParamList::addParams(const ParamList& other) {
    // By index and up to the size at the start, so that adding a list to itself is safe too.
    const size_t size = other.orderedParams.size();
    for (size_t i = 0; i < size; ++i)
        addParam(other.orderedParams[i]);
}

bool ParamList::remove(Param* param) {
    const auto held = std::find(orderedParams.begin(), orderedParams.end(), param);
    if (held == orderedParams.end())
        return false;
    orderedParams.erase(held);
    // The name entry goes only with its own parameter, once the list no longer holds it:
    // find never answers a parameter this list let go of, nor loses one it still holds.
    const auto named = nameIndex.find(param->name);
    // A parameter added twice is still held after one removal, so its name entry must stay.
    const bool stillHeld =
        std::find(orderedParams.begin(), orderedParams.end(), param) != orderedParams.end();
    // If P and then Q were added under one name, the entry is Q's, and removing P leaves it alone.
    if (named != nameIndex.end() && named->second == param && !stillHeld)
        nameIndex.erase(named);
    // Comes last because it may delete param, whose name is read above.
    letGo(param);
    return true;
}

void ParamList::release() {
    // Emptied first, so that listeners told of a deletion see a consistent list.
    std::vector<Param*> held;
    held.swap(orderedParams);
    nameIndex.clear();
    // A parameter held twice appears twice here: the first pass lowers refCount from 2 to 1, the
    // second deletes it.
    for (Param* param : held)
        letGo(param);
}

// Gives back one reference. At 1 the caller is the last holder, and deletion makes the parameter
// tell its listeners.
void ParamList::letGo(Param* param) {
    if (param->refCount > 1)
        --param->refCount;
    else
        delete param;
}

Param* ParamList::find(const char* name) const {
    if (!name)
        return nullptr;
    const auto named = nameIndex.find(name);
    return named != nameIndex.end() ? named->second : nullptr;
}

Param* ParamList::findOfType(const char* name, PARAM_TYPE type) const {
    Param* param = find(name);
    // The exact match is narrower than the setters of Param: setInt() by name refuses a selection,
    // though Param::setInt() accepts one.
    return (param && param->type == type) ? param : nullptr;
}

bool ParamList::setFloat(const char* name, float v) {
    Param* param = findOfType(name, PARAM_FLOAT);
    if (param)
        param->setFloat(v, 0);
    return param != nullptr;
}

bool ParamList::setDouble(const char* name, double v) {
    Param* param = findOfType(name, PARAM_DOUBLE);
    if (param)
        param->setDouble(v, 0);
    return param != nullptr;
}

bool ParamList::setBool(const char* name, bool v) {
    Param* param = findOfType(name, PARAM_BOOL);
    if (param)
        param->setBool(v);
    return param != nullptr;
}

bool ParamList::setInt(const char* name, int v) {
    Param* param = findOfType(name, PARAM_INT);
    if (param)
        param->setInt(v);
    return param != nullptr;
}

void ParamList::addListener(ParamListener* listener) {
    for (Param* param : orderedParams)
        param->addListener(listener);
}

}  // namespace QV
