#pragma once
// Observer of QV::Param values; the parameter calls it synchronously on the writing thread.

namespace QV {

class Param;

class ParamListener {
public:
    virtual ~ParamListener() = default;
    // After a setter wrote a value; the new value is already stored.
    virtual void onParamChanged(Param* param) = 0;
    // From the parameter's destructor, while the parameter is still intact.
    virtual void onParamDestroyed(Param* param) = 0;
};

}  // namespace QV
