#pragma once
// Which protocol the plug-in speaks, told before the groups run (their host, context and checks
// depend on it): the module loaded in a child process of its own, so that a module that
// crashes or hangs on loading fails its description group as before.
#include <string>

#include "check/CheckOptions.h"

namespace ffglhost {

struct GenerationProbe {
    Generation generation = Generation::Ffgl1;
    // Why no host can run it (an API major other than 1 or 2, a 1.x plug-in that answers
    // FF_INITIALISE_V2 as well); empty when the generation is told, and when the module does
    // not load or answers no info record, which the description group then reports.
    std::string fault;
};

GenerationProbe probeGeneration(const CheckOptions& options);

}  // namespace ffglhost
