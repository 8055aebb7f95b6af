#!/usr/bin/env python3
"""Summarises one run of scripts/bench.sh: the Google Benchmark results, the frame-by-frame
timeline, the census of GL calls and allocations and the callgrind dumps, into results.json
and a Markdown table. Every ratio is taken between figures of this one run."""
import argparse
import collections
import datetime
import glob
import json
import os
import re
import statistics

SIZES = ["1920x1080", "1280x720"]
FRAME_KINDS = [("floor", "FloorFrame", "floor: the host draws its input, nothing else"),
               ("quiet", "QuietFrame", "before any shake"),
               ("snowfall", "SnowfallFrame", "full snowfall (about 1000 flakes)"),
               ("shake", "ShakeFrame", "the shake frame (250-step warm-up)"),
               ("first", "FirstFrame", "first frame of a new instance")]
INIT_PIECES = [("unpack_globe", "BM_InitUnpack/globe", "unpack the globe picture (lzf, 8 MB)"),
               ("unpack_flakes", "BM_InitUnpack/flakes", "unpack the flake strip (lzf, 128 KB)"),
               ("upload_globe", "BM_InitPictureTexture/globe", "upload the globe texture (1920x1080, level 0)"),
               ("upload_flakes", "BM_InitPictureTexture/flakes", "upload the flake texture (512x64, level 0)"),
               ("shader_build", "BM_InitShaderBuild", "build the fisheye program"),
               ("render_target", "BM_InitRenderTarget", "make the 1920x1080 render target (not zero-filled)")]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
FIRST_SHAKE_OUTPUTS = [("sdls_choice", "SDL's own choice among the drivers of the machine"),
                       ("alsa_without_card", "ALSA asked for a card that does not exist"),
                       ("disk_driver", "SDL's disk driver (the device opens and plays)")]


def medians(benchmarks_json):
    """Median real time in ms and the counters of every benchmark, by run name."""
    with open(benchmarks_json) as f:
        data = json.load(f)
    found = {}
    for run in data["benchmarks"]:
        if run.get("run_type") != "aggregate" or run.get("aggregate_name") != "median":
            continue
        counters = {k: v for k, v in run.items() if k in
                    ("gl_calls", "flakes", "plugin_allocs", "driver_allocs", "host_allocs", "allocs")}
        found[run["run_name"]] = {"ms": run["real_time"] * TO_MS[run["time_unit"]],
                                  "cpu_ms": run["cpu_time"] * TO_MS[run["time_unit"]], **counters}
    return data["context"], found


def frame_run(runs, kind, size):
    width, height = size.split("x")
    for name, run in runs.items():
        if name.startswith("BM_%s/width:%s/height:%s/" % (kind, width, height)):
            return run
    return None


def run_named(runs, prefix):
    for name, run in runs.items():
        if name == prefix or name.startswith(prefix + "/"):
            return run
    return None


def timeline_summary(path):
    rows = collections.defaultdict(list)
    with open(path) as f:
        header = f.readline().rstrip("\n").split("\t")
        for line in f:
            rows_of = dict(zip(header, line.rstrip("\n").split("\t")))
            rows[rows_of["size"]].append(rows_of)
    summary = {}
    for size, frames in rows.items():
        frame_ms = [float(r["frame_ms"]) for r in frames]
        floor_ms = [float(r["floor_ms"]) for r in frames]
        shake = next(r for r in frames if int(r["frame"]) == 60)
        steady = [float(r["frame_ms"]) for r in frames if int(r["frame"]) > 61]
        summary[size] = {
            "frames": len(frames),
            "floor_median_ms": statistics.median(floor_ms),
            "frame_median_ms": statistics.median(frame_ms),
            "frame_p95_ms": sorted(frame_ms)[int(0.95 * (len(frame_ms) - 1))],
            "frame_max_ms": max(frame_ms),
            "shake_frame_ms": float(shake["frame_ms"]),
            "snowfall_median_ms": statistics.median(steady),
            "frames_over_16_7_ms": sum(1 for t in frame_ms if t > 1000.0 / 60.0),
        }
    return summary


