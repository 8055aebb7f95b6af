/*
 * Returns the version text the FFGL_HOST_VERSION macro holds at compile time.
 */
#include "ffglhost/HostIdentity.h"

namespace ffglhost {

const char* hostVersion() {
    return FFGL_HOST_VERSION;
}

}  // namespace ffglhost
