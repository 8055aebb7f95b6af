#pragma once
// What a piece of work costs besides time: the GL calls it makes, by entry point, and the heap
// allocations it makes, by maker.
#include <vector>

#include "AllocationCensus.h"
#include "GLCallCensus.h"

struct FrameCensus {
    std::vector<uint64_t> glCalls;  // indexed by benchgl kind
    uint64_t glTotal = 0;
    benchalloc::Tally allocations;
};

template <typename Work>
FrameCensus takeCensus(Work&& work) {
    FrameCensus census;
    census.glCalls.resize(static_cast<size_t>(benchgl::callKinds()));
    benchgl::resetCallCounts();
    benchalloc::startTally();
    work();
    census.allocations = benchalloc::stopTally();
    for (int kind = 0; kind < benchgl::callKinds(); ++kind) census.glCalls[kind] = benchgl::callCount(kind);
    census.glTotal = benchgl::totalCalls();
    return census;
}
