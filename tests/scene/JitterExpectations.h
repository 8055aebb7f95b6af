#pragma once
// Checks of a placement measured from a frame of quadrantInput (QuadrantCross.h) against the
// shake's jitter: still, a jitter of a given amplitude, the same jitter again, or a new one
// turned the other way.
#include <string>

#include "QuadrantCross.h"

namespace scenetest {

void expectStill(const CrossMeasurement& m, const std::string& when);
// Amplitude d: enlarged by 1 + 0.3·d, turned by 10·d degrees either way and pushed by at most
// 192·d pixels the same way as the turn.
void expectJitter(const CrossMeasurement& m, double d, const std::string& when);
void expectSameJitter(const CrossMeasurement& m, const CrossMeasurement& before, const std::string& when);
void expectFlipped(const CrossMeasurement& m, const CrossMeasurement& before, const std::string& when);

}  // namespace scenetest
