// frostmirth_render_bench [REPETITIONS]: the renderer's own cost, measured side by side.
//   - ffgl-host render of Frostmirth over the test pattern at 1280x720 into numbered PNG files
//     and into H.264, one after the other in every repetition (the PNG sequence's goal: within
//     1.3 times the H.264 render's time);
//   - the render to H.264 at 1920x1080 against the plug-in's own FF_PROCESSOPENGL frames of
//     the same size on this process's headless host (glFinish after each): what is left of a
//     render frame is the renderer's overhead (goal: under a quarter of the frame).
// A render's time per frame is the difference of a long and a short run over the frames
// between them, so that starting the tool, loading and instantiating the plug-in and starting
// the encoder do not count. Prints medians as a Markdown table.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHost.h"
#include "FrameRig.h"
#include "QuietOutput.h"
#include "media/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int longRun = 90;   // frames at 30 fps, a shake at 0.5 s
constexpr int shortRun = 15;  // the frames before the shake

double seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Seconds of one ffgl-host render, or a negative number when it failed.
double timeRender(const std::string& size, int frames, const std::string& output) {
    ffglmedia::ChildProcess tool;
    std::string error;
    const auto start = Clock::now();
    if (!tool.start({FFGL_HOST_TOOL, "render", benchModules().front().path, "--size", size, "--fps", "30", "--frames",
                     std::to_string(frames), "--event", "shake@0.5", "-y", "-o", output},
                    ffglmedia::ChildProcess::Pipe::FromOutput, error)) {
        std::fprintf(stderr, "frostmirth_render_bench: %s\n", error.c_str());
        return -1;
    }
    tool.readAll();
    if (!tool.wait()) {
        std::fprintf(stderr, "frostmirth_render_bench: the render to %s failed: %s\n", output.c_str(),
                     tool.failureReason().c_str());
        return -1;
    }
    return seconds(start);
}

// Milliseconds per steady frame of a render.
double renderFrameMs(const std::string& size, const std::string& output) {
    const double longSeconds = timeRender(size, longRun, output);
    const double shortSeconds = timeRender(size, shortRun, output);
    if (longSeconds < 0 || shortSeconds < 0) return -1;
    return (longSeconds - shortSeconds) * 1000.0 / (longRun - shortRun);
}

// Milliseconds per FF_PROCESSOPENGL frame (with glFinish) over the frames the renders draw.
double pluginFrameMs(BenchHost& host) {
    const QuietOutput quiet(STDOUT_FILENO);
    FrameRig rig(host, 1920, 1080);
    if (!rig.start()) return -1;
    for (int frame = 1; frame <= shortRun; ++frame)
        if (!rig.frame()) return -1;
    const auto start = Clock::now();
    for (int frame = shortRun + 1; frame <= longRun; ++frame) {
        if (frame == shortRun + 1 && !rig.pressShake()) return -1;
        if (!rig.frame()) return -1;
        if (frame == shortRun + 1 && !rig.releaseShake()) return -1;
    }
    return seconds(start) * 1000.0 / (longRun - shortRun);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "frostmirth-render-bench";
    std::filesystem::create_directories(folder);
    BenchHost host;
    if (!host.open(benchModules().front())) {
        std::fprintf(stderr, "frostmirth_render_bench: %s\n", host.error().c_str());
        return 1;
    }
    std::vector<double> png720, h264720, h2641080, plugin1080, pngRatio, overhead;
    for (int i = 0; i < repetitions; ++i) {
        // Every repetition turns the order round, so that neither always meets the machine as
        // the other left it.
        double png = 0, h264 = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (i % 2 == 0)) png = renderFrameMs("1280x720", (folder / "f-%03d.png").string());
            else h264 = renderFrameMs("1280x720", (folder / "v.mp4").string());
        }
        const double render = renderFrameMs("1920x1080", (folder / "v1080.mp4").string());
        const double plugin = pluginFrameMs(host);
        if (png < 0 || h264 < 0 || render < 0 || plugin < 0) return 1;
        png720.push_back(png);
        h264720.push_back(h264);
        h2641080.push_back(render);
        plugin1080.push_back(plugin);
        pngRatio.push_back(png / h264);
        overhead.push_back((render - plugin) / render);
    }
    std::filesystem::remove_all(folder);
    std::printf("| Render (medians of %d, ms per frame) | |\n|---|---:|\n", repetitions);
    std::printf("| 1280x720 to numbered PNG files | %.1f |\n", median(png720));
    std::printf("| 1280x720 to H.264 | %.1f |\n", median(h264720));
    std::printf("| PNG / H.264 (goal: at most 1.3) | %.2f |\n", median(pngRatio));
    std::printf("| 1920x1080 to H.264 | %.1f |\n", median(h2641080));
    std::printf("| 1920x1080 FF_PROCESSOPENGL alone | %.1f |\n", median(plugin1080));
    std::printf("| the renderer's overhead, share of a 1920x1080 frame (goal: under 25 %%) | %.0f %% |\n",
                100.0 * median(overhead));
    return 0;
}
