#pragma once
// The floor of any effect: what a host spends drawing its input into its framebuffer without
// a plug-in, the yardstick a plug-in's frame time is measured against.
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostTexture.h"

namespace ffglhost {

// Binds `target` with its viewport, loads identity projection and modelview matrices and
// draws `input` over the whole framebuffer as one textured quad on unit 0, then glFinish.
// Leaves unit 0 active with texturing off and texture 0 bound, the matrices identity and
// the modelview matrix current.
void drawInputOnly(const HostFramebuffer& target, const HostTexture& input);

}  // namespace ffglhost
