// Whether the chunk sizes a RIFF WAVE file declares fit in the file: SDL's loader allocates what
// a chunk declares before it reads, so a file of a few bytes could ask for 4 GiB.
#pragma once

#include <SDL.h>

// Walks the chunks after the RIFF header, up to and including the first "data" chunk: true when
// each declares no more bytes than the file holds after its header and a "data" chunk is found.
// The RIFF header's own size is left to SDL, which copes with the wrong values writers leave
// there. Seeks `file` back to its start.
bool wavChunkSizesFitFile(SDL_RWops* file);
