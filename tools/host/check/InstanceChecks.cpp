// The instances group: several instances of the plug-in in one host at once, and many made,
// destroyed, loaded and unloaded in one process.
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "check/CheckGroups.h"
#include "check/GroupTime.h"
#include "check/MonotonicClocksDriven.h"
#include "check/PluginBench.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/InputOnlyDraw.h"
#include "ffglhost/MemoryTrend.h"

namespace ffglhost {
namespace {

constexpr int instanceCount = 4;
// Growth of the heap in use past the warm-up that still passes: about 20 kB a cycle over the
// full run's 200 instance cycles.
constexpr size_t allowedGrowth = size_t(4) << 20;

struct Counts {
    int rounds;
    int instanceCycles;
    int loadCycles;
};

Counts countsFor(const CheckOptions& options) {
    return options.quick ? Counts{3, 20, MemoryTrend::fewestCycles()} : Counts{8, 200, 20};
}

struct Size {
    int width;
    int height;
};

FFGLViewportStruct viewportOf(Size size) {
    return {0, 0, static_cast<FFUInt32>(size.width), static_cast<FFUInt32>(size.height)};
}

// The four instances have sizes of their own; each draws into a framebuffer of its size.
class InstanceSet {
public:
    explicit InstanceSet(PluginBench& bench) : bench(bench) {
        const int w = bench.width(), h = bench.height();
        sizes = {{w, h}, {std::max(w / 2, 1), h}, {w, std::max(h / 2, 1)}, {std::max(w / 3, 1), std::max(h / 3, 1)}};
        for (int i = 0; i < instanceCount; ++i) targets[i].create(sizes[i].width, sizes[i].height, false);
    }

    // A frame of instance `index` into its cleared framebuffer, read back; empty on FF_FAIL.
    Image drawn(PluginInstance& instance, int index) {
        targets[index].clear(0.2f, 0.6f, 0.4f, 1.0f);
        if (!bench.process(instance, targets[index].id(), bench.inputs())) return {};
        return targets[index].read();
    }

    std::vector<Size> sizes;

private:
    PluginBench& bench;
    HostFramebuffer targets[instanceCount];
};

std::string sizeText(Size size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

// `rounds` frames of a lone instance of size `index`, made at the start of the clock; empty
// with `fault` set when the plug-in refuses the instance.
std::vector<Image> loneFrames(PluginBench& bench, InstanceSet& set, int index, int rounds, std::string& fault) {
    bench.restartClock();
    auto instance = instantiateAt(bench.library, viewportOf(set.sizes[index]));
    if (!instance) {
        fault = "FF_INSTANTIATEGL answered no instance at " + sizeText(set.sizes[index]);
        return {};
    }
    std::vector<Image> frames;
    for (int round = 0; round < rounds; ++round) {
        bench.advanceClock();
        frames.push_back(set.drawn(*instance, index));
    }
    return frames;
}

bool sameFrames(const std::vector<Image>& a, const std::vector<Image>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i].isEmpty() != b[i].isEmpty() || (!a[i].isEmpty() && differingPixels(a[i], b[i]) != 0)) return false;
    return a.size() == b.size();
}

// Every instance's frames, drawn alone and then with the four interleaved in changing orders,
// each made at the start of the clock: an instance whose frames change when others draw beside
// it shares state. A plug-in whose lone frames differ from one run to the next follows a clock
// that cannot be driven, and is not judged.
void checkInterleaved(PluginBench& bench, int rounds, CheckRecorder& recorder) {
    const char* name = "four instances interleaved draw what lone instances draw";
    const MonotonicClocksDriven driven;
    InstanceSet set(bench);
    std::vector<std::vector<Image>> lone(instanceCount);
    std::string faults;
    for (int i = 0; i < instanceCount && faults.empty(); ++i) lone[i] = loneFrames(bench, set, i, rounds, faults);
    const std::vector<Image> again = faults.empty() ? loneFrames(bench, set, 0, rounds, faults) : std::vector<Image>{};
    if (!faults.empty()) return recorder.fail(name, faults);
    if (!sameFrames(lone[0], again))
        return recorder.skip(name, "not judged: two lone instances drawn at the same virtual times differ, so the plug-in "
                                   "follows a clock of its own (or state that all its instances share)");

    bench.restartClock();
    std::vector<std::unique_ptr<PluginInstance>> instances;
    for (int i = 0; i < instanceCount; ++i) {
        instances.push_back(instantiateAt(bench.library, viewportOf(set.sizes[i])));
        if (!instances.back()) return recorder.fail(name, "FF_INSTANTIATEGL answered no instance at " + sizeText(set.sizes[i]));
    }
    for (int round = 0; round < rounds; ++round) {
        bench.advanceClock();
        // Rotated every round, reversed every other round.
        for (int k = 0; k < instanceCount; ++k) {
            const int step = round % 2 == 0 ? k : instanceCount - 1 - k;
            const int i = (step + round) % instanceCount;
            const Image picture = set.drawn(*instances[i], i);
            const std::string which = "instance " + std::to_string(i) + " (" + sizeText(set.sizes[i]) + ") in round " +
                                      std::to_string(round + 1);
            if (picture.isEmpty()) faults += which + ": FF_PROCESSOPENGL answered FF_FAIL\n";
            else if (lone[i][round].isEmpty()) faults += which + ": the lone instance's frame answered FF_FAIL\n";
            else if (const int differing = differingPixels(picture, lone[i][round]))
                faults += which + ": " + std::to_string(differing) + " pixels differ from a lone instance\n";
        }
        if (!faults.empty()) break;
    }
    recorder.expect(name, faults.empty(), faults);
}

// "alive after the cycles: texture 26, texture 29, … (20 in all)".
std::string leftText(const std::string& left) {
    constexpr size_t shown = 6;
    size_t names = 1, cut = std::string::npos;
    for (size_t at = left.find(", "); at != std::string::npos; at = left.find(", ", at + 2))
        if (++names == shown + 1) cut = at;
    return "alive after the cycles: " + (cut == std::string::npos ? left : left.substr(0, cut) + ", ... (" + std::to_string(names) + " in all)");
}

// A live instance, two frames, de-instantiated; the largest names seen meanwhile.
GLNames liveCycle(PluginBench& bench, PluginLibrary& library, const GLNames& seen, std::string& faults) {
    auto instance = instantiateAt(library, bench.viewport());
    if (!instance) {
        faults = "FF_INSTANTIATEGL answered no instance";
        return seen;
    }
    for (int i = 0; i < 2; ++i) {
        bench.objectTarget.bind();
        if (!bench.process(*instance, bench.objectTarget.id(), bench.inputs())) faults = "FF_PROCESSOPENGL answered FF_FAIL";
    }
    const GLNames live = nextNames();
    // The frames are shown before the instance goes, as a host shows them: Mesa's llvmpipe keeps
    // the memory of a program deleted while a draw with it is still queued.
    glFinish();
    if (!instance->deinstantiate()) faults = "FF_DEINSTANTIATEGL answered FF_FAIL";
    return largest(seen, live);
}

// "+0.1 kB a cycle".
std::string perCycle(const MemoryTrend& trend) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.1f kB a cycle", double(trend.heapGrowth()) / 1024.0 / double(trend.cyclesBetween()));
    return text;
}