def census(path):
    gl = collections.defaultdict(dict)
    allocations = collections.defaultdict(dict)
    with open(path) as f:
        f.readline()
        for line in f:
            state, category, name, count = line.rstrip("\n").split("\t")
            (gl if category == "gl" else allocations)[state][name] = int(count)
    return gl, allocations


def object_class(path):
    name = os.path.basename(path)
    if name == "Frostmirth.so":
        return "plugin"
    if name == "???":
        return "mesa_jit"
    if re.match(r"(libc|libm|libgcc_s|libstdc\+\+|ld-linux)", name):
        return "runtime"
    if name.startswith("frostmirth_frames"):
        return "host"
    return "mesa"


def callgrind_phases(folder, frames):
    """Instructions per frame (self cost) by class of object, for every dumped phase."""
    phases = {}
    for path in sorted(glob.glob(os.path.join(folder, "callgrind.out.*"))):
        objects, current, after_call, phase = {}, None, False, None
        cost = collections.Counter()
        with open(path) as f:
            for line in f:
                line = line.rstrip("\n")
                if line.startswith("desc: Trigger: Client Request: "):
                    phase = line.split(": ")[-1]
                    continue
                named = re.match(r"^(c?ob)=\((\d+)\)(?: (.*))?$", line)
                if named:
                    kind, number, name = named.groups()
                    if name:
                        objects[number] = name
                    if kind == "ob":
                        current = objects[number]
                    continue
                if line.startswith("calls="):
                    after_call = True
                    continue
                if line and (line[0].isdigit() or line[0] in "+-*"):
                    if after_call:
                        after_call = False  # a call's inclusive cost, not the caller's own
                    else:
                        cost[object_class(current)] += int(line.split()[-1])
        if phase:
            count = 1 if phase == "shake" else frames
            phases[phase] = {k: v / count for k, v in cost.items()}
    return phases


def fmt_ms(value):
    return "%.2f ms" % value if value >= 1 else "%.1f µs" % (value * 1000)


def fmt_count(value):
    return "{:,.0f}".format(value)


def size_header(per_size, columns):
    """The head of a table of frames with `columns` columns for each output size."""
    return ["| frame | " + " | ".join(per_size % s for s in SIZES) + " |",
            "|---|" + "---:|" * (columns * len(SIZES))]


