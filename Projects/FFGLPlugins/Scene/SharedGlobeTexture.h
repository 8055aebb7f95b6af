#pragma once
// The globe's texture, one for every GL context that instances draw in: the first instance in a
// context makes it, later ones in the same context take the same texture, and the last one to
// let go deletes it. Contexts are never assumed to share objects; where no context handle can
// be found, every instance gets a texture of its own. Safe to call from any thread.
#include "UnpackedPicture.h"
#include "gfx/Texture.h"

namespace SharedGlobeTexture {

// The texture of `picture` for the GL context current now, made from it for the context's first
// holder (see createPictureTexture); not valid when GL could not make it. Never null.
RAVav::Texture* take(const UnpackedPicture& picture);
// Lets go of a texture from take, with the context it was taken in current; deletes the texture
// when no other holder is left. Does nothing for null.
void letGo(RAVav::Texture* texture);

}  // namespace SharedGlobeTexture
