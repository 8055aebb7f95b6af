/*
 * Tracks which texture is bound to which unit in a table shared by all textures. initTexturing
 * creates it on first use and deinitTexturing frees it when the count returns to 0; bind refuses
 * to work without it.
 */
#include "gfx/Texture.h"

#include "gfx/Drawing.h"
#include "gfx/GLProfile.h"

#include "util/Debug.h"

#include "gfx/GLEntryPoints.h"

namespace RAVav {

int Texture::textureCount = 0;
int Texture::maxTextureUnits = 0;
Texture** Texture::currentSamplers = nullptr;

void Texture::initTexturing() {
    ++textureCount;
    if (currentSamplers) return;
    const int units = profile::textureUnitCount();
    maxTextureUnits = units;
    // Keeps one slot even for zero units; maxTextureUnits is then 0, so bind still rejects every
    // unit.
    currentSamplers = new Texture*[units > 0 ? units : 1]();
}

void Texture::deinitTexturing() {
    if (textureCount > 0) --textureCount;
    if (textureCount == 0 && currentSamplers) {
        delete[] currentSamplers;
        currentSamplers = nullptr;
    }
}

void Texture::bind(int unit) {
    if (!currentSamplers || unit < 0 || unit >= maxTextureUnits) {
        QV::debugPrint("Texture::bind: no texture unit %d\n", unit);
        return;
    }
    drawing::bindTexture(unit, target, glId);
    currentSamplers[unit] = this;
    samplerUnit = unit;
}

void Texture::unbind() {
    // A samplerUnit of -1 means not bound; unbinding then only makes unit 0 active.
    if (samplerUnit != -1) {
        drawing::unbindTexture(samplerUnit, target);
        if (currentSamplers && samplerUnit < maxTextureUnits) currentSamplers[samplerUnit] = nullptr;
    }
    samplerUnit = -1;
    glActiveTexture(GL_TEXTURE0);
}

void Texture::resetAllSamplers() {
    for (int unit = 0; currentSamplers && unit < maxTextureUnits; ++unit) {
        Texture* texture = currentSamplers[unit];
        if (!texture) continue;
        // Unbinds with the recorded texture's own target, since each target of a unit has its own
        // binding.
        drawing::unbindTexture(unit, texture->target);
        currentSamplers[unit] = nullptr;
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace RAVav
