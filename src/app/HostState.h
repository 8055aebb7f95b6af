#pragma once
// What the adapter saves of the host's GL state around a call into the module, sets up for it
// and gives back, one implementation per GL profile, chosen by the build. HostStateGL21.cpp, for
// FFGL 1.5 hosts, which may call with any state: the host's object bindings (ScopedHostBindings),
// every attribute group and the client arrays, and for a frame its matrix mode and three
// matrices (the module starts from identity), all given back as they were. HostStateGL41Core.cpp,
// for FFGL 2 hosts, which hand the context over in its default state and want it back so: the
// module's drawing objects are bound during the call alone, the defaults are set again after
// it, and viewport, scissor, clear values and the framebuffer bindings are left as found.
#include <functional>

namespace RAVav {
namespace drawing {
class Resources;
}
}  // namespace RAVav

enum class HostCall { Setup, Frame };

// Runs `step` with `resources` (gfx/Drawing.h) begun inside the saved host state; returns what
// `step` returns.
bool insideHostState(HostCall call, RAVav::drawing::Resources* resources, const std::function<bool()>& step);
