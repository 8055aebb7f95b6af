/*
 * Makes instances through the factory of the module's description and keeps one as the prototype.
 * A failed attempt leaves the pointer null, so the next request tries again; after deinitialise()
 * the next request makes a fresh one.
 */
#include "ffgl/Prototype.h"

#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/FreeFrameGLPlugin.h"

namespace ffgl {
namespace {

CFreeFrameGLPlugin* s_prototype = nullptr;

}  // namespace

CFreeFrameGLPlugin* makeInstance() {
    if (g_CurrPluginInfo == nullptr) return nullptr;
    FFGLPluginFactory factory = g_CurrPluginInfo->GetFactory();
    if (factory == nullptr) return nullptr;
    CFreeFrameGLPlugin* instance = nullptr;
    if (factory(&instance) == FF_FAIL) {
        // The factory may have stored an object before it failed; deleting null does nothing.
        delete instance;
        return nullptr;
    }
    return instance;
}

CFreeFrameGLPlugin* prototype() {
    if (s_prototype == nullptr) s_prototype = makeInstance();
    return s_prototype;
}

bool isPrototype(const CFreeFrameGLPlugin* instance) {
    return instance != nullptr && instance == s_prototype;
}

FFResult initialise() {
    return prototype() != nullptr ? FF_SUCCESS : FF_FAIL;
}

FFResult deinitialise() {
    delete s_prototype;
    s_prototype = nullptr;
    return FF_SUCCESS;
}

}  // namespace ffgl
