#pragma once
// The host's own GL state as the current context's kind of host keeps it: a GL 2.1 host's
// (ffglhost::setHostState, every host object bound) in a compatibility context, an FFGL 2
// host's (its viewport, scissor, stencil, pixel store and a sampler of its own, everything
// else at GL's defaults, its HostBindings objects made but unbound) in a core one. The objects
// are made by the first call and kept: take a name census after it.
#include <vector>

#include "ffglhost/GLStateRows.h"

namespace reliability {

// The rows a host of the current context expects to find unchanged after a plug-in call.
const std::vector<ffglhost::GLStateRow>& hostStateRows();
// Sets the host's own state for a framebuffer of `width` × `height`; `hostTexture` is the
// texture a GL 2.1 host keeps enabled on unit 0.
void setHostSideState(int width, int height, unsigned int hostTexture);
// The host's state back to GL's defaults, the viewport over the whole framebuffer.
void resetHostSideState(int width, int height);

}  // namespace reliability
