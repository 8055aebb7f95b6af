// Sound libraries that print their errors on the process's standard error, the host's, kept
// quiet on one thread: one source file per platform.
#pragma once

// For the rest of the calling thread's life, errors of the platform's sound libraries raised on
// it are dropped; SDL still reports them in SDL_GetError.
void quietAudioErrorsOnThisThread();
