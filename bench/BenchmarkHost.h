#pragma once
// The hosts that frostmirth_bench's main opened before the benchmarks run, one for each row of
// the module table, and the benchmarks registered for each of them.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchHost.h"

// The first module's host (the FFGL 1.5 module in a compatibility context), whose context is
// current in every benchmark but those of another module's host.
BenchHost& benchmarkHost();

// A benchmark `name`/<module key> that runs `body` with `host`, whose context its rig makes
// current, and makes the first host's context current again when it ends.
template <typename Body>
benchmark::internal::Benchmark* moduleBenchmark(const std::string& name, BenchHost& host, Body body) {
    return benchmark::RegisterBenchmark((name + "/" + host.module().key).c_str(), [&host, body](benchmark::State& state) {
        host.makeCurrent();
        body(state, host);
        benchmarkHost().makeCurrent();
    });
}

// Registered for each module's host by main: the frames against the floor, and the
// instantiation against one 1080p upload.
void registerFrameBenchmarks(BenchHost& host);
void registerInstantiationBenchmarks(BenchHost& host);
