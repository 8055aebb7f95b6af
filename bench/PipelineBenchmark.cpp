// frostmirth_pipeline_bench [REPETITIONS]: the render pipeline against its slower stage, per
// output, at 1920x1080 over 300 frames of a 30 fps clip (shaken at 1 s):
//   - the render: ffgl-host render of Frostmirth over the clip into the output;
//   - the render with no output: the same command without one;
//   - the encoder alone on the same frames from raw video: ffmpeg with the very command the
//     render's video writer runs, reading a raw RGBA file instead of the pipe; for PNG files,
//     the render's PNG writer pool fed from that file in this process.
// Every measure is the whole run's wall time (start-up, the encoder's start and its finish
// included) over the frames. Each repetition runs all of them in a turned order, so that none
// always meets the machine as another left it; the table gives medians, the CPU time a frame
// of every stage, and the machine's load around the run. The goal: a render at most 1.1 times
// its slower stage.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BenchHost.h"
#include "media/ChildProcess.h"
#include "media/FfmpegCommand.h"
#include "media/PngWriterPool.h"
#include "media/VideoWriter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int width = 1920;
constexpr int height = 1080;
constexpr int frames = 300;
constexpr double framesPerSecond = 30;
constexpr double goal = 1.1;

struct Output {
    const char* name;
    std::string file;   // in the scratch folder
    std::string codec;  // empty: the container's default
};

// Wall and CPU milliseconds a frame of one run, negative when it failed.
struct Cost {
    double wall = -1;
    double cpu = 0;
};

double cpuSeconds() {
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

Cost timed(const std::function<bool()>& run) {
    const double cpuBefore = cpuSeconds();
    const auto start = Clock::now();
    if (!run()) return {};
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return {wall * 1000 / frames, (cpuSeconds() - cpuBefore) * 1000 / frames};
}

// Runs a program to its end; false (said) when it failed.
bool runProgram(const std::vector<std::string>& argv, bool hugePages = true) {
    ffglmedia::ChildProcess child;
    child.setHugePages(hugePages);
    std::string error;
    if (!child.start(argv, ffglmedia::ChildProcess::Pipe::FromOutput, error)) {
        std::fprintf(stderr, "frostmirth_pipeline_bench: %s\n", error.c_str());
        return false;
    }
    child.readAll();
    if (child.wait()) return true;
    std::fprintf(stderr, "frostmirth_pipeline_bench: %s failed: %s\n", argv[0].c_str(), child.failureReason().c_str());
    return false;
}

class Pipeline {
public:
    explicit Pipeline(std::filesystem::path folder) : folder(std::move(folder)) {}

    std::string file(const std::string& name) const { return (folder / name).string(); }

    // The clip, and the render's frames as raw RGBA, top row first.
    bool prepare() {
        return runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                           "testsrc2=size=1920x1080:rate=30", "-frames:v", std::to_string(frames), "-c:v",
                           "libx264", "-crf", "18", "-pix_fmt", "yuv420p", file("clip.mp4")}) &&
               runProgram(renderCommand({"-o", file("frame-%03d.png")})) &&
               runProgram({"ffmpeg", "-v", "error", "-nostdin", "-y", "-framerate", "30", "-i", file("frame-%03d.png"),
                           "-f", "rawvideo", "-pix_fmt", "rgba", file("frames.rgba")});
    }

    std::vector<std::string> renderCommand(const std::vector<std::string>& output) const {
        std::vector<std::string> argv = {FFGL_HOST_TOOL, "render", benchModules().front().path, "--input", file("clip.mp4"),
                                         "--event", "shake@1", "-y"};
        argv.insert(argv.end(), output.begin(), output.end());
        return argv;
    }

    std::vector<std::string> outputArguments(const Output& output) const {
        std::vector<std::string> arguments = {"-o", file(output.file)};
        if (!output.codec.empty()) arguments.insert(arguments.end(), {"--codec", output.codec});
        return arguments;
    }

    // The command the render's video writer runs for `output`, reading the raw frames.
    bool encoderCommand(const Output& output, std::vector<std::string>& argv) const {
        ffglmedia::VideoSettings settings;
        settings.codec = output.codec;
        ffglmedia::VideoWriter writer;
        if (!writer.open(file("alone-" + output.file), width, height, framesPerSecond, settings)) {
            std::fprintf(stderr, "frostmirth_pipeline_bench: %s\n", writer.error().c_str());
            return false;
        }
        argv = writer.command();
        const auto input = std::find(argv.begin(), argv.end(), "pipe:0");
        if (input == argv.end()) return false;
        *input = ffglmedia::ffmpegFileUrl(file("frames.rgba"));
        return true;
    }

    // The render's PNG writer on the raw frames, bottom row first as it takes them.
    bool writePngs() const {
        std::ifstream raw(file("frames.rgba"), std::ios::binary);
        ffglmedia::PngWriterPool pool(ffglmedia::PngWriterPool::defaultThreads());
        const size_t rowBytes = size_t(width) * 4;
        std::vector<char> topFirst(rowBytes * height);
        ffglhost::Image frame(width, height);
        for (int index = 1; index <= frames; ++index) {
            if (!raw.read(topFirst.data(), std::streamsize(topFirst.size()))) return false;
            for (int row = 0; row < height; ++row)
                std::copy_n(&topFirst[rowBytes * (height - 1 - row)], rowBytes, &frame.rgba[rowBytes * row]);
            char name[32];
            std::snprintf(name, sizeof name, "alone-%03d.png", index);
            if (!pool.write(file(name), frame)) break;
        }
        if (pool.finish()) return true;
        std::fprintf(stderr, "frostmirth_pipeline_bench: %s\n", pool.error().c_str());
        return false;
    }

