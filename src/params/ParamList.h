#pragma once
// Ordered parameters with a name index. A parameter's position is its host-side number.
// Lists hold parameters jointly: each holder raises refCount, the last one to let go deletes.

#include <map>
#include <string>
#include <vector>

#include "params/Param.h"
#include "params/TinyXmlObject.h"

namespace QV {

class ParamListener;

class ParamList : public TinyXmlObject {
public:
    ParamList() = default;
    ~ParamList() override;
    ParamList(const ParamList&) = delete;
    ParamList& operator=(const ParamList&) = delete;

    // Each add function makes a parameter with the matching Param::init call, appends it and
    // answers it; the list keeps ownership.
    Param* addFloat(const char* name, float* variable, float min, float max, int tag = -1);
    Param* addDouble(const char* name, double* variable, double min, double max, int tag = -1);
    Param* addFloatArray(const char* name, float* values, int count, float min, float max,
                         int tag = -1);
    Param* addBool(const char* name, bool* variable);
    Param* addEvent(const char* name, bool* variable);
    Param* addInt(const char* name, int* variable);
    Param* addString(const char* name, char* buffer);
    Param* addSelection(const char* name, const char** options, int* selected, int count);
    Param* addColor(const char* name, float* rgba);

    // Holds param (once more if already held); from now on find(param->name) gives it.
    // Null is ignored.
    void addParam(Param* param);
    // Holds every parameter of other too, in other's order.
    void addParams(const ParamList& other);
    // Lets go of the first occurrence of param; false when the list does not hold it.
    bool remove(Param* param);
    // Lets go of every parameter; the list is empty and can be filled again.
    void release();

    // The parameter most recently added under name (case-sensitive); null when none.
    Param* find(const char* name) const;
    // Set the found parameter when it has exactly this type; false otherwise, changing nothing.
    bool setFloat(const char* name, float v);
    bool setDouble(const char* name, double v);
    bool setBool(const char* name, bool v);
    bool setInt(const char* name, int v);

    // Adds listener to every parameter held now; parameters added later do not get it.
    void addListener(ParamListener* listener);

    // A "Params" element with the "var" element of every parameter that writes one, in order.
    TiXmlElement* createXML() override;
    // Hands every child element to the parameter named by its "name" attribute; adds and removes
    // nothing. False only for a null element.
    bool readXML(TiXmlElement* element) override;

    std::vector<Param*> orderedParams;
    std::map<std::string, Param*> nameIndex;

private:
    template <typename Init>
    Param* add(Init init);
    Param* findOfType(const char* name, PARAM_TYPE type) const;
    static void letGo(Param* param);
};

}  // namespace QV
