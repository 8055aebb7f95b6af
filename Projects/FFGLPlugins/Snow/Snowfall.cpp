#include "Snowfall.h"

#include "FourFloats.h"
#include "UniformRandom.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr float kSpeedFactor = 0.26f;
constexpr float kLongestStep = 1000.0f;
constexpr float kStalledStep = 40.0f;
constexpr int kWarmUpSteps = 250;
constexpr float kWarmUpStep = 40.0f;
constexpr float kSpawnInterval = 49.025f;
constexpr int kSpawnsPerStep = 4;
constexpr float kSpawnHeight = 35.0f;
constexpr float kFreeHeight = -30.0f;

// One step of the group of slots from `first`: a live flake above the bottom falls, drifts and
// turns (back to 0 at a full turn), one at or below it is freed without moving, and free slots
// stay as they are. Returns the lanes whose flake was freed.
FourMasks stepGroup(FlakePool& pool, int first, float g) {
    const FourFloats active = loadFour(&pool.active[first]);
    const FourFloats y = loadFour(&pool.y[first]);
    const FourFloats x = loadFour(&pool.x[first]);
    const FourFloats angle = loadFour(&pool.angle[first]);
    const FourMasks live = active > 0.0f;
    const FourMasks falls = live & (y > kFreeHeight);
    const FourMasks freed = live & ~falls;
    const FourFloats turned = angle + g * loadFour(&pool.spin[first]);
    storeFour(&pool.y[first], falls ? y + g * loadFour(&pool.vy[first]) : y);
    storeFour(&pool.x[first], falls ? x + g * loadFour(&pool.vx[first]) : x);
    storeFour(&pool.angle[first], falls ? (turned >= 360.0f ? FourFloats{} : turned) : angle);
    storeFour(&pool.active[first], freed ? FourFloats{} : active);
    return freed;
}

}  // namespace

void Snowfall::restart() {
    particles.clear();
    lastUpdateTime = 0.0;
    lastSpawnTime = 0.0;
    warmUp = true;
}

void Snowfall::update(double now, bool spawning) {
    const int steps = warmUp ? kWarmUpSteps : 1;
    int busyEnd = busySlotsEnd(FlakePool::kSize);
    int firstFree = 0;
    for (int i = 0; i < steps; ++i) busyEnd = step(i, now, spawning, busyEnd, firstFree);
    warmUp = false;
}

// One past the last slot before `end` that holds a live flake.
int Snowfall::busySlotsEnd(int end) const {
    while (end > 0 && !particles.isLive(end - 1)) --end;
    return end;
}

// Moves the flakes of the slots before `busyEnd` (the slots after it are free) and spawns into
// the first slots that were free before the step; returns one past the last slot still busy. A
// warm-up's 250 steps thus visit only the slots in use, not the whole pool, and look for free
// slots from `firstFree` on (no slot before it is free), which the step moves on.
int Snowfall::step(int index, double now, bool spawning, int busyEnd, int& firstFree) {
    float dt = kWarmUpStep;
    if (!warmUp) {
        dt = static_cast<float>(now - lastUpdateTime);
        if (dt > kLongestStep) dt = kStalledStep;
    }
    lastUpdateTime = now;
    const float g = dt * kSpeedFactor;

    const float sinceSpawn =
        warmUp ? static_cast<float>(index) * kWarmUpStep : static_cast<float>(now - lastSpawnTime);
    bool maySpawn = false;
    if (sinceSpawn > kSpawnInterval) {
        maySpawn = spawning;
        lastSpawnTime = now;
    }

    // Chosen before the flakes move, so that a slot freed in this step is not refilled in it.
    int freeSlots[kSpawnsPerStep];
    const int spawns = maySpawn ? freeSlotsFrom(firstFree, freeSlots, kSpawnsPerStep) : 0;
    if (spawns > 0) firstFree = freeSlots[spawns - 1] + 1;
    FourMasks freed = {};
    for (int first = 0; first < busyEnd; first += FlakePool::kGroup) freed |= stepGroup(particles, first, g);
    if (anyLane(freed)) firstFree = 0;
    for (int k = 0; k < spawns; ++k) spawn(freeSlots[k]);
    return busySlotsEnd(spawns > 0 ? std::max(busyEnd, freeSlots[spawns - 1] + 1) : busyEnd);
}

// Writes the first `most` free slots from `from` on, in order, into `slots`; returns how many
// there were.
int Snowfall::freeSlotsFrom(int from, int* slots, int most) const {
    int found = 0;
    for (int slot = from; slot < FlakePool::kSize && found < most; ++slot)
        if (!particles.isLive(slot)) slots[found++] = slot;
    return found;
}

// Draws eight rand() values, in this order, for every flake.
void Snowfall::spawn(int slot) {
    Particle p;
    p.x = uniformRandom() * 30.0f;
    if (static_cast<int>(uniformRandom() * 100.0f) % 2 != 0) p.x = -p.x;
    p.vx = uniformRandom() * 0.005f - 0.0025f;
    p.y = kSpawnHeight;
    p.vy = -0.01f;
    p.z = uniformRandom() * 5.0f;
    if (std::rand() % 2 != 0) p.z = -p.z;
    p.angle = uniformRandom() * 360.0f;
    p.spin = uniformRandom() * 0.16f - 0.08f;
    p.active = 1.0f;
    int k = static_cast<int>(uniformRandom() * 8.0f);
    if (k > kSpriteCount - 1) k = kSpriteCount - 1;
    p.sprite = k;
    particles.place(slot, p);
}
