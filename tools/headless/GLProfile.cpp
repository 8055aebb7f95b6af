/*
 * The wording that the EGL and the WGL context share in messages.
 */
#include "HeadlessGLContext.h"

namespace headless {

const char* profileName(GLProfile profile) {
    return profile == GLProfile::Core ? "core 4.1" : "compatibility";
}

}  // namespace headless
