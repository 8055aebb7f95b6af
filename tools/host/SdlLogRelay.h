#pragma once
// A plug-in that plays sound through the system's SDL 2 has SDL write its log lines ("CRITICAL:
// You are using the SDL disk i/o audio driver!") straight to standard error. Once such a
// plug-in is loaded, its SDL's log output is routed to standard error as the plug-in's other
// prints go: "ffgl-host: plug-in: CRITICAL: …".

namespace ffglhost {

// Routes the log of the SDL 2 library loaded in the process, if any; nothing otherwise.
void relaySdlLog();

}  // namespace ffglhost
