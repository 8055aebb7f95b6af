#pragma once
// The snowflakes' slots, one array for each field of a flake, so that a step over the pool moves
// four neighbouring flakes at once. A flake's opacity is not kept: it follows from its height.
#include "Particle.h"

// A flake's opacity at height y: fading in from y 35 down to 30, and out from y -25 to -30.
inline float flakeOpacity(float y) {
    if (y >= 30.0f) return 1.0f - (y - 30.0f) / 5.0f;
    if (y > -25.0f) return 1.0f;
    return 1.0f + (y + 25.0f) / 5.0f;
}

struct FlakePool {
    static constexpr int kSize = 2500;
    // The slots a step moves at once.
    static constexpr int kGroup = 4;
    static_assert(kSize % kGroup == 0, "a step moves whole groups of slots");

    // Every slot free, holding a default record.
    void clear();
    bool isLive(int slot) const { return active[slot] > 0.0f; }
    // The flake of a slot as a record, its opacity that of its height.
    Particle flake(int slot) const {
        Particle p;
        p.active = active[slot];
        p.alpha = flakeOpacity(y[slot]);
        p.sprite = sprite[slot];
        p.x = x[slot], p.y = y[slot], p.z = z[slot];
        p.vx = vx[slot], p.vy = vy[slot];
        p.angle = angle[slot], p.spin = spin[slot];
        return p;
    }
    // Puts a flake into a slot; its opacity is not kept.
    void place(int slot, const Particle& p);

    alignas(16) float active[kSize];
    alignas(16) float x[kSize];
    alignas(16) float y[kSize];
    alignas(16) float z[kSize];
    alignas(16) float vx[kSize];
    alignas(16) float vy[kSize];
    alignas(16) float angle[kSize];
    alignas(16) float spin[kSize];
    int sprite[kSize];
};
