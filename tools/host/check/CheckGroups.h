#pragma once
// The groups of checks of ffgl-host check, each run in a child process of its own. The groups
// other than the life cycle drive the plug-in as the first host of the options.
#include "check/CheckOptions.h"
#include "check/CheckRecorder.h"

namespace ffglhost {

// Checks of the description without which no other group can run.
constexpr const char* moduleLoadsCheck = "the module loads and exports plugMain";
constexpr const char* ffglSupportedCheck = "FFGL supported";
// Whether the info record's API major (1 or 2) tells which protocol the plug-in speaks.
constexpr const char* generationCheck = "protocol told by the API major";

// FF_GETINFO and FF_GETEXTENDEDINFO records, API version, type and capabilities.
void checkDescription(const CheckOptions& options, CheckRecorder& recorder);
// The FFGL 2 description: FF_INITIALISE refused, FF_INITIALISE_V2, the info record, API 2.1 or
// later, type, the capabilities FFGL 2 kept and those it dropped.
void checkFfgl2Description(const CheckOptions& options, CheckRecorder& recorder);
// What only FFGL 2 asks of a plug-in: strings copied within maxToWrite, parameter events counted
// as they are written, the thumbnail within its size, no GL debug output errors.
void checkFfgl2Protocol(const CheckOptions& options, CheckRecorder& recorder);
// Count, names, types and defaults; every parameter set and read back; display texts;
// numbers out of range.
void checkParameters(const CheckOptions& options, CheckRecorder& recorder);
// Opening, instantiation, frames, resize, connect and disconnect, de-instantiation and
// de-initialisation in the call order of host `host` (of FFGL 2 hosts for an FFGL 2 plug-in),
// every answer checked (those to codes that FFGL 1.5 does not have reported).
void checkLifeCycle(const CheckOptions& options, int host, CheckRecorder& recorder);
// The GL state table after FF_INSTANTIATEGL, FF_PROCESSOPENGL and FF_DEINSTANTIATEGL, from GL
// defaults and from a host's own state, into a framebuffer object and into framebuffer 0; GL's
// default put back in place of the host's own state warns.
void checkGLContract(const CheckOptions& options, CheckRecorder& recorder);
// Inputs at the exact size and padded to powers of two and a frame without an input; reports
// the alpha of a frame of an opaque input and what becomes of an input handle that names no
// texture.
void checkInputTextures(const CheckOptions& options, CheckRecorder& recorder);
// Four instances interleaved; instance cycles and load/unload cycles with a census of GL
// names and the heap in use against the host drawing alone.
void checkInstances(const CheckOptions& options, CheckRecorder& recorder);
// The median FF_PROCESSOPENGL time against a bare textured draw, and FF_INSTANTIATEGL's time.
void checkCost(const CheckOptions& options, CheckRecorder& recorder);

}  // namespace ffglhost
