// The strip of eight snowflake sprites.
#pragma once

#include <cairo.h>

constexpr int kSpriteSize = 64;
constexpr int kSpriteCount = 8;

// Paints eight different six-armed snowflakes side by side onto a new 512x64 ARGB32 surface
// (the caller destroys it): white, with soft edges, on a fully transparent background.
cairo_surface_t* paintFlakeStrip();
