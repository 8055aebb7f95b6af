/*
 * Copies particles in and out of per-field arrays indexed by slot, which the caller must keep
 * within kSize.
 */
#include "FlakePool.h"

void FlakePool::clear() {
    for (int slot = 0; slot < kSize; ++slot) place(slot, Particle());
}

Particle FlakePool::flake(int slot) const {
    Particle p;
    p.active = active[slot];
    // Opacity is not stored: it follows from the height, so the alpha given to place is dropped.
    p.alpha = flakeOpacity(y[slot]);
    p.sprite = sprite[slot];
    p.x = x[slot], p.y = y[slot], p.z = z[slot];
    p.vx = vx[slot], p.vy = vy[slot];
    p.angle = angle[slot], p.spin = spin[slot];
    return p;
}

void FlakePool::place(int slot, const Particle& p) {
    active[slot] = p.active;
    sprite[slot] = p.sprite;
    x[slot] = p.x, y[slot] = p.y, z[slot] = p.z;
    vx[slot] = p.vx, vy[slot] = p.vy;
    angle[slot] = p.angle, spin[slot] = p.spin;
}
