#pragma once
// Which texture units and targets the library has bound textures to, so that a caller who must
// leave no texture bound can unbind exactly those instead of every target of every unit. Every
// binding of the library goes through the drawing seam's bindTexture or a texture's creation,
// which note it here. Unbinding needs the GL context current.
#include "gfx/GLEntryPoints.h"

namespace RAVav {
namespace textureBindingLog {

// Records that a texture was bound to `target` on `unit`.
void note(int unit, GLenum target);
// Binds texture 0 to every noted target on every unit up to the highest noted one (and no unit
// the context lacks), forgets them all and leaves unit 0 active, also when none was noted.
void unbindNoted();

}  // namespace textureBindingLog
}  // namespace RAVav
