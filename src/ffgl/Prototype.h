#pragma once
// The module's prototype instance: it answers the parameter descriptions and supplies the
// defaults of new instances, and never gets a GL call. Made on demand, destroyed by
// deinitialise().
#include "ffgl/FFGL.h"

class CFreeFrameGLPlugin;

namespace ffgl {

// A new instance from the module's factory, or null when there is no description or the
// factory fails.
CFreeFrameGLPlugin* makeInstance();
// The prototype, made now if need be; null when it cannot be made.
CFreeFrameGLPlugin* prototype();
// Whether `instance` is the prototype (none is made to answer).
bool isPrototype(const CFreeFrameGLPlugin* instance);
FFResult initialise();
FFResult deinitialise();

}  // namespace ffgl
