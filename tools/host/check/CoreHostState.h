#pragma once
// The host's side of the core-profile state table. An FFGL 2 host hands its context over in
// GL's default state (program, vertex array, buffers and textures unbound, fixed-function
// switches at their defaults) and keeps the rest as it likes: viewport, scissor, stencil,
// sampler bindings and pixel store. Needs a core context current.
namespace ffglhost {

// Every row of the core table back to GL's default, the viewport over `width` × `height`: what
// a plug-in left bound is unbound on every target of every unit. Leaves the framebuffer binding
// as it is.
void resetCoreState(int width, int height);
// A host's own values for the rows it may keep as it likes: viewport and scissor inside the
// framebuffer, scissor test on, stencil function, operations and write mask, pack and unpack
// alignment, and `sampler` bound on unit 1. Leaves all of it set.
void setCoreHostState(int width, int height, unsigned int sampler);

}  // namespace ffglhost
