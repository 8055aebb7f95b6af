#pragma once
// The texture of an unpacked picture (level 0 alone: the pictures are sampled with linear
// filtering, never from a smaller level), stored with 8 bits in each channel in the byte order
// the driver picks for the picture's blue, green, red, alpha bytes.
#include "UnpackedPicture.h"
#include "gfx/Texture.h"

// A new texture holding `picture`; not valid when GL could not make it. Frees every texture unit
// and leaves the texture bound to unit 0's GL_TEXTURE_2D with texturing disabled there.
RAVav::Texture* createPictureTexture(const UnpackedPicture& picture);
