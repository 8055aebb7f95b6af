/*
 * Keeps a table with one counted entry per GL context: take hands out the context's texture or
 * makes and records one, and letGo counts down and deletes with the last holder. Each take needs
 * one letGo, or the count never reaches zero.
 */
#include "SharedGlobeTexture.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "PictureTexture.h"
#include "gfx/CurrentGLContext.h"

namespace {

struct ContextTexture {
    const void* context;
    RAVav::Texture* texture;
    int holders;
};

std::mutex tableMutex;
std::vector<ContextTexture> table;

}  // namespace

namespace SharedGlobeTexture {

RAVav::Texture* take(const UnpackedPicture& picture) {
    const void* context = RAVav::currentGLContext();
    if (!context) return createPictureTexture(picture);
    // Held until return, since another thread's push_back could move the entries while `found`
    // points at one.
    const std::lock_guard<std::mutex> lock(tableMutex);
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const ContextTexture& entry) { return entry.context == context; });
    if (found != table.end()) {
        ++found->holders;
        return found->texture;
    }
    RAVav::Texture* texture = createPictureTexture(picture);
    // A texture GL could not make stays its holder's own, so that the next instance tries again.
    if (texture->isValid()) table.push_back({context, texture, 1});
    return texture;
}

void letGo(RAVav::Texture* texture) {
    if (!texture) return;
    {
        const std::lock_guard<std::mutex> lock(tableMutex);
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const ContextTexture& entry) { return entry.texture == texture; });
        if (found != table.end()) {
            // With two holders, the first call leaves 1 and returns; the second reaches 0 and goes
            // on to delete.
            if (--found->holders > 0) return;
            table.erase(found);
        }
    }
    // Textures that never entered the table, made without a context or not valid, have one holder
    // and come straight here.
    delete texture;
}

}  // namespace SharedGlobeTexture
