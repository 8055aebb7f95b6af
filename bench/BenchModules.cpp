/*
 * Keeps the modules in a static table built on the first call, with paths fixed at build time.
 * findBenchModule returns pointers into that table, which is constant, so they stay valid while
 * the benchmarks run.
 */
#include "BenchModules.h"

const std::vector<BenchModule>& benchModules() {
    static const std::vector<BenchModule> modules = {
        {"ffgl15", "FFGL 1.5", FROSTMIRTH_MODULE, headless::GLProfile::Compatibility},
        {"ffgl2", "FFGL 2", FROSTMIRTH_FFGL2_MODULE, headless::GLProfile::Core},
    };
    return modules;
}

const BenchModule* findBenchModule(const std::string& key) {
    for (const BenchModule& module : benchModules())
        if (key == module.key) return &module;
    return nullptr;
}

std::string BenchModule::fileName() const {
    const std::string whole = path;
    const size_t slash = whole.find_last_of('/');
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}
