/*
 * Spreads each particle's fields over parallel arrays that share one slot number.
 */
#include "FlakePool.h"

void FlakePool::clear() {
    for (int slot = 0; slot < kSize; ++slot) place(slot, Particle());
}

// The particle's alpha is not stored; FlakeBatch works opacity out from y.
void FlakePool::place(int slot, const Particle& p) {
    active[slot] = p.active;
    sprite[slot] = p.sprite;
    x[slot] = p.x, y[slot] = p.y, z[slot] = p.z;
    vx[slot] = p.vx, vy[slot] = p.vy;
    angle[slot] = p.angle, spin[slot] = p.spin;
}
