#include "gfx/TextureBindingLog.h"

#include <algorithm>

namespace RAVav {
namespace textureBindingLog {

namespace {

// Room for all eleven targets of GL and then some: only names GL refused to bind could overflow it.
constexpr int kTargetSlots = 16;
GLenum targets[kTargetSlots];
int targetCount = 0;
int unitLimit = 0;

}  // namespace

void note(int unit, GLenum target) {
    if (unit < 0) return;
    unitLimit = std::max(unitLimit, unit + 1);
    if (std::find(targets, targets + targetCount, target) == targets + targetCount && targetCount < kTargetSlots)
        targets[targetCount++] = target;
}

void unbindNoted() {
    GLint units = 0;
    if (unitLimit > 0) glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    const int last = std::min(unitLimit, static_cast<int>(units));
    for (int unit = 0; unit < last; ++unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        for (int i = 0; i < targetCount; ++i) glBindTexture(targets[i], 0);
    }
    glActiveTexture(GL_TEXTURE0);
    targetCount = 0;
    unitLimit = 0;
}

}  // namespace textureBindingLog
}  // namespace RAVav
