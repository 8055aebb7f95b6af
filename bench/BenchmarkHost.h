#pragma once
// The host that frostmirth_bench's main opened before the benchmarks run.
class BenchHost;

BenchHost& benchmarkHost();
