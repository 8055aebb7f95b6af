#pragma once
// The modules every side-by-side benchmark drives, one row each: the FFGL 1.5 module in a
// compatibility context, as FFGL 1.5 hosts give it, and the FFGL 2 module in an OpenGL 4.1 core
// context, as FFGL 2 hosts give it. The first row is the one the single-module benchmarks (the
// renderer's cost, the pipeline, the soak) drive.
#include <string>
#include <vector>

#include "HeadlessGLContext.h"

struct BenchModule {
    const char* key;    // names its benchmarks and its figures: "ffgl15", "ffgl2"
    const char* title;  // for the report: "FFGL 1.5", "FFGL 2"
    const char* path;   // the module of this build
    headless::GLProfile profile;

    // The module's file name without its folder ("Frostmirth.so").
    std::string fileName() const;
};

const std::vector<BenchModule>& benchModules();
// The row whose key is `key`, or null.
const BenchModule* findBenchModule(const std::string& key);
