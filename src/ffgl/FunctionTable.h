#pragma once
// What one generation of the interface answers: a row per function code, with what the call
// needs before it can be answered and the function that answers it. plugMain checks the needs
// and calls the row; a code without a row in the module's table answers FF_FAIL.
#include <cstddef>

#include "ffgl/FFGL.h"

class CFreeFrameGLPlugin;

namespace ffgl {

// "Record": the input is the address of a record, which must not be null.
enum class Needs {
    Module,                        // the module's description alone
    ModuleAndRecord,
    Prototype,                     // the prototype instance, made on demand
    PrototypeAndRecord,
    Instance,                      // a live instance
    InstanceAndRecord,
    InstanceOrPrototype,           // the live instance given, or the prototype without one
    InstanceOrPrototypeAndRecord,
};

// `target` is the prototype or the instance the row needs, else null.
using Answer = FFWord (*)(FFWord input, CFreeFrameGLPlugin* target);

struct Function {
    FFUInt32 code;
    Needs needs;
    Answer answer;
};

struct FunctionTable {
    const Function* rows;
    size_t count;
};

// The table of this module's generation, chosen at build time: FunctionTableFFGL15.cpp in the
// GL 2.1 support library, FunctionTableFFGL2.cpp in the GL 4.1 core one.
FunctionTable generationFunctions();

}  // namespace ffgl
