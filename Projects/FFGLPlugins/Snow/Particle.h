#pragma once

// One snowflake as a record, as the pool hands it out and takes it in. `active` is a float on
// purpose: the simulation treats a flake as alive when it is above 0, the renderer draws it only
// when it is exactly 1.
struct Particle {
    float active = 0.0f;
    float alpha = 1.0f;  // its opacity, which the pool derives from its height
    int sprite = 0;  // which sprite of the strip it shows
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float vx = 0.0f, vy = 0.0f;  // scene units per millisecond, before the speed factor
    float angle = 0.0f;          // degrees about the view axis
    float spin = 0.0f;           // degrees per millisecond, before the speed factor
};
