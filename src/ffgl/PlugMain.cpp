// The entry point of every plug-in built on this library: finds the function code in the
// generation's table, then in the shared one, checks what the row needs and lets it answer.
#include "ffgl/FFGL.h"
#include "ffgl/FreeFrameGLPlugin.h"
#include "ffgl/FunctionTable.h"
#include "ffgl/LiveInstances.h"
#include "ffgl/Prototype.h"
#include "ffgl/SharedFunctions.h"

namespace {

const ffgl::Function* find(const ffgl::FunctionTable& table, FFUInt32 code) {
    for (size_t i = 0; i < table.count; ++i)
        if (table.rows[i].code == code) return &table.rows[i];
    return nullptr;
}

// A failed name query answers null; every other failure FF_FAIL.
FFWord failure(FFUInt32 code) {
    // The host reads the answer to a name query as an address, so FF_FAIL there would look like a
    // text to read.
    return code == FF_GETPARAMETERNAME ? ffNumber(0) : ffNumber(FF_FAIL);
}

bool needsRecord(ffgl::Needs needs) {
    switch (needs) {
    case ffgl::Needs::ModuleAndRecord:
    case ffgl::Needs::PrototypeAndRecord:
    case ffgl::Needs::InstanceAndRecord:
    case ffgl::Needs::InstanceOrPrototypeAndRecord: return true;
    default: return false;
    }
}

FFWord dispatch(FFUInt32 code, FFWord input, void* instanceID) {
    const ffgl::Function* row = find(ffgl::generationFunctions(), code);
    if (row == nullptr) row = find(ffgl::sharedFunctions(), code);
    if (row == nullptr) return failure(code);
    if (needsRecord(row->needs) && input.address == nullptr) return failure(code);
    CFreeFrameGLPlugin* target = nullptr;
    switch (row->needs) {
    case ffgl::Needs::Module:
    case ffgl::Needs::ModuleAndRecord:
        break;
    case ffgl::Needs::InstanceOrPrototype:
    case ffgl::Needs::InstanceOrPrototypeAndRecord:
        if (instanceID != nullptr) {
            target = static_cast<CFreeFrameGLPlugin*>(instanceID);
            if (!ffgl::isLiveInstance(target)) return failure(code);
            break;
        }
        [[fallthrough]];
    case ffgl::Needs::Prototype:
    case ffgl::Needs::PrototypeAndRecord:
        target = ffgl::prototype();
        if (target == nullptr) return failure(code);
        break;
    case ffgl::Needs::Instance:
    case ffgl::Needs::InstanceAndRecord:
        target = static_cast<CFreeFrameGLPlugin*>(instanceID);
        if (!ffgl::isLiveInstance(target)) return failure(code);
        break;
    }
    return row->answer(input, target);
}

}  // namespace

FF_EXPORT FFWord plugMain(FFUInt32 functionCode, FFWord inputValue, void* instanceID) {
    // No exception may cross into the host, which is C.
    try {
        return dispatch(functionCode, inputValue, instanceID);
    } catch (...) {
        // An exception gets the same answer as an ordinary failure, so a name query still yields
        // null.
        return failure(functionCode);
    }
}
