/*
 * Holds the fixed table of host behaviours and looks one up by number, handing out a pointer that
 * stays valid until the program ends.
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
    // Rows must stay in number order without gaps: profile 3 is at index 2.
    return &profiles[number - firstHostProfile];
}

}  // namespace ffglhost
