#include "QuietAudioErrors.h"

// SDL's Windows drivers print nothing.
void quietAudioErrorsOnThisThread() {}