def markdown(results):
    r = results
    lines = ["# Frostmirth benchmark results", "",
             "Run of `bash scripts/bench.sh` on %s: %s, llvmpipe with %s rasteriser threads, %s CPUs. "
             "Medians of 5 interleaved repetitions; every ratio compares figures of this one run."
             % (r["machine"]["date"], r["machine"]["renderer"], r["machine"]["llvmpipe_threads"],
                r["machine"]["cpus"]), "",
             "## One FF_PROCESSOPENGL frame against the floor", "",
             "Each frame ends with glFinish. The floor is the same host drawing only its input texture "
             "into the same framebuffer. CPU is the host thread's own time (the rasteriser threads' work "
             "is in the wall time); it is given for the frames timed without pauses.", "",
             "| frame | " + " | ".join("%s | × floor | CPU" % s for s in SIZES) + " |",
             "|---|" + "---:|---:|---:|" * len(SIZES)]
    for key, _, label in FRAME_KINDS:
        cells = []
        for size in SIZES:
            frame = r["frames"][size].get(key)
            if frame is None:
                cells += ["–"] * 3
                continue
            cpu = fmt_ms(frame["cpu_ms"]) if key in ("floor", "quiet", "snowfall") else "–"
            cells += [fmt_ms(frame["ms"]), "%.2f" % frame["ratio_to_floor"], cpu]
        lines.append("| %s | %s |" % (label, " | ".join(cells)))
    lines += ["", "| ratio | " + " | ".join(SIZES) + " |", "|---|" + "---:|" * len(SIZES)]
    for key, label in [("snowfall_to_quiet", "snowfall frame / quiet frame"),
                       ("snowfall_to_quiet_cpu", "snowfall frame / quiet frame, host-thread CPU"),
                       ("shake_to_snowfall", "shake frame / snowfall frame"),
                       ("shake_to_quiet", "shake frame / quiet frame")]:
        lines.append("| %s | %s |" % (label, " | ".join("%.2f" % r["frames"][s][key] for s in SIZES)))

    previous = r.get("previous_frames")
    if previous:
        lines += ["", "Against the run before (docs/bench/results.json as it was), each figure a ratio to the "
                  "floor of its own run:", ""] + size_header("%s before | now", 2)
        for key, _, label in FRAME_KINDS[1:4]:
            cells = []
            for size in SIZES:
                before = previous.get(size, {}).get(key)
                cells += ["%.2f" % before["ratio_to_floor"] if before else "–",
                          "%.2f" % r["frames"][size][key]["ratio_to_floor"]]
            lines.append("| %s | %s |" % (label, " | ".join(cells)))

    single = r.get("one_thread")
    if single:
        lines += ["", "The same frames rasterised on the host thread alone (LP_NUM_THREADS=0), so that the wall "
                  "time is the frame's whole work:", ""] + size_header("%s | × floor", 2)
        for key, _, label in FRAME_KINDS[:3]:
            lines.append("| %s | %s |" % (label, " | ".join(
                "%s | %.2f" % (fmt_ms(single[s][key]), single[s][key] / single[s]["floor"]) for s in SIZES)))
        lines.append("| snowfall frame / quiet frame | %s |" % " | ".join(
            " | %.2f" % (single[s]["snowfall"] / single[s]["quiet"]) for s in SIZES))

    sim = r["simulation"]
    lines += ["", "## The simulation step alone (Plugin::update)", "",
              "| step | time | × one quiet step | allocations |", "|---|---:|---:|---:|"]
    for key, label in [("step_quiet", "one step, no flakes"), ("step_snowfall", "one step, 992 flakes"),
                       ("warm_up", "the 250-step warm-up of a shake")]:
        lines.append("| %s | %s | %.1f | %s |" % (label, fmt_ms(sim[key]["ms"]), sim[key]["ratio_to_quiet_step"],
                                                    sim[key].get("allocs", "–")))

    init = r["instantiate"]
    lines += ["", "## FF_INSTANTIATEGL, broken down", "",
              "| piece | time | share |", "|---|---:|---:|"]
    for key, _, label in INIT_PIECES:
        lines.append("| %s | %s | %.0f %% |" % (label, fmt_ms(init[key]), 100 * init[key] / init["whole"]))
    lines.append("| the rest (particles, the sound, the adapter) | %s | %.0f %% |"
                 % (fmt_ms(init["rest"]), 100 * init["rest"] / init["whole"]))
    lines.append("| **whole FF_INSTANTIATEGL through plugMain** | **%s** | 100 %% |" % fmt_ms(init["whole"]))
    lines += ["", "The pieces are timed as the first instance of a process meets them; a second instance "
              "takes the unpacked pictures of the first. Both pictures are uploaded with level 0 alone (the "
              "scene samples with linear filtering, never a smaller level) into storage in the byte order "
              "the driver picks for their blue-first pixels. The unit below, the same picture uploaded into "
              "GL_RGBA8 storage, takes %s; a mipmap chain would add %s to that."
              % (fmt_ms(init["upload_rgba8"]), fmt_ms(init["upload_globe_with_mipmaps"] - init["upload_rgba8"])), "",
              "| FF_INSTANTIATEGL at 1920x1080 | time | × one upload of a 1920x1080 RGBA picture |",
              "|---|---:|---:|",
              "| the first instance of the process | %s | %.2f |" % (fmt_ms(init["whole"]), init["whole_to_upload"]),
              "| a second instance beside it | %s | %.2f |" % (fmt_ms(init["second"]), init["second_to_upload"])]

    states = ["quiet", "snowfall", "shake"]
    lines += ["", "## Heap allocations per frame", "",
              "Counted by the benchmark's own malloc and operator new; each attributed to the first code on "
              "its stack outside the C/C++ runtime.", "",
              "| made by | " + " | ".join(states) + " |", "|---|" + "---:|" * len(states)]
    for maker, label in [("plugin", "**the plug-in (our code)**"), ("driver", "GL driver, in our GL calls"),
                         ("driver_threads", "GL driver, its rasteriser threads"), ("host", "the host")]:
        lines.append("| %s | %s |" % (label, " | ".join(str(r["allocations"][s].get(maker, 0)) for s in states)))

    lines += ["", "## GL calls per frame by kind", "",
              "| entry point | " + " | ".join(states) + " |", "|---|" + "---:|" * len(states)]
    kinds = sorted({k for s in states for k in r["gl_calls"][s]},
                   key=lambda k: (-r["gl_calls"]["snowfall"].get(k, 0), k))
    for kind in kinds:
        lines.append("| %s | %s |" % (kind, " | ".join(str(r["gl_calls"][s].get(kind, 0)) for s in states)))
    lines.append("| **total** | %s |" % " | ".join(str(sum(r["gl_calls"][s].values())) for s in states))

    st = r["structure"]
    lines += ["", "## What other structures would give (1920x1080)", "",
              "Drawn beside the scene's own frames in the same run; differences of medians.", "",
              "| drawing | wall | host-thread CPU |", "|---|---:|---:|"]
    for key, label in [("flakes", "a full snowfall's flakes in one client-array draw (the scene: snowfall − quiet frame)"),
                       ("globe_blended", "globe picture over the whole target, blended (the scene's pass)"),
                       ("globe_opaque", "the same quad without blending"),
                       ("fisheye_scene", "fisheye quad, the scene's fragment shader (atan, cos, sin)"),
                       ("fisheye_without_trigonometry", "the same mapping without atan, cos and sin (prototype)")]:
        lines.append("| %s | %s | %s |" % (label, fmt_ms(st[key]["ms"]), fmt_ms(st[key]["cpu_ms"])))

    ins = r["instructions"]
    lines += ["", "## Instructions per frame (callgrind, 1920x1080)", "",
              "Self cost by object, llvmpipe rasterising on the calling thread (LP_NUM_THREADS=0).", "",
              "| code | " + " | ".join(states) + " |", "|---|" + "---:|" * len(states)]
    for cls, label in [("plugin", "**Frostmirth.so (our code)**"), ("mesa", "Mesa (swrast_dri, GL dispatch, GLU)"),
                       ("mesa_jit", "Mesa's compiled shaders and rasteriser (JIT)"),
                       ("runtime", "C/C++ runtime (libc, libm, …)"), ("host", "the host")]:
        lines.append("| %s | %s |" % (label, " | ".join(fmt_count(ins.get(s, {}).get(cls, 0)) for s in states)))
    lines.append("| share of our code | %s |" % " | ".join(
        "%.3f %%" % (100 * ins[s].get("plugin", 0) / sum(ins[s].values())) if s in ins else "–" for s in states))

    lines += ["", "## The first shake of a new instance (FF_SETPARAMETER)", "",
              "The shake starts the bell, whose audio output opens on the plug-in's sound thread.", "",
              "| audio output | FF_SETPARAMETER |", "|---|---:|"]
    for key, label in FIRST_SHAKE_OUTPUTS:
        lines.append("| %s | %s |" % (label, fmt_ms(r["first_shake"][key]["ms"])))

    lines += ["", "## Ten seconds at 60 frames per second, shake at one second", "",
              "![Frame times](frame-times.png)", "",
              "| size | floor median | frame median | p95 | max | shake frame | frames over 16.7 ms |",
              "|---|---:|---:|---:|---:|---:|---:|"]
    for size in SIZES:
        t = r["timeline"][size]
        lines.append("| %s | %s | %s | %s | %s | %s | %d of %d |" % (
            size, fmt_ms(t["floor_median_ms"]), fmt_ms(t["frame_median_ms"]), fmt_ms(t["frame_p95_ms"]),
            fmt_ms(t["frame_max_ms"]), fmt_ms(t["shake_frame_ms"]), t["frames_over_16_7_ms"], t["frames"]))
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--benchmarks", required=True)
    parser.add_argument("--timeline", required=True)
    parser.add_argument("--census", required=True)
    parser.add_argument("--callgrind", required=True)
    parser.add_argument("--callgrind-frames", type=int, required=True)
    parser.add_argument("--llvmpipe-threads", required=True)
    parser.add_argument("--one-thread", help="the floor, quiet and snowfall frames run with LP_NUM_THREADS=0")
    parser.add_argument("--previous", help="results.json of the run before, for the frames before and now")
    parser.add_argument("--json", required=True)
    parser.add_argument("--markdown", required=True)
    args = parser.parse_args()

    context, runs = medians(args.benchmarks)
    frames = {}
    for size in SIZES:
        frames[size] = {}
        for key, kind, _ in FRAME_KINDS:
            run = frame_run(runs, kind, size)
            if run is not None:
                frames[size][key] = dict(run)
        floor = frames[size]["floor"]["ms"]
        for frame in frames[size].values():
            frame["ratio_to_floor"] = frame["ms"] / floor
        frames[size]["shake_to_snowfall"] = frames[size]["shake"]["ms"] / frames[size]["snowfall"]["ms"]
        frames[size]["shake_to_quiet"] = frames[size]["shake"]["ms"] / frames[size]["quiet"]["ms"]
        frames[size]["snowfall_to_quiet"] = frames[size]["snowfall"]["ms"] / frames[size]["quiet"]["ms"]
        frames[size]["snowfall_to_quiet_cpu"] = frames[size]["snowfall"]["cpu_ms"] / frames[size]["quiet"]["cpu_ms"]

    simulation = {"step_quiet": run_named(runs, "BM_SimulationStepQuiet"),
                  "step_snowfall": run_named(runs, "BM_SimulationStepSnowfall"),
                  "warm_up": run_named(runs, "BM_SimulationWarmUp")}
    for step in simulation.values():
        step["ratio_to_quiet_step"] = step["ms"] / simulation["step_quiet"]["ms"]

    instantiate = {key: run_named(runs, name)["ms"] for key, name, _ in INIT_PIECES}
    instantiate["whole"] = run_named(runs, "BM_InstantiateGL/beside_another:0")["ms"]
    instantiate["second"] = run_named(runs, "BM_InstantiateGL/beside_another:1")["ms"]
    instantiate["upload_globe_with_mipmaps"] = run_named(runs, "BM_InitUpload/globe")["ms"]
    instantiate["upload_rgba8"] = run_named(runs, "BM_InitUpload/globe_level0_only")["ms"]
    instantiate["rest"] = instantiate["whole"] - sum(instantiate[key] for key, _, _ in INIT_PIECES)
    instantiate["whole_to_upload"] = instantiate["whole"] / instantiate["upload_rgba8"]
    instantiate["second_to_upload"] = instantiate["second"] / instantiate["upload_rgba8"]

    def difference(a, b):
        return {k: a[k] - b[k] for k in ("ms", "cpu_ms")}

    big = SIZES[0]
    structure = {
        "flakes": difference(frames[big]["snowfall"], frames[big]["quiet"]),
        "globe_blended": run_named(runs, "BM_GlobeQuad/blended:1"),
        "globe_opaque": run_named(runs, "BM_GlobeQuad/blended:0"),
        "fisheye_scene": run_named(runs, "BM_FisheyeQuad/trigonometry:1"),
        "fisheye_without_trigonometry": run_named(runs, "BM_FisheyeQuad/trigonometry:0"),
    }

    first_shake = {key: run_named(runs, "BM_FirstShakeSetParameter/" + key) for key, _ in FIRST_SHAKE_OUTPUTS}

    gl_calls, allocations = census(args.census)
    results = {
        "machine": {"date": datetime.date.today().isoformat(), "renderer": context.get("renderer", ""),
                    "cpus": context.get("num_cpus"), "llvmpipe_threads": args.llvmpipe_threads},
        "frames": frames,
        "simulation": simulation,
        "instantiate": instantiate,
        "structure": structure,
        "first_shake": first_shake,
        "allocations": allocations,
        "gl_calls": gl_calls,
        "instructions": callgrind_phases(args.callgrind, args.callgrind_frames),
        "timeline": timeline_summary(args.timeline),
    }
    if args.one_thread:
        _, single = medians(args.one_thread)
        results["one_thread"] = {size: {key: frame_run(single, kind, size)["ms"] for key, kind, _ in FRAME_KINDS[:3]}
                                 for size in SIZES}
    if args.previous and os.path.exists(args.previous):
        with open(args.previous) as f:
            results["previous_frames"] = json.load(f)["frames"]
    with open(args.json, "w") as f:
        json.dump(results, f, indent=2, sort_keys=True)
        f.write("\n")
    with open(args.markdown, "w") as f:
        f.write(markdown(results))


if __name__ == "__main__":
    main()
