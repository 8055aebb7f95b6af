#pragma once
// The snow: flakes spawn only while the globe is shaken, fall 2.6 units a second, fade in below
// y 35 and out below y -25, and free their slot at y -30. A shake first fast-forwards ten
// seconds. Plain arithmetic on the pool, without GL; the scene draws the pool.
#include "FlakePool.h"

class Snowfall {
public:
    static constexpr int kSpriteCount = 8;

    // Every slot free, both clocks at 0 and a warm-up due, as for a new instance.
    void restart();
    // One step at `now` (milliseconds on the frame clock), or the 250 steps of a warm-up when
    // one is due; flakes spawn only while `spawning`.
    void update(double now, bool spawning);

    FlakePool particles = {};  // the snowflake pool
    double lastUpdateTime = 0.0;
    double lastSpawnTime = 0.0;
    bool warmUp = false;  // the next update fast-forwards ten seconds

private:
    int busySlotsEnd(int end) const;
    int step(int index, double now, bool spawning, int busyEnd, int& firstFree);
    int freeSlotsFrom(int from, int* slots, int most) const;
    void spawn(int slot);
};
