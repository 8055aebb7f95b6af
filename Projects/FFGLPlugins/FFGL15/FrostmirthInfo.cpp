// What the host sees of Frostmirth before it makes an instance: its description and factory.
#include "Plugin.h"
#include "app/QVFFGLPlugin.h"
#include "ffgl/FFGLPluginInfo.h"

static FFResult createPluginInstance(CFreeFrameGLPlugin** instance) {
    return QVFFGLPlugin::create<Plugin>(instance, 1, 1);
}

static CFFGLPluginInfo PluginInfo(createPluginInstance, "V178", "Frostmirth", 1, 500, 1, 0, FF_EFFECT,
                                  "Frostmirth", "Frostmirth: the input inside a snow globe; the event "
                                  "\"shake\" lets it snow.");
