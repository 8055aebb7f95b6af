#pragma once
// One named, typed value that points at its owner's variable (or at storage of its own when
// given none). Setters check the type, write, then notify every listener once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "params/TinyXmlObject.h"

namespace QV {

class ParamData;
class ParamListener;

enum PARAM_TYPE : int32_t {
    PARAM_UNKNOWN = -1,
    PARAM_FLOAT = 0,      // count floats: one, or a float array for count >= 2
    PARAM_DOUBLE = 1,     // one double
    PARAM_BOOL = 2,       // one bool
    PARAM_STRING = 3,     // a terminated buffer of 256 bytes
    PARAM_EVENT = 4,      // one bool: the event flag
    PARAM_SELECTION = 5,  // one int: index into options
    PARAM_INT = 6,        // one int
    PARAM_COLOR = 7,      // four floats: red, green, blue, alpha
};

class Param : public TinyXmlObject {
public:
    // Longest text a string parameter holds; its buffer has one byte more for the terminator.
    static constexpr int maxStringLength = 255;

    Param() = default;
    // Tells every listener, then releases the storage the parameter allocated.
    ~Param() override;
    Param(const Param&) = delete;
    Param& operator=(const Param&) = delete;

    // Each init sets type, name and variable; a null variable makes the parameter allocate
    // zeroed storage of its own. A null name keeps the current one.
    void initFloat(const char* name, float* variable, float min, float max);
    void initDouble(const char* name, double* variable, double min, double max);
    // A count below 1 is refused: the parameter stays PARAM_UNKNOWN.
    void initFloatArray(const char* name, float* values, int count, float min, float max);
    void initBool(const char* name, bool* variable);
    void initEvent(const char* name, bool* variable);
    void initInt(const char* name, int* variable);
    // buffer must hold 256 bytes.
    void initString(const char* name, char* buffer);
    // selected and rgba are required; without them the parameter stays PARAM_UNKNOWN.
    void initSelection(const char* name, const char** options, int* selected, int count);
    void initColor(const char* name, float* rgba);

    // Getters answer for their types only and give 0, false or null otherwise.
    float getFloat() const;
    double getDouble() const;
    bool getBool() const;
    int getInt() const;
    // The text of a string, or the selected option's name (null for an index out of range).
    const char* getString() const;
    float* getColor() const;
    virtual ParamData* getData();
    bool isName(const char* s) const;

    // "FLOAT" .. "INT" for 0..6, "UNKNOWN" for PARAM_COLOR, null for PARAM_UNKNOWN.
    static const char* getTypeName(PARAM_TYPE t);
    // The first type whose name equals s exactly ("UNKNOWN" gives PARAM_COLOR), else PARAM_UNKNOWN.
    static PARAM_TYPE getTypeFromString(const char* s);

    // Setters do nothing, and notify nobody, for another type or an index outside 0..count-1.
    // No setter clamps to min..max.
    void setFloat(float v, int index);
    void setDouble(double v, int index);
    void setBool(bool v);
    void setInt(int v);
    // Copies at most 255 characters and terminates; null is the empty text.
    void setString(const char* s);
    void setColor(float r, float g, float b, float a);
    void setColor(float* rgba);
    // Float arrays (count >= 2) only: copies count floats / maps count values from 0..1 onto min..max.
    void setFloatArray(float* values);
    void setFloatArray01(float* normalized);

    // Calls onParamChanged on every listener, in order; the argument has no effect.
    void valueChanged(int unused);
    // Appends unless already there; true when appended.
    bool addListener(ParamListener* listener);
    // Removes the first occurrence; true when one was removed.
    bool removeListener(ParamListener* listener);
    // Forgets every listener without calling any.
    void clearListeners();

    // The "var" element of this parameter; null for colours and uninitialised parameters.
    TiXmlElement* createXML() override;
    // Takes name and value from a "var" element; false, changing nothing, for a type that
    // cannot be read (absent, unknown, "UNKNOWN"). An element of another type sets the name only.
    bool readXML(TiXmlElement* element) override;

    int32_t tag = -1;
    int32_t refCount = 0;
    ParamData* data = nullptr;
    std::unique_ptr<unsigned char[]> ownedStorage;
    std::vector<ParamListener*> listeners;
    std::string name = "unknown";
    void* value = nullptr;
    double min = 0.0;
    double max = 1.0;
    double defaultValue = 0.0;
    int32_t count = 1;
    const char** options = nullptr;
    PARAM_TYPE type = PARAM_UNKNOWN;

private:
    void setName(const char* newName);
    void bind(PARAM_TYPE newType, const char* newName, void* variable, size_t ownBytes);
    void bindRange(PARAM_TYPE newType, const char* newName, void* variable, int elements,
                   size_t elementBytes, double newMin, double newMax);
    bool isFloatArray() const;
    // Tells every listener, in order, also when one of them removes itself while being told.
    void notify(void (ParamListener::*callback)(Param*));
};

}  // namespace QV
