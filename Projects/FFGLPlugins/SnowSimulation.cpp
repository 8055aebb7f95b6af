// The snow: flakes spawn only while shaking, fall 2.6 units a second, fade in below y 35 and
// out below y -25, and free their slot at y -30. A shake first fast-forwards ten seconds.
#include "Plugin.h"
#include "UniformRandom.h"
#include "app/FrameClock.h"

#include <cstdlib>

namespace {

constexpr double kSoundLength = 2500.0;
constexpr float kSpeedFactor = 0.26f;
constexpr float kLongestStep = 1000.0f;
constexpr float kStalledStep = 40.0f;
constexpr int kWarmUpSteps = 250;
constexpr float kWarmUpStep = 40.0f;
constexpr float kSpawnInterval = 49.025f;
constexpr int kSpawnsPerStep = 4;
constexpr float kSpawnHeight = 35.0f;
constexpr float kFreeHeight = -30.0f;

float alphaAtHeight(float y) {
    if (y >= 30.0f) return 1.0f - (y - 30.0f) / 5.0f;
    if (y > -25.0f) return 1.0f;
    return 1.0f + (y + 25.0f) / 5.0f;
}

}  // namespace

void Plugin::update() {
    if (shaking && QVApp::getTickCount() - shakeTime > kSoundLength) {
        shaking = false;
        bells.stop();
    }
    const int steps = warmUp ? kWarmUpSteps : 1;
    int busyEnd = busySlotsEnd();
    for (int i = 0; i < steps; ++i) busyEnd = step(i, QVApp::getTickCount(), busyEnd);
    warmUp = false;
}

// One past the last slot that holds a live flake.
int Plugin::busySlotsEnd() const {
    int end = kPoolSize;
    while (end > 0 && !(particles[end - 1]->active > 0.0f)) --end;
    return end;
}

// Moves the flakes of the slots before `busyEnd` (the slots after it are free) and spawns into
// the first free slots; returns one past the last slot still busy. A warm-up's 250 steps thus
// visit only the slots in use, not the whole pool.
int Plugin::step(int index, double now, int busyEnd) {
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
        maySpawn = shaking;
        lastSpawnTime = now;
    }

    int spawned = 0;
    int stillBusyEnd = 0;
    for (int slot = 0; slot < kPoolSize; ++slot) {
        const bool spawnsHere = maySpawn && spawned < kSpawnsPerStep;
        if (slot >= busyEnd && !spawnsHere) break;
        Particle* p = particles[slot];
        if (p->active > 0.0f) {
            if (p->y > kFreeHeight) {
                p->y += g * p->vy;
                p->x += g * p->vx;
                p->angle += g * p->spin;
                if (p->angle >= 360.0f) p->angle = 0.0f;
                p->alpha = alphaAtHeight(p->y);
                stillBusyEnd = slot + 1;
            } else {
                p->active = 0.0f;
            }
        } else if (spawnsHere) {
            spawn(*p);
            ++spawned;
            stillBusyEnd = slot + 1;
        }
    }
    return stillBusyEnd;
}

// Draws eight rand() values, in this order, for every flake.
void Plugin::spawn(Particle& p) {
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
    p.alpha = 0.0f;
    int k = static_cast<int>(uniformRandom() * 8.0f);
    if (k > kSpriteCount - 1) k = kSpriteCount - 1;
    p.sprite = k;
}
