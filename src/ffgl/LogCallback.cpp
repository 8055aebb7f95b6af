// The second export of FFGL 2 modules: the host's function for the plug-in's log lines. The
// plug-in's messages go to it from then on, and to standard output again after a null one.
#include "ffgl/FFGL2.h"
#include "util/Log.h"

FF_EXPORT void SetLogCallback(FFGL2LogFunction log) {
    QV::setLogLineFunction(log);
}
