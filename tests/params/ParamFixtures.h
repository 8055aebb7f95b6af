#pragma once
// Shared by the parameter tests: a listener that records what it is told, and one parameter
// of every kind bound to variables the test can look at.

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "params/Param.h"
#include "params/ParamListener.h"

namespace paramtest {

class RecordingListener : public QV::ParamListener {
public:
    explicit RecordingListener(std::string label = "", std::vector<std::string>* journal = nullptr)
        : label(std::move(label)), journal(journal) {}

    void onParamChanged(QV::Param* param) override {
        ++changes;
        record("changed " + param->name);
        if (whenChanged)
            whenChanged(param);
    }
    void onParamDestroyed(QV::Param* param) override {
        ++destructions;
        record("destroyed " + param->name);
        if (whenDestroyed)
            whenDestroyed(param);
    }

    int changes = 0;
    int destructions = 0;
    std::function<void(QV::Param*)> whenChanged;
    std::function<void(QV::Param*)> whenDestroyed;

private:
    void record(const std::string& what) {
        if (journal)
            journal->push_back(label + ": " + what);
    }
    std::string label;
    std::vector<std::string>* journal;
};

// Every kind of parameter the init functions make, a float array being its own kind.
enum class Kind { Unknown, Float, FloatArray, Double, Bool, Event, String, Selection, Int, Color };

inline const char* kindName(Kind kind) {
    static const char* const names[] = {"Unknown", "Float",     "FloatArray", "Double", "Bool",
                                        "Event",   "String",    "Selection",  "Int",    "Color"};
    return names[static_cast<int>(kind)];
}

inline const std::vector<Kind>& allKinds() {
    static const std::vector<Kind> kinds = {Kind::Unknown, Kind::Float,     Kind::FloatArray,
                                            Kind::Double,  Kind::Bool,      Kind::Event,
                                            Kind::String,  Kind::Selection, Kind::Int,
                                            Kind::Color};
    return kinds;
}

// The owner's variables, one of each; zero unless a test puts something there.
struct Variables {
    float scalar = 0.0f;
    float array[3] = {};
    double real = 0.0;
    bool flag = false;
    bool event = false;
    char text[QV::Param::maxStringLength + 1] = {};
    int selected = 0;
    int integer = 0;
    float rgba[4] = {};

    bool operator==(const Variables& o) const {
        return scalar == o.scalar && std::memcmp(array, o.array, sizeof(array)) == 0 &&
               real == o.real && flag == o.flag && event == o.event &&
               std::strcmp(text, o.text) == 0 && selected == o.selected && integer == o.integer &&
               std::memcmp(rgba, o.rgba, sizeof(rgba)) == 0;
    }
};

inline const char* selectionOptions[] = {"first", "second", "third"};

inline void initKind(QV::Param& param, Kind kind, Variables& v, const char* name = "p") {
    switch (kind) {
    case Kind::Unknown: break;
    case Kind::Float: param.initFloat(name, &v.scalar, 0.0f, 1.0f); break;
    case Kind::FloatArray: param.initFloatArray(name, v.array, 3, 0.0f, 1.0f); break;
    case Kind::Double: param.initDouble(name, &v.real, 0.0, 1.0); break;
    case Kind::Bool: param.initBool(name, &v.flag); break;
    case Kind::Event: param.initEvent(name, &v.event); break;
    case Kind::String: param.initString(name, v.text); break;
    case Kind::Selection: param.initSelection(name, selectionOptions, &v.selected, 3); break;
    case Kind::Int: param.initInt(name, &v.integer); break;
    case Kind::Color: param.initColor(name, v.rgba); break;
    }
}

// The parameter's value as a test states it: numbers as a stream writes them, flags as
// true/false, texts as they are; "-" for colours and uninitialised parameters.
inline std::string describe(const QV::Param& param) {
    std::ostringstream out;
    switch (param.type) {
    case QV::PARAM_FLOAT: out << param.getFloat(); break;
    case QV::PARAM_DOUBLE: out << param.getDouble(); break;
    case QV::PARAM_BOOL:
    case QV::PARAM_EVENT: out << (param.getBool() ? "true" : "false"); break;
    case QV::PARAM_STRING: out << param.getString(); break;
    case QV::PARAM_SELECTION:
    case QV::PARAM_INT: out << param.getInt(); break;
    default: out << "-"; break;
    }
    return out.str();
}

}  // namespace paramtest
