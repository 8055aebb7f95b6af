// What an FFGL 2 host sees of Frostmirth before it makes an instance: an ID of its own, so that
// a host which loads both generations never sees two plug-ins with one ID, and a thumbnail.
#include "FrostmirthDescription.h"
#include "GlobeThumbnail.h"
#include "ffgl/FFGLPluginInfo.h"

static CFFGLPluginInfo PluginInfo(frostmirth::createInstance, "V179", frostmirth::kName, 2, 1,
                                  frostmirth::kMajorVersion, frostmirth::kMinorVersion, FF_EFFECT,
                                  frostmirth::kDescription, frostmirth::kAbout,
                                  {frostmirth::kThumbnailWidth, frostmirth::kThumbnailHeight,
                                   frostmirth::drawGlobeThumbnail});
