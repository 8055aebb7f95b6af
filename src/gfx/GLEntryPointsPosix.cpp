#include "gfx/GLEntryPoints.h"

namespace RAVav {

// libGL exports every entry point of the list; calls go straight to it.
bool bindGLEntryPoints() {
    return true;
}

}  // namespace RAVav
