/*
 * Default answers of an instance: input status derived from the maximum input count, and no short
 * name.
 */
#include "ffgl/FreeFrameGLPlugin.h"

FFUInt32 CFreeFrameGLPlugin::GetInputStatus(FFUInt32 index) {
    const int maxInputs = GetMaxInputs();
    return maxInputs > 0 && index < static_cast<FFUInt32>(maxInputs) ? FF_INPUT_INUSE : FF_FAIL;
}

const char* CFreeFrameGLPlugin::GetShortName() {
    return nullptr;
}
