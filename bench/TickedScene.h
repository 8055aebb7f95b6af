#pragma once
// A Frostmirth scene built in the benchmark's own process (frostmirth_scene), its tick source
// driven by the benchmark: one frame of 60 per second per step. Needs a current GL context.
#include "Plugin.h"

class TickedScene {
public:
    // A snowfall is redone after this many steps (10 s); its lowest flake leaves after 15 s.
    static constexpr int snowfallStepLimit = 600;

    // Initialises the scene and runs its first update, the start-up warm-up.
    TickedScene();
    ~TickedScene();
    TickedScene(const TickedScene&) = delete;
    TickedScene& operator=(const TickedScene&) = delete;

    bool isReady() const { return ready; }
    // The clock moved on by one frame, then Plugin::update.
    void step();
    // The event pressed, as the parameter bridge hands it on: the next update warms up.
    void shake();
    // Every flake gone, as in a new instance.
    void emptyGlobe();
    // A shake of an empty globe, its warm-up, and the clock moved past the shake: about a
    // thousand flakes falling, none spawning.
    void startSnowfall();
    int flakes() const;

    Plugin plugin;

private:
    bool ready = false;
};
