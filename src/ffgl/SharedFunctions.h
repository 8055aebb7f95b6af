#pragma once
// The function codes both generations of the interface answer alike, and the capabilities they
// share.
#include "ffgl/FunctionTable.h"

namespace ffgl {

// Consulted after the generation's own table (generationFunctions()).
FunctionTable sharedFunctions();

// Makes the prototype: the answer to the generation's call that initialises the module.
FFWord initialiseModule(FFWord input, CFreeFrameGLPlugin* target);

// Set time, minimum and maximum inputs, from the prototype; FF_UNSUPPORTED for any other number.
FFUInt32 sharedCapability(FFUInt32 number, const CFreeFrameGLPlugin* prototype);

}  // namespace ffgl
