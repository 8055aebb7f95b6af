// What an FFGL 1.5 host sees of Frostmirth before it makes an instance.
#include "FrostmirthDescription.h"
#include "ffgl/FFGLPluginInfo.h"

static CFFGLPluginInfo PluginInfo(frostmirth::createInstance, "V178", frostmirth::kName, 1, 500,
                                  frostmirth::kMajorVersion, frostmirth::kMinorVersion, FF_EFFECT,
                                  frostmirth::kDescription, frostmirth::kAbout);
