/*
 * Compares the chunk sizes a WAVE file declares with its real size, seeking from header to header
 * without reading the contents.
 */
#include "WavChunkSizes.h"

#include <cstring>

namespace {

constexpr Sint64 kRiffHeaderBytes = 12;  // "RIFF", size, "WAVE"
constexpr Sint64 kChunkHeaderBytes = 8;  // identifier, size

bool walkChunks(SDL_RWops* file) {
    const Sint64 fileBytes = SDL_RWsize(file);
    char riff[kRiffHeaderBytes];
    // SDL_RWsize is negative when the size is unknown, so such a stream is refused here as well.
    if (fileBytes < kRiffHeaderBytes || SDL_RWread(file, riff, sizeof riff, 1) != 1) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    for (Sint64 offset = kRiffHeaderBytes; offset + kChunkHeaderBytes <= fileBytes;) {
        char identifier[4];
        if (SDL_RWseek(file, offset, RW_SEEK_SET) != offset || SDL_RWread(file, identifier, sizeof identifier, 1) != 1)
            return false;
        const Sint64 declared = SDL_ReadLE32(file);
        if (declared > fileBytes - offset - kChunkHeaderBytes) return false;
        if (std::memcmp(identifier, "data", 4) == 0) return true;
        // A chunk at offset 12 declaring 5 bytes puts the next header at 12 + 8 + 5 + 1 = 26.
        offset += kChunkHeaderBytes + declared + (declared & 1);  // chunks are padded to even sizes
    }
    return false;
}

}  // namespace

bool wavChunkSizesFitFile(SDL_RWops* file) {
    const bool fit = walkChunks(file);
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return fit;
}
