/*
 * Binds a named parameter to a typed variable and gives checked access to it. An init function
 * picks the type and points value at the caller's memory or at ownedStorage; getters and setters
 * then cast value according to type, so the two must change together. Setters end in
 * valueChanged(), which passes through notify() to the listeners, and the destructor uses the same
 * path for its farewell.
 */
#include "params/Param.h"

#include <cstring>

#include "params/ParamListener.h"
#include "util/Containers.h"
#include "util/Debug.h"

namespace QV {

namespace {

// Indexed by PARAM_TYPE; the colour has no name of its own, and the null entry stands for
// PARAM_UNKNOWN.
const char* const names[9] = {
    "FLOAT", "DOUBLE", "BOOL", "STRING", "EVENT", "SELECTION", "INT", "UNKNOWN", nullptr,
};
constexpr int namedTypes = 8;
// Index of the null entry, which getTypeName() gives for any type outside 0..7.
constexpr int unknownNameIndex = 8;

}  // namespace

Param::~Param() {
    // Runs in the destructor body, before any member is destroyed, so listeners can still read the
    // name and value.
    notify(&ParamListener::onParamDestroyed);
}

void Param::setName(const char* newName) {
    if (newName)
        name = newName;
}

// Points value at the caller's variable, which must then outlive its use here, or at zeroed memory
// of ownBytes. Zeroing makes a new number 0, a new flag false and a new string empty. Binding
// again to a caller's variable frees earlier storage. ownBytes matters only for a null variable,
// which is why selections and colours, having refused null, pass 0.
void Param::bind(PARAM_TYPE newType, const char* newName, void* variable, size_t ownBytes) {
    setName(newName);
    type = newType;
    if (variable) {
        ownedStorage.reset();
        value = variable;
    } else {
        ownedStorage.reset(new unsigned char[ownBytes]());
        value = ownedStorage.get();
    }
}

void Param::bindRange(PARAM_TYPE newType, const char* newName, void* variable, int elements,
                      size_t elementBytes, double newMin, double newMax) {
    // Own storage covers the whole array: three floats of 4 bytes take 12.
    bind(newType, newName, variable, elementBytes * static_cast<size_t>(elements));
    count = elements;
    min = newMin;
    max = newMax;
}

void Param::initFloat(const char* newName, float* variable, float newMin, float newMax) {
    bindRange(PARAM_FLOAT, newName, variable, 1, sizeof(float), newMin, newMax);
    // Read through value after binding, so it works for both kinds of storage: the default is what
    // the caller's variable holds now, or 0 for own storage.
    defaultValue = *static_cast<float*>(value);
}

void Param::initDouble(const char* newName, double* variable, double newMin, double newMax) {
    bindRange(PARAM_DOUBLE, newName, variable, 1, sizeof(double), newMin, newMax);
    defaultValue = *static_cast<double*>(value);
}

void Param::initFloatArray(const char* newName, float* values, int newCount, float newMin,
                           float newMax) {
    // Checked before bindRange(), where a negative count would turn into a huge size_t. The name
    // is set first so that the message can show it.
    if (newCount < 1) {
        setName(newName);
        debugPrint("initFloatArray: %s needs at least one element\n", name.c_str());
        return;
    }
    bindRange(PARAM_FLOAT, newName, values, newCount, sizeof(float), newMin, newMax);
    defaultValue = 0.0;
}

void Param::initBool(const char* newName, bool* variable) {
    bind(PARAM_BOOL, newName, variable, sizeof(bool));
}

void Param::initEvent(const char* newName, bool* variable) {
    bind(PARAM_EVENT, newName, variable, sizeof(bool));
}

void Param::initInt(const char* newName, int* variable) {
    bind(PARAM_INT, newName, variable, sizeof(int));
}

void Param::initString(const char* newName, char* buffer) {
    bind(PARAM_STRING, newName, buffer, maxStringLength + 1);
}

void Param::initSelection(const char* newName, const char** newOptions, int* selected,
                          int newCount) {
    // The current index is read below as the default, so a variable is required.
    if (!selected) {
        setName(newName);
        debugPrint("initSelection: %s has no variable\n", name.c_str());
        return;
    }
    bind(PARAM_SELECTION, newName, selected, 0);
    options = newOptions;
    count = newCount;
    defaultValue = *selected;
}

void Param::initColor(const char* newName, float* rgba) {
    if (!rgba) {
        setName(newName);
        debugPrint("initColor: %s has no variable\n", name.c_str());
        return;
    }
    bind(PARAM_COLOR, newName, rgba, 0);
}

float Param::getFloat() const {
    // For an array this is element 0.
    return type == PARAM_FLOAT ? *static_cast<float*>(value) : 0.0f;
}

double Param::getDouble() const {
    return type == PARAM_DOUBLE ? *static_cast<double*>(value) : 0.0;
}

bool Param::getBool() const {
    return (type == PARAM_BOOL || type == PARAM_EVENT) ? *static_cast<bool*>(value) : false;
}

int Param::getInt() const {
    return (type == PARAM_SELECTION || type == PARAM_INT) ? *static_cast<int*>(value) : 0;
}

const char* Param::getString() const {
    if (type == PARAM_STRING)
        return static_cast<const char*>(value);
    if (type != PARAM_SELECTION || !options)
        return nullptr;
    // Checked on reading because setInt() stores any index and the owner can write the variable
    // directly.
    const int index = *static_cast<int*>(value);
    return (index >= 0 && index < count) ? options[index] : nullptr;
}

float* Param::getColor() const {
    // Gives the live four floats, not a copy; writing through the pointer notifies nobody.
    return type == PARAM_COLOR ? static_cast<float*>(value) : nullptr;
}

ParamData* Param::getData() {
    return data;
}

bool Param::isName(const char* s) const {
    return s && name == s;
}

const char* Param::getTypeName(PARAM_TYPE t) {
    return (t >= 0 && t < namedTypes) ? names[t] : names[unknownNameIndex];
}

PARAM_TYPE Param::getTypeFromString(const char* s) {
    if (!s)
        return PARAM_UNKNOWN;
    // Stops before the null entry, which strcmp cannot take.
    for (int t = 0; t < namedTypes; ++t) {
        if (std::strcmp(names[t], s) == 0)
            return static_cast<PARAM_TYPE>(t);
    }
    return PARAM_UNKNOWN;
}

bool Param::isFloatArray() const {
    return type == PARAM_FLOAT && count >= 2;
}

void Param::setFloat(float v, int index) {
    // count is the bound for single values too: at its initial 1, only index 0 passes.
    if (type != PARAM_FLOAT || index < 0 || index >= count)
        return;
    static_cast<float*>(value)[index] = v;
    // Sent even when the new value equals the old one.
    valueChanged(0);
}

void Param::setDouble(double v, int index) {
    if (type != PARAM_DOUBLE || index < 0 || index >= count)
        return;
    static_cast<double*>(value)[index] = v;
    valueChanged(0);
}

void Param::setBool(bool v) {
    if (type != PARAM_BOOL && type != PARAM_EVENT)
        return;
    *static_cast<bool*>(value) = v;
    valueChanged(0);
}

void Param::setInt(int v) {
    if (type != PARAM_SELECTION && type != PARAM_INT)
        return;
    *static_cast<int*>(value) = v;
    valueChanged(0);
}

void Param::setString(const char* s) {
    if (type != PARAM_STRING)
        return;
    const char* text = s ? s : "";
    // Looks at no more than 255 characters, so a text of 300 is cut to 255 and the terminator
    // lands in the buffer's last byte, index 255.
    const size_t length = strnlen(text, maxStringLength);
    char* buffer = static_cast<char*>(value);
    std::memmove(buffer, text, length);  // s may be this buffer itself
    buffer[length] = '\0';
    valueChanged(0);
}

void Param::setColor(float r, float g, float b, float a) {
    if (type != PARAM_COLOR)
        return;
    float* rgba = static_cast<float*>(value);
    rgba[0] = r;
    rgba[1] = g;
    rgba[2] = b;
    rgba[3] = a;
    // One notification after all four components, so no listener sees a half-written colour.
    valueChanged(0);
}

void Param::setColor(float* rgba) {
    if (rgba)
        setColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

void Param::setFloatArray(float* values) {
    if (!isFloatArray() || !values)
        return;
    std::memcpy(value, values, sizeof(float) * static_cast<size_t>(count));
    valueChanged(0);
}

void Param::setFloatArray01(float* normalized) {
    if (!isFloatArray() || !normalized)
        return;
    float* elements = static_cast<float*>(value);
    // Linear mapping: with min 10 and max 20, 0.25 becomes 12.5. Inputs outside 0..1 land outside
    // the range, as 1.5 gives 25.
    for (int i = 0; i < count; ++i)
        elements[i] = static_cast<float>(min + (max - min) * static_cast<double>(normalized[i]));
    valueChanged(0);
}

void Param::valueChanged(int) {
    notify(&ParamListener::onParamChanged);
}

void Param::notify(void (ParamListener::*callback)(Param*)) {
    // The size is read again on each turn because callbacks may change the list. With listeners A,
    // B, C, if A removes itself, B moves to position 0 and is called next with i still 0. A
    // listener appended during the loop is called as well, and clearing the list ends it.
    for (size_t i = 0; i < listeners.size();) {
        ParamListener* listener = listeners[i];
        (listener->*callback)(this);
        // A listener that took itself out has moved its successor to position i.
        if (i < listeners.size() && listeners[i] == listener)
            ++i;
    }
}

bool Param::addListener(ParamListener* listener) {
    // The pointer is stored without ownership; the parameter never deletes a listener.
    return listener && stdPushOnce(listeners, listener);
}

bool Param::removeListener(ParamListener* listener) {
    return stdEraseFromVector(listeners, listener);
}

void Param::clearListeners() {
    listeners.clear();
}

}  // namespace QV
