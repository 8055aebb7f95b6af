/*
 * Takes both gains from a quarter circle, so their squares sum to one.
 */
#include "LoopMix.h"

#include <cmath>

Pan::Pan(float position)
    : left(std::cos(position * static_cast<float>(M_PI) / 2)), right(std::sin(position * static_cast<float>(M_PI) / 2)) {}