// The host's part of a cycle without the plug-in: two frames of its input drawn into the same
// framebuffer.
void hostOnlyCycle(PluginBench& bench, const HostTexture& picture) {
    for (int i = 0; i < 2; ++i) drawInputOnly(bench.objectTarget, picture);
}

// Up to `count` cycles, as many as fit in `share` of the group's time left, each answering the
// largest names GL would have handed out meanwhile and setting `faults` when the plug-in
// refuses a call; then the census against the names alive before, as "<what> leave no GL
// object behind", and the trend of the heap in use against as many cycles of the host alone,
// as "<what> leave no memory behind". The GL work of each cycle is finished before the heap is
// read: the software rasteriser holds what is queued.
template <typename Cycle>
void checkCyclesOf(PluginBench& bench, const HostTexture& picture, const std::string& what, int count, double share,
                   Cycle cycle, CheckRecorder& recorder) {
    const GLNameCensus before(nextNames());
    GLNames seen = nextNames();
    MemoryTrend memory;
    std::string faults;
    const auto deadline = groupTime::shareOfWhatIsLeft(share);
    int done = 0;
    for (; done < count && faults.empty() && (done < 2 || groupTime::Clock::now() < deadline); ++done) {
        seen = cycle(seen, faults);
        glFinish();
        memory.record();
    }
    const std::string objects = what + " leave no GL object behind";
    if (!faults.empty()) return recorder.fail(objects, faults);
    if (done < count)
        recorder.note(what, std::to_string(done) + " of " + std::to_string(count) + " in the group's time limit");
    const std::string left = GLNameCensus(largest(seen, nextNames())).leftSince(before);
    recorder.expect(objects, left.empty(), leftText(left));

    const std::string memoryName = what + " leave no memory behind";
    if (!memory.canJudge()) return recorder.skip(memoryName, std::to_string(done) + " " + what + " are too few to judge");
    MemoryTrend control;
    for (int i = 0; i < done; ++i) {
        hostOnlyCycle(bench, picture);
        control.record();
    }
    const std::string growth = memory.growthBeyond(control, allowedGrowth, what, "cycles of the host drawing alone");
    if (!growth.empty()) return recorder.fail(memoryName, growth);
    recorder.ok(memoryName, "the heap in use " + perCycle(memory) + " over " + std::to_string(memory.cyclesBetween()) + " " +
                                what + ", " + perCycle(control) + " with the host drawing alone");
}

void checkCycles(PluginBench& bench, const Counts& counts, CheckRecorder& recorder) {
    HostTexture picture;
    if (bench.inputs().empty() && !picture.create(checkPicture(bench.width(), bench.height(), 0), false))
        return recorder.fail("setup", "no texture for the host to draw");
    const HostTexture& drawn = bench.inputs().empty() ? picture : *bench.inputs().front();
    checkCyclesOf(bench, drawn, "instance cycles", counts.instanceCycles, 0.5, [&](const GLNames& seen, std::string& faults) {
        return liveCycle(bench, bench.library, seen, faults);
    }, recorder);

    const std::string path = bench.library.path();
    bench.library.unload();
    checkCyclesOf(bench, drawn, "load and unload cycles", counts.loadCycles, 0.8, [&](const GLNames& seen, std::string& faults) {
        PluginLibrary library;
        GLNames names = seen;
        if (library.load(path)) library.setGeneration(bench.generation());
        if (!library.isLoaded()) faults = library.error();
        else if (!library.initialise())
            faults = library.generation() == Generation::Ffgl2 ? "FF_INITIALISE_V2 answered FF_FAIL" : "FF_INITIALISE answered FF_FAIL";
        else names = liveCycle(bench, library, seen, faults);
        library.unload();
        return names;
    }, recorder);
}

}  // namespace

void checkInstances(const CheckOptions& options, CheckRecorder& recorder) {
    // This group runs in a process of its own, before its GL context is made (see MemoryTrend.h).
    setenv("LP_NUM_THREADS", "0", 1);
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    const Counts counts = countsFor(options);
    checkInterleaved(bench, counts.rounds, recorder);
    checkCycles(bench, counts, recorder);
}

}  // namespace ffglhost
