/*
 * Passes the host's request for an instance on to the adapter, with Plugin as the scene.
 */
#include "FrostmirthDescription.h"

#include "Plugin.h"
#include "app/QVFFGLPlugin.h"

namespace frostmirth {

FFResult createInstance(CFreeFrameGLPlugin** instance) {
    return QVFFGLPlugin::create<Plugin>(instance, 1, 1);
}

}  // namespace frostmirth
