// Shader include trees: the input holds up to four files, separated by NUL bytes. The first
// three are f0.glsl, f1.glsl and f2.glsl in the current folder, the fourth is f3.glsl in the
// folder ShaderProgram::defaultPath names, found only through that fallback; f0.glsl is
// expanded. A successful expansion starts with the version line and stays within the bound.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchFolder.h"
#include "gfx/ShaderProgram.h"
#include "gfx/ShaderSources.h"

namespace {

const char* const fileNames[] = {"f0.glsl", "f1.glsl", "f2.glsl", "library/f3.glsl"};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string& folder = fuzzing::scratchFolder();
    std::filesystem::create_directories(folder + "/library");
    if (chdir(folder.c_str()) != 0) std::abort();
    RAVav::ShaderProgram::defaultPath = folder + "/library";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* end = data + size;
    const uint8_t* start = data;
    for (const char* name : fileNames) {
        if (start > end) {
            std::remove(name);
            continue;
        }
        const uint8_t* stop = start;
        while (stop < end && *stop != 0) ++stop;
        fuzzing::writeScratchFile(name, start, size_t(stop - start));
        start = stop + 1;
    }
    std::string out;
    if (RAVav::ShaderProgram::createShaderString(out, "f0.glsl")) {
        if (out.compare(0, std::string(RAVav::shaderVersionPrefix).size(), RAVav::shaderVersionPrefix) != 0 ||
            out.size() > (4u << 20) + 16) {
            std::fprintf(stderr, "an expansion of %zu bytes without the version line or past the bound\n", out.size());
            std::abort();
        }
    }
    return 0;
}