private:
    std::filesystem::path folder;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0;
    in >> one >> five;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f (1 min), %.1f (5 min)", one, five);
    return text;
}

struct Figures {
    std::vector<double> render, renderCpu, alone, aloneCpu, ratio;
};

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "frostmirth-pipeline-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Pipeline pipeline(folder);
    if (!pipeline.prepare()) return 1;

    const std::vector<Output> outputs = {{"HAP", "hap.mov", "hap"},
                                         {"HAP-Q", "hapq.mov", "hap-q"},
                                         {"PNG files", "frame-%03d.png", ""},
                                         {"H.264 CRF 18", "h264.mp4", "h264"},
                                         {"ProRes 4444", "prores.mov", "prores-4444"}};
    std::vector<std::function<bool()>> alone;
    for (const Output& output : outputs) {
        if (output.file.find(".png") != std::string::npos) {
            alone.push_back([&pipeline] { return pipeline.writePngs(); });
            continue;
        }
        std::vector<std::string> command;
        if (!pipeline.encoderCommand(output, command)) return 1;
        alone.push_back([command] { return runProgram(command, false); });
    }

    const std::string loadBefore = loadAverage();
    std::vector<Figures> figures(outputs.size());
    std::vector<double> bare, bareCpu;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        // The runs of one repetition: the render without output, then each output's render and
        // encoder, started at another place in every repetition.
        const int runs = 1 + 2 * int(outputs.size());
        std::vector<Cost> costs(static_cast<size_t>(runs));
        for (int turn = 0; turn < runs; ++turn) {
            const int run = (turn + repetition * 3) % runs;
            if (run == 0) {
                costs[0] = timed([&] { return runProgram(pipeline.renderCommand({})); });
            } else {
                const size_t output = size_t(run - 1) / 2;
                costs[size_t(run)] =
                    run % 2 == 1 ? timed([&] { return runProgram(pipeline.renderCommand(pipeline.outputArguments(outputs[output]))); })
                                 : timed(alone[output]);
            }
            if (costs[size_t(run)].wall < 0) return 1;
        }
        bare.push_back(costs[0].wall);
        bareCpu.push_back(costs[0].cpu);
        for (size_t output = 0; output < outputs.size(); ++output) {
            const Cost& render = costs[1 + 2 * output];
            const Cost& encoder = costs[2 + 2 * output];
            Figures& f = figures[output];
            f.render.push_back(render.wall);
            f.renderCpu.push_back(render.cpu);
            f.alone.push_back(encoder.wall);
            f.aloneCpu.push_back(encoder.cpu);
            f.ratio.push_back(render.wall / std::max(costs[0].wall, encoder.wall));
        }
    }
    const std::string loadAfter = loadAverage();
    std::filesystem::remove_all(folder);

    std::printf("| output (%dx%d, %d frames at %g fps; medians of %d, ms a frame) | render | the render with no output "
                "| encoder alone, same frames from raw video | render / slower stage (goal: at most %.1f) | "
                "CPU: render | CPU: no output | CPU: encoder alone |\n",
                width, height, frames, framesPerSecond, repetitions, goal);
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|\n");
    for (size_t output = 0; output < outputs.size(); ++output) {
        const Figures& f = figures[output];
        const double ratio = median(f.ratio);
        std::printf("| %s | %.1f | %.1f | %.1f | %.2f%s | %.0f | %.0f | %.0f |\n", outputs[output].name,
                    median(f.render), median(bare), median(f.alone), ratio, ratio <= goal ? "" : " (not reached)",
                    median(f.renderCpu), median(bareCpu), median(f.aloneCpu));
    }
    std::printf("\nWall time of whole runs (start-up and the encoder's finish included) over the %d frames; the "
                "ratio is the median of each repetition's own; CPU is user and system time of all the run's "
                "processes and threads, ms a frame. Machine: %u cores; load average %s before the runs, %s after.\n",
                frames, std::thread::hardware_concurrency(), loadBefore.c_str(), loadAfter.c_str());
    return 0;
}
