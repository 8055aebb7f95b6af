#pragma once
// The ways real hosts differ in driving a plug-in: in which order they open it, whether they
// push every default after instantiating, whether they send FF_SETTIME before every frame, and
// whether their input textures are padded to powers of two; and the one way of an FFGL 2 host.
#include <vector>

#include "ffglhost/FunctionCodes.h"

namespace ffglhost {

enum class OpeningStep {
    Initialise,    // FF_INITIALISE
    Info,          // FF_GETINFO
    ExtendedInfo,  // FF_GETEXTENDEDINFO
    Capabilities,  // FF_GETPLUGINCAPS 4, 5, 10, 11 (FFGL 2: 5, 10, 11, 16)
    Parameters,    // FF_GETNUMPARAMETERS, then name, type and default of each
    Presentation,  // FFGL 2: FF_GET_PLUGIN_SHORT_NAME and the thumbnail's size
};

struct HostProfile {
    int number;
    const char* summary;
    std::vector<OpeningStep> opening;
    bool pushesDefaults;      // FF_SETPARAMETER with every default (events too) after instantiating
    // FF_SETTIME before every frame to every plug-in, whether it announces host time or not;
    // every profile sends it to a plug-in that announces it
    bool setsTimeEveryFrame;
    bool padsTextures;        // input storage padded to powers of two, picture in the lower left
};

constexpr int firstHostProfile = 1;
constexpr int lastHostProfile = 3;

// Profile 1, 2 or 3; null for any other number.
const HostProfile* hostProfile(int number);
// The FFGL 2 host (number 0): info, FF_INITIALISE_V2, parameters, capabilities, extended info,
// short name and thumbnail; no defaults pushed; the time where announced; exact-size textures.
const HostProfile& ffgl2HostProfile();
// ffgl2HostProfile() for an FFGL 2 plug-in, else profile `number` (1 to 3).
const HostProfile& hostProfileFor(Generation generation, int number);

}  // namespace ffglhost
