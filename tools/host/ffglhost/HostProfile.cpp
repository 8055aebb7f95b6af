/*
 * Holds the fixed set of host behaviours and picks one by number or by plug-in generation. The
 * profiles are function-local statics, built on the first call and kept until the process exits,
 * so the pointers and references handed out, such as the one a HostSession stores, stay valid.
 */
#include "ffglhost/HostProfile.h"

namespace ffglhost {

const HostProfile* hostProfile(int number) {
    using S = OpeningStep;
    static const HostProfile profiles[] = {
        {1, "initialise first, push every default, time before every frame, power-of-two textures",
         {S::Initialise, S::Info, S::ExtendedInfo, S::Parameters}, true, true, true},
        {2, "initialise, info and capabilities first, no defaults pushed, exact-size textures",
         {S::Initialise, S::Info, S::ExtendedInfo, S::Capabilities, S::Parameters}, false, false,
         false},
        {3, "metadata first and initialise last, exact-size textures",
         {S::Info, S::ExtendedInfo, S::Capabilities, S::Parameters, S::Initialise}, false, false,
         false},
    };
    if (number < firstHostProfile || number > lastHostProfile) return nullptr;
    // Rows must stay in number order without gaps: number 3 reads index 2.
    return &profiles[number - firstHostProfile];
}

const HostProfile& ffgl2HostProfile() {
    using S = OpeningStep;
    static const HostProfile profile = {
        0, "FFGL 2: info and FF_INITIALISE_V2 first, no defaults pushed, time where announced, exact-size textures",
        {S::Info, S::Initialise, S::Parameters, S::Capabilities, S::ExtendedInfo, S::Presentation}, false, false,
        false};
    return profile;
}

const HostProfile& hostProfileFor(Generation generation, int number) {
    // FFGL 2 ignores the number. Otherwise it must be 1 to 3, because the pointer is dereferenced
    // unchecked.
    return generation == Generation::Ffgl2 ? ffgl2HostProfile() : *hostProfile(number);
}

}  // namespace ffglhost
