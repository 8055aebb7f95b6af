// The input textures group: the host's input at its exact size and padded to powers of two,
// an input handle that names no texture, and a frame without an input (last: a plug-in that
// cannot take that crashes the group).
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "check/CheckGroups.h"
#include "check/MonotonicClocksDriven.h"
#include "check/PluginBench.h"
#include "ffglhost/GLNameCensus.h"

namespace ffglhost {
namespace {

// Pixels of the two pictures that differ by more than the filtering of a scaled texture
// coordinate explains.
constexpr int channelTolerance = 24;
// Share of the pixels that may differ so: edges where the sampling lands differently.
constexpr double differingShareAllowed = 0.01;

int pixelsBeyondTolerance(const Image& a, const Image& b) {
    int count = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > channelTolerance) {
                ++count;
                break;
            }
    return count;
}

bool isPowerOfTwo(int size) {
    return size > 0 && (size & (size - 1)) == 0;
}

// The first frame of an instance made at the start of the clock, read back; empty when the
// plug-in refused the instance or the frame.
Image firstFrame(PluginBench& bench) {
    bench.restartClock();
    auto instance = instantiateAt(bench.library, bench.viewport());
    if (!instance) return {};
    bench.objectTarget.clear(0.0f, 0.0f, 0.0f, 0.0f);
    const bool drawn = bench.frame(*instance, bench.objectTarget);
    Image picture = bench.objectTarget.read();
    instance->deinstantiate();
    return drawn ? picture : Image();
}

// Hosts that composite layers by alpha show a frame's pixels of alpha below 1 see-through:
// reported, since some effects mean to be.
void reportAlpha(const Image& frame, CheckRecorder& recorder) {
    size_t belowOne = 0;
    for (size_t i = 3; i < frame.rgba.size(); i += 4) belowOne += frame.rgba[i] < 255 ? 1 : 0;
    const size_t pixels = frame.rgba.size() / 4;
    char share[32];
    std::snprintf(share, sizeof share, "%.1f%%", pixels == 0 ? 0.0 : 100.0 * double(belowOne) / double(pixels));
    recorder.note("alpha of a frame of an opaque input",
                  std::string(share) + " of the pixels below 1" +
                      (belowOne == 0 ? "" : ": a host that composites by alpha shows them see-through"));
}

void checkPadding(PluginBench& bench, CheckRecorder& recorder) {
    const MonotonicClocksDriven driven;
    const char* exactName = "exact-size input drawn";
    const char* paddedName = "input padded to powers of two drawn from the picture's part of the storage";
    if (!bench.makeInputs(bench.width(), bench.height(), false)) return recorder.fail(exactName, "no input texture");
    const Image exact = firstFrame(bench);
    if (!recorder.expect(exactName, !exact.isEmpty(), "FF_INSTANTIATEGL or FF_PROCESSOPENGL failed")) return;
    reportAlpha(exact, recorder);
    if (isPowerOfTwo(bench.width()) && isPowerOfTwo(bench.height()))
        return recorder.skip(paddedName, "the size is a power of two already: nothing to pad");
    if (!bench.makeInputs(bench.width(), bench.height(), true)) return recorder.fail(paddedName, "no input texture");
    const Image padded = firstFrame(bench);
    if (padded.isEmpty()) return recorder.fail(paddedName, "FF_INSTANTIATEGL or FF_PROCESSOPENGL failed");
    const int differing = pixelsBeyondTolerance(exact, padded);
    const int allowed = static_cast<int>(differingShareAllowed * exact.width * exact.height);
    recorder.expect(paddedName, differing <= allowed,
                    std::to_string(differing) + " of " + std::to_string(exact.width * exact.height) +
                        " pixels differ from the frame of the exact-size input: is the margin of the storage drawn?");
}

// The host promises real textures: what a plug-in makes of a name that is none is reported,
// and only a crash (of the group) fails.
void checkBogusHandle(PluginBench& bench, CheckRecorder& recorder) {
    const char* name = "an input handle that is no texture";
    auto instance = instantiateAt(bench.library, bench.viewport());
    if (!instance) return recorder.fail(name, "FF_INSTANTIATEGL answered no instance");
    // A name well above every name in use, which GL has not handed out.
    const GLuint bogus = nextNames().texture + 1000;
    FFGLTextureStruct record = bench.inputs().front()->record();
    record.Handle = bogus;
    FFGLTextureStruct* records[] = {&record};
    ProcessOpenGLStruct frame;
    std::memset(&frame, 0, sizeof frame);
    frame.numInputTextures = 1;
    frame.inputTextures = records;
    frame.HostFBO = bench.objectTarget.id();
    bench.objectTarget.bind();
    glGetError();
    std::string outcome = instance->processFrame(frame) ? "answered FF_SUCCESS" : "answered FF_FAIL";
    if (glIsTexture(bogus)) outcome += ", made a texture under the name " + std::to_string(bogus);
    const std::string error = glErrorLeft();
    if (!error.empty()) outcome += ", left " + error.substr(0, error.size() - 1);
    recorder.note(name, outcome);
    instance->deinstantiate();
}

void checkNoInput(PluginBench& bench, CheckRecorder& recorder) {
    auto instance = instantiateAt(bench.library, bench.viewport());
    if (!instance) return recorder.fail("a frame without an input", "FF_INSTANTIATEGL answered no instance");
    bench.objectTarget.bind();
    glGetError();
    const bool drawn = instance->processFrame({}, bench.objectTarget.id());
    const std::string error = glErrorLeft();
    if (!error.empty()) recorder.fail("a frame without an input", error);
    else recorder.ok("a frame without an input", drawn ? "drawn" : "answered FF_FAIL");
    instance->deinstantiate();
}

}  // namespace

void checkInputTextures(const CheckOptions& options, CheckRecorder& recorder) {
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    if (bench.inputs().empty()) return recorder.skip("input textures", "a source takes no input");
    checkPadding(bench, recorder);
    checkBogusHandle(bench, recorder);
    checkNoInput(bench, recorder);
}

}  // namespace ffglhost
