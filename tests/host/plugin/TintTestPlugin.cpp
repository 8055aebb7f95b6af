// The test plug-in's description and factory. A second module of the same sources is built
// under another name and ID (TINT_TEST_NAME, TINT_TEST_ID) to show that two plug-ins share
// nothing in one host process.
#include "TintTestApp.h"
#include "app/QVFFGLPlugin.h"
#include "ffgl/FFGLPluginInfo.h"

#ifndef TINT_TEST_NAME
#define TINT_TEST_NAME "Tint Test"
#endif
#ifndef TINT_TEST_ID
#define TINT_TEST_ID "TNT1"
#endif

namespace {

FFResult createPluginInstance(CFreeFrameGLPlugin** instance) {
    return QVFFGLPlugin::create<TintTestApp>(instance, 1, 1);
}

CFFGLPluginInfo PluginInfo(createPluginInstance, TINT_TEST_ID, TINT_TEST_NAME, 1, 500, 2, 7,
                           FF_EFFECT, "Draws its input tinted", "A test plug-in of the host boundary");

}  // namespace
