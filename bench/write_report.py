#!/usr/bin/env python3
"""Summarises one run of scripts/bench.sh: the Google Benchmark results, the frame-by-frame
timeline, the census of GL calls and allocations and the callgrind dumps of each module, into
results.json and a Markdown table, with the goals and whether this run reached them. Every ratio
is taken between figures of this one run."""
import argparse
import collections
import datetime
import glob
import json
import os
import re
import statistics

MODULES = [("ffgl15", "FFGL 1.5", "Frostmirth.so", "compatibility context"),
           ("ffgl2", "FFGL 2", "FrostmirthFFGL2.so", "OpenGL 4.1 core context")]
PLUGIN_FILES = {file_name for _, _, file_name, _ in MODULES}
SIZES = ["1920x1080", "1280x720"]
FRAME_KINDS = [("floor", "FloorFrame", "floor: the host draws its input, nothing else"),
               ("quiet", "QuietFrame", "before any shake"),
               ("snowfall", "SnowfallFrame", "full snowfall (about 1000 flakes)"),
               ("shake", "ShakeFrame", "the shake frame (250-step warm-up)"),
               ("first", "FirstFrame", "first frame of a new instance")]
FIXED_FUNCTION_FLOOR = ("fixed_function_floor", "FixedFunctionFloorFrame",
                        "the floor of the runs before: a fixed-function quad")
INIT_PIECES = [("unpack_globe", "BM_InitUnpack/globe", "unpack the globe picture (lzf, 8 MB)"),
               ("unpack_flakes", "BM_InitUnpack/flakes", "unpack the flake strip (lzf, 128 KB)"),
               ("upload_globe", "BM_InitPictureTexture/globe", "upload the globe texture (1920x1080, level 0)"),
               ("upload_flakes", "BM_InitPictureTexture/flakes", "upload the flake texture (512x64, level 0)"),
               ("shader_build", "BM_InitShaderBuild", "build the fisheye program"),
               ("render_target", "BM_InitRenderTarget", "make the 1920x1080 render target (not zero-filled)")]
STATES = ["quiet", "snowfall", "shake"]
TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
FIRST_SHAKE_OUTPUTS = [("sdls_choice", "SDL's own choice among the drivers of the machine"),
                       ("alsa_without_card", "ALSA asked for a card that does not exist"),
                       ("disk_driver", "SDL's disk driver (the device opens and plays)")]
# The two units of the instantiation's goal, one 1080p upload into GL_RGBA8 storage.
UPLOAD_UNITS = [("upload", "RGBA pixels, as a host uploads its frames"),
                ("upload_blue_first", "blue-first pixels, the unit of the runs before")]
# The goals of both modules side by side.
FLOOR_GOAL = 1.8
INSTANTIATION_GOAL = 4.0
SNOWFALL_CPU_GOAL = 1.5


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


def frame_run(runs, kind, module, size):
    width, height = size.split("x")
    for name, run in runs.items():
        if name.startswith("BM_%s/%s/width:%s/height:%s/" % (kind, module, width, height)):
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
            row = dict(zip(header, line.rstrip("\n").split("\t")))
            rows[(row["module"], row["size"])].append(row)
    summary = collections.defaultdict(dict)
    for (module, size), frames in rows.items():
        frame_ms = [float(r["frame_ms"]) for r in frames]
        floor_ms = [float(r["floor_ms"]) for r in frames]
        shake = next(r for r in frames if int(r["frame"]) == 60)
        steady = [float(r["frame_ms"]) for r in frames if int(r["frame"]) > 61]
        summary[module][size] = {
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
    gl = collections.defaultdict(lambda: collections.defaultdict(dict))
    allocations = collections.defaultdict(lambda: collections.defaultdict(dict))
    with open(path) as f:
        f.readline()
        for line in f:
            module, state, category, name, count = line.rstrip("\n").split("\t")
            (gl if category == "gl" else allocations)[module][state][name] = int(count)
    return gl, allocations


def object_class(path):
    name = os.path.basename(path)
    if name in PLUGIN_FILES:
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


def reached(done):
    return "reached" if done else "**not reached**"


def module_state_header(first):
    """The head of a table with a column for each module and state."""
    return ["| %s | %s |" % (first, " | ".join("%s %s" % (title, s) for _, title, _, _ in MODULES for s in STATES)),
            "|---|" + "---:|" * (len(MODULES) * len(STATES))]


def goals(r):
    """The goals of the two modules side by side, each with this run's figures."""
    frames = r["frames"]
    big = SIZES[0]
    rows = []
    old, new = frames["ffgl15"][big], frames["ffgl2"][big]
    fixed = r["fixed_function_floor"][big]["ms"]
    for key in ("quiet", "snowfall"):
        rows.append({"goal": "the FFGL 2 module's steady 1920x1080 frame (%s) at most the FFGL 1.5 module's" % key,
                     "figure": "%s against %s" % (fmt_ms(new[key]["ms"]), fmt_ms(old[key]["ms"])),
                     "reached": new[key]["ms"] <= old[key]["ms"]})
        rows.append({"goal": "the FFGL 2 module's steady 1920x1080 frame (%s) at most %.1f × the floor" % (key, FLOOR_GOAL),
                     "figure": "%.2f × (%.2f × the fixed-function floor; FFGL 1.5 module: %.2f ×)"
                               % (new[key]["ratio_to_floor"], new[key]["ms"] / fixed, old[key]["ratio_to_floor"]),
                     "reached": new[key]["ratio_to_floor"] <= FLOOR_GOAL})
    single = r.get("one_thread")
    if single:
        old, new = single["ffgl15"][big], single["ffgl2"][big]
        for key in ("quiet", "snowfall"):
            rows.append({"goal": "the same (%s), rasterised on the host thread alone: at most the FFGL 1.5 module's" % key,
                         "figure": "%s against %s" % (fmt_ms(new[key]), fmt_ms(old[key])),
                         "reached": new[key] <= old[key]})
            rows.append({"goal": "the same (%s), rasterised on the host thread alone: at most %.1f × the floor"
                                 % (key, FLOOR_GOAL),
                         "figure": "%.2f × (FFGL 1.5 module: %.2f ×)" % (new[key] / new["floor"], old[key] / old["floor"]),
                         "reached": new[key] / new["floor"] <= FLOOR_GOAL})
    for key, title, _, _ in MODULES:
        init = r["instantiate"]["modules"][key]
        for unit, label in UPLOAD_UNITS:
            ratio = init["whole"] / init[unit]
            rows.append({"goal": "%s module: FF_INSTANTIATEGL at 1920x1080 within %.0f × one 1080p upload (%s)"
                                 % (title, INSTANTIATION_GOAL, label),
                         "figure": "%s = %.2f × %s" % (fmt_ms(init["whole"]), ratio, fmt_ms(init[unit])),
                         "reached": ratio <= INSTANTIATION_GOAL})
    for key, title, _, _ in MODULES:
        ratios = [frames[key][s]["snowfall_to_quiet_cpu"] for s in SIZES]
        rows.append({"goal": "%s module: snowfall host-thread CPU within %.1f × quiet" % (title, SNOWFALL_CPU_GOAL),
                     "figure": ", ".join("%.2f × at %s" % (ratio, size) for ratio, size in zip(ratios, SIZES)),
                     "reached": max(ratios) <= SNOWFALL_CPU_GOAL})
    for key, title, _, _ in MODULES:
        counts = [r["allocations"][key][s].get("plugin", 0) for s in STATES]
        rows.append({"goal": "%s module: 0 heap allocations per frame in our code" % title,
                     "figure": ", ".join("%d %s" % (count, state) for count, state in zip(counts, STATES)),
                     "reached": max(counts) == 0})
    return rows


def markdown(r):
    m = r["machine"]
    lines = ["# Frostmirth benchmark results", "",
             "Run of `bash scripts/bench.sh` on %s: %s, llvmpipe with %s rasteriser threads, %s CPUs, load average "
             "%s. Medians of 5 interleaved repetitions; every ratio compares figures of this one run. "
             "Both modules run side by side in one process: the FFGL 1.5 module in a %s context (%s), the FFGL 2 "
             "module in an OpenGL 4.1 core context (%s), each driven as its hosts drive it."
             % (m["date"], m["renderer"], m["llvmpipe_threads"], m["cpus"], m.get("load_average", "–"),
                "compatibility", r["modules"]["ffgl15"]["gl_version"], r["modules"]["ffgl2"]["gl_version"]), "",
             "## Goals", "", "| goal | this run | |", "|---|---|---|"]
    for goal in r["goals"]:
        lines.append("| %s | %s | %s |" % (goal["goal"], goal["figure"], reached(goal["reached"])))

    lines += ["", "## One FF_PROCESSOPENGL frame against the floor", "",
              "Each frame ends with glFinish. The floor is the same host drawing only its input texture into the same "
              "framebuffer, the same way in either context: one program and vertex array object, one triangle over "
              "the viewport. The fixed-function quad that was the floor of the runs before is drawn beside it in the "
              "compatibility context. CPU is the host thread's own time (the rasteriser threads' work is in the wall "
              "time); it is given for the frames timed without pauses.", "",
              "| module | frame | " + " | ".join("%s | × floor | CPU" % s for s in SIZES) + " |",
              "|---|---|" + "---:|---:|---:|" * len(SIZES)]
    for key, title, _, _ in MODULES:
        kinds = FRAME_KINDS[:1] + ([FIXED_FUNCTION_FLOOR] if key == "ffgl15" else []) + FRAME_KINDS[1:]
        for kind, _, label in kinds:
            cells = []
            for size in SIZES:
                frame = r["fixed_function_floor"][size] if kind == FIXED_FUNCTION_FLOOR[0] else r["frames"][key][size].get(kind)
                if frame is None:
                    cells += ["–"] * 3
                    continue
                cpu = fmt_ms(frame["cpu_ms"]) if kind in ("floor", "fixed_function_floor", "quiet", "snowfall") else "–"
                cells += [fmt_ms(frame["ms"]), "%.2f" % frame["ratio_to_floor"], cpu]
            lines.append("| %s | %s | %s |" % (title, label, " | ".join(cells)))

    lines += ["", "| ratio | " + " | ".join("%s %s" % (title, s) for _, title, _, _ in MODULES for s in SIZES) + " |",
              "|---|" + "---:|" * (len(MODULES) * len(SIZES))]
    for ratio, label in [("snowfall_to_quiet", "snowfall frame / quiet frame"),
                         ("snowfall_to_quiet_cpu", "snowfall frame / quiet frame, host-thread CPU"),
                         ("shake_to_snowfall", "shake frame / snowfall frame"),
                         ("shake_to_quiet", "shake frame / quiet frame")]:
        lines.append("| %s | %s |" % (label, " | ".join("%.2f" % r["frames"][key][s][ratio]
                                                       for key, _, _, _ in MODULES for s in SIZES)))
    lines += ["", "| FFGL 2 module / FFGL 1.5 module | " + " | ".join(SIZES) + " |", "|---|" + "---:|" * len(SIZES)]
    for kind, _, label in FRAME_KINDS:
        lines.append("| %s | %s |" % (label, " | ".join(
            "%.2f" % (r["frames"]["ffgl2"][s][kind]["ms"] / r["frames"]["ffgl15"][s][kind]["ms"]) for s in SIZES)))

    previous = r.get("previous_frames")
    if previous:
        lines += ["", "Against the run before (docs/bench/results.json as it was), each figure a ratio to the "
                  "floor of its own run (the run before a module missed shows –):", "",
                  "| module | frame | " + " | ".join("%s before | now" % s for s in SIZES) + " |",
                  "|---|---|" + "---:|" * (2 * len(SIZES))]
        for key, title, _, _ in MODULES:
            for kind, _, label in FRAME_KINDS[1:4]:
                cells = []
                for size in SIZES:
                    before = previous.get(key, {}).get(size, {}).get(kind)
                    cells += ["%.2f" % before["ratio_to_floor"] if before else "–",
                              "%.2f" % r["frames"][key][size][kind]["ratio_to_floor"]]
                lines.append("| %s | %s | %s |" % (title, label, " | ".join(cells)))

    single = r.get("one_thread")
    if single:
        lines += ["", "The same frames rasterised on the host thread alone (LP_NUM_THREADS=0), so that the wall "
                  "time is the frame's whole work:", "",
                  "| module | frame | " + " | ".join("%s | × floor" % s for s in SIZES) + " |",
                  "|---|---|" + "---:|---:|" * len(SIZES)]
        for key, title, _, _ in MODULES:
            one = single[key]
            for kind, _, label in FRAME_KINDS[:3]:
                lines.append("| %s | %s | %s |" % (title, label, " | ".join(
                    "%s | %.2f" % (fmt_ms(one[s][kind]), one[s][kind] / one[s]["floor"]) for s in SIZES)))
            lines.append("| %s | snowfall frame / quiet frame | %s |" % (title, " | ".join(
                " | %.2f" % (one[s]["snowfall"] / one[s]["quiet"]) for s in SIZES)))

    sim = r["simulation"]
    lines += ["", "## The simulation step alone (Plugin::update)", "",
              "| step | time | × one quiet step | allocations |", "|---|---:|---:|---:|"]
    for key, label in [("step_quiet", "one step, no flakes"), ("step_snowfall", "one step, 992 flakes"),
                       ("warm_up", "the 250-step warm-up of a shake")]:
        lines.append("| %s | %s | %.1f | %s |" % (label, fmt_ms(sim[key]["ms"]), sim[key]["ratio_to_quiet_step"],
                                                    sim[key].get("allocs", "–")))

    init = r["instantiate"]
    lines += ["", "## FF_INSTANTIATEGL, broken down (FFGL 1.5 module)", "",
              "| piece | time | share |", "|---|---:|---:|"]
    for key, _, label in INIT_PIECES:
        lines.append("| %s | %s | %.0f %% |" % (label, fmt_ms(init[key]), 100 * init[key] / init["whole"]))
    lines.append("| the rest (particles, the sound, the adapter) | %s | %.0f %% |"
                 % (fmt_ms(init["rest"]), 100 * init["rest"] / init["whole"]))
    lines.append("| **whole FF_INSTANTIATEGL through plugMain** | **%s** | 100 %% |" % fmt_ms(init["whole"]))
    lines += ["", "The pieces are timed in the compatibility context as the first instance of a process meets them; a "
              "second instance takes the unpacked pictures of the first. Both pictures are uploaded with level 0 alone "
              "(the scene samples with linear filtering, never a smaller level) into storage in the byte order the "
              "driver picks for their blue-first pixels. The unit below is one 1920x1080 RGBA picture uploaded into "
              "new GL_RGBA8 storage in the module's own context, a copy; the same bytes given blue-first, the unit of "
              "the runs before, have the driver swap red and blue in every pixel. A mipmap chain would add %s to the "
              "globe's upload." % fmt_ms(init["upload_globe_with_mipmaps"] - init["modules"]["ffgl15"]["upload_blue_first"]), "",
              "| FF_INSTANTIATEGL at 1920x1080 | " + " | ".join("%s | × one upload" % title for _, title, _, _ in MODULES)
              + " |", "|---|" + "---:|---:|" * len(MODULES),
              "| one 1080p upload of RGBA pixels, the unit | %s |" % " | ".join(
                  "%s | 1.00" % fmt_ms(init["modules"][key]["upload"]) for key, _, _, _ in MODULES),
              "| one 1080p upload of blue-first pixels | %s |" % " | ".join(
                  "%s | %.2f" % (fmt_ms(init["modules"][key]["upload_blue_first"]),
                                 init["modules"][key]["upload_blue_first"] / init["modules"][key]["upload"])
                  for key, _, _, _ in MODULES),
              "| the first instance of the process | %s |" % " | ".join(
                  "%s | %.2f" % (fmt_ms(init["modules"][key]["whole"]), init["modules"][key]["whole_to_upload"])
                  for key, _, _, _ in MODULES),
              "| a second instance beside it | %s |" % " | ".join(
                  "%s | %.2f" % (fmt_ms(init["modules"][key]["second"]), init["modules"][key]["second_to_upload"])
                  for key, _, _, _ in MODULES)]

    lines += ["", "## Heap allocations per frame", "",
              "Counted by the benchmark's own malloc and operator new over the frame's calls (for FFGL 2 the beat, "
              "FF_PROCESSOPENGL and the parameter events); each attributed to the first code on its stack outside the "
              "C/C++ runtime. The host's are the session's two copies of the input records.", ""] + module_state_header("made by")
    for maker, label in [("plugin", "**the plug-in (our code)**"), ("driver", "GL driver, in our GL calls"),
                         ("driver_threads", "GL driver, its rasteriser threads"), ("host", "the host")]:
        lines.append("| %s | %s |" % (label, " | ".join(str(r["allocations"][key][s].get(maker, 0))
                                                       for key, _, _, _ in MODULES for s in STATES)))

    lines += ["", "## GL calls per frame by kind", "",
              "The frame's calls as the host makes them, its own binding of its framebuffer (glBindFramebuffer, "
              "glViewport) included.", ""] + module_state_header("entry point")
    gl = r["gl_calls"]
    kinds = sorted({k for key, _, _, _ in MODULES for s in STATES for k in gl[key][s]},
                   key=lambda k: (-max(gl[key]["snowfall"].get(k, 0) for key, _, _, _ in MODULES), k))
    for kind in kinds:
        lines.append("| %s | %s |" % (kind, " | ".join(str(gl[key][s].get(kind, 0))
                                                      for key, _, _, _ in MODULES for s in STATES)))
    lines.append("| **total** | %s |" % " | ".join(str(sum(gl[key][s].values()))
                                                    for key, _, _, _ in MODULES for s in STATES))

    st = r["structure"]
    lines += ["", "## What other structures would give (1920x1080, compatibility context)", "",
              "Drawn beside the scene's own frames in the same run; differences of medians.", "",
              "| drawing | wall | host-thread CPU |", "|---|---:|---:|"]
    for key, label in [("flakes", "a full snowfall's flakes in one client-array draw (the FFGL 1.5 module: snowfall − quiet frame)"),
                       ("globe_blended", "globe picture over the whole target, blended (the scene's pass)"),
                       ("globe_opaque", "the same quad without blending"),
                       ("fisheye_scene", "fisheye quad, the scene's fragment shader (atan, cos, sin)"),
                       ("fisheye_without_trigonometry", "the same mapping without atan, cos and sin (prototype)")]:
        lines.append("| %s | %s | %s |" % (label, fmt_ms(st[key]["ms"]), fmt_ms(st[key]["cpu_ms"])))

    ins = r["instructions"]
    lines += ["", "## Instructions per frame (callgrind, 1920x1080)", "",
              "Self cost by object, llvmpipe rasterising on the calling thread (LP_NUM_THREADS=0); each module "
              "in a run of its own.", ""] + module_state_header("code")
    for cls, label in [("plugin", "**the module (our code)**"), ("mesa", "Mesa (swrast_dri, GL dispatch, GLU)"),
                       ("mesa_jit", "Mesa's compiled shaders and rasteriser (JIT)"),
                       ("runtime", "C/C++ runtime (libc, libm, …)"), ("host", "the host")]:
        lines.append("| %s | %s |" % (label, " | ".join(fmt_count(ins.get(key, {}).get(s, {}).get(cls, 0))
                                                       for key, _, _, _ in MODULES for s in STATES)))
    lines.append("| **total** | %s |" % " | ".join(fmt_count(sum(ins.get(key, {}).get(s, {}).values()))
                                                    for key, _, _, _ in MODULES for s in STATES))
    lines.append("| share of our code | %s |" % " | ".join(
        "%.3f %%" % (100 * ins[key][s].get("plugin", 0) / sum(ins[key][s].values()))
        if s in ins.get(key, {}) else "–" for key, _, _, _ in MODULES for s in STATES))

    lines += ["", "## The first shake of a new instance (FF_SETPARAMETER, FFGL 1.5 module)", "",
              "The shake starts the bell, whose audio output opens on the plug-in's sound thread.", "",
              "| audio output | FF_SETPARAMETER |", "|---|---:|"]
    for key, label in FIRST_SHAKE_OUTPUTS:
        lines.append("| %s | %s |" % (label, fmt_ms(r["first_shake"][key]["ms"])))

    lines += ["", "## Ten seconds at 60 frames per second, shake at one second", "",
              "![Frame times](frame-times.png)", "",
              "| module | size | floor median | frame median | p95 | max | shake frame | frames over 16.7 ms |",
              "|---|---|---:|---:|---:|---:|---:|---:|"]
    for key, title, _, _ in MODULES:
        for size in SIZES:
            t = r["timeline"][key][size]
            lines.append("| %s | %s | %s | %s | %s | %s | %s | %d of %d |" % (
                title, size, fmt_ms(t["floor_median_ms"]), fmt_ms(t["frame_median_ms"]), fmt_ms(t["frame_p95_ms"]),
                fmt_ms(t["frame_max_ms"]), fmt_ms(t["shake_frame_ms"]), t["frames_over_16_7_ms"], t["frames"]))
    return "\n".join(lines) + "\n"


def module_frames(runs, key):
    frames = {}
    for size in SIZES:
        frames[size] = {}
        for kind, name, _ in FRAME_KINDS:
            run = frame_run(runs, name, key, size)
            if run is not None:
                frames[size][kind] = dict(run)
        floor = frames[size]["floor"]["ms"]
        for frame in frames[size].values():
            frame["ratio_to_floor"] = frame["ms"] / floor
        of = frames[size]
        of["shake_to_snowfall"] = of["shake"]["ms"] / of["snowfall"]["ms"]
        of["shake_to_quiet"] = of["shake"]["ms"] / of["quiet"]["ms"]
        of["snowfall_to_quiet"] = of["snowfall"]["ms"] / of["quiet"]["ms"]
        of["snowfall_to_quiet_cpu"] = of["snowfall"]["cpu_ms"] / of["quiet"]["cpu_ms"]
    return frames


def previous_frames(path):
    """The frames of the run before by module; a run of the FFGL 1.5 module alone had them by size."""
    with open(path) as f:
        before = json.load(f)
    frames = before["frames"]
    return frames if "modules" in before else {"ffgl15": frames}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--benchmarks", required=True)
    parser.add_argument("--timeline", required=True)
    parser.add_argument("--census", required=True)
    parser.add_argument("--callgrind", required=True, help="a folder with the dumps of each module in <key>/")
    parser.add_argument("--callgrind-frames", type=int, required=True)
    parser.add_argument("--llvmpipe-threads", required=True)
    parser.add_argument("--load-average", help="the machine's load average when the run began")
    parser.add_argument("--one-thread", help="the floor, quiet and snowfall frames run with LP_NUM_THREADS=0")
    parser.add_argument("--previous", help="results.json of the run before, for the frames before and now")
    parser.add_argument("--json", required=True)
    parser.add_argument("--markdown", required=True)
    args = parser.parse_args()

    context, runs = medians(args.benchmarks)
    frames = {key: module_frames(runs, key) for key, _, _, _ in MODULES}
    fixed_function_floor = {}
    for size in SIZES:
        run = dict(frame_run(runs, FIXED_FUNCTION_FLOOR[1], "ffgl15", size))
        run["ratio_to_floor"] = run["ms"] / frames["ffgl15"][size]["floor"]["ms"]
        fixed_function_floor[size] = run

    simulation = {"step_quiet": run_named(runs, "BM_SimulationStepQuiet"),
                  "step_snowfall": run_named(runs, "BM_SimulationStepSnowfall"),
                  "warm_up": run_named(runs, "BM_SimulationWarmUp")}
    for step in simulation.values():
        step["ratio_to_quiet_step"] = step["ms"] / simulation["step_quiet"]["ms"]

    instantiate = {key: run_named(runs, name)["ms"] for key, name, _ in INIT_PIECES}
    instantiate["upload_globe_with_mipmaps"] = run_named(runs, "BM_InitUpload/globe")["ms"]
    instantiate["modules"] = {}
    for key, _, _, _ in MODULES:
        whole = run_named(runs, "BM_InstantiateGL/%s/beside_another:0" % key)["ms"]
        second = run_named(runs, "BM_InstantiateGL/%s/beside_another:1" % key)["ms"]
        upload = run_named(runs, "BM_Upload1080p/%s/blue_first:0" % key)["ms"]
        blue_first = run_named(runs, "BM_Upload1080p/%s/blue_first:1" % key)["ms"]
        instantiate["modules"][key] = {"whole": whole, "second": second, "upload": upload,
                                       "upload_blue_first": blue_first,
                                       "whole_to_upload": whole / upload, "second_to_upload": second / upload}
    instantiate["whole"] = instantiate["modules"]["ffgl15"]["whole"]
    instantiate["rest"] = instantiate["whole"] - sum(instantiate[key] for key, _, _ in INIT_PIECES)

    def difference(a, b):
        return {k: a[k] - b[k] for k in ("ms", "cpu_ms")}

    big = SIZES[0]
    structure = {
        "flakes": difference(frames["ffgl15"][big]["snowfall"], frames["ffgl15"][big]["quiet"]),
        "globe_blended": run_named(runs, "BM_GlobeQuad/blended:1"),
        "globe_opaque": run_named(runs, "BM_GlobeQuad/blended:0"),
        "fisheye_scene": run_named(runs, "BM_FisheyeQuad/trigonometry:1"),
        "fisheye_without_trigonometry": run_named(runs, "BM_FisheyeQuad/trigonometry:0"),
    }

    first_shake = {key: run_named(runs, "BM_FirstShakeSetParameter/" + key) for key, _ in FIRST_SHAKE_OUTPUTS}

    gl_calls, allocations = census(args.census)
    results = {
        "machine": {"date": datetime.date.today().isoformat(), "renderer": context.get("renderer", ""),
                    "cpus": context.get("num_cpus"), "llvmpipe_threads": args.llvmpipe_threads,
                    "load_average": args.load_average or "–"},
        "modules": {key: {"title": title, "file": file_name, "context": where,
                          "gl_version": context.get("gl_version_" + key, "")}
                    for key, title, file_name, where in MODULES},
        "frames": frames,
        "fixed_function_floor": fixed_function_floor,
        "simulation": simulation,
        "instantiate": instantiate,
        "structure": structure,
        "first_shake": first_shake,
        "allocations": allocations,
        "gl_calls": gl_calls,
        "instructions": {key: callgrind_phases(os.path.join(args.callgrind, key), args.callgrind_frames)
                         for key, _, _, _ in MODULES},
        "timeline": timeline_summary(args.timeline),
    }
    if args.one_thread:
        _, single = medians(args.one_thread)
        results["one_thread"] = {
            key: {size: {kind: frame_run(single, name, key, size)["ms"] for kind, name, _ in FRAME_KINDS[:3]}
                  for size in SIZES}
            for key, _, _, _ in MODULES}
    if args.previous and os.path.exists(args.previous):
        results["previous_frames"] = previous_frames(args.previous)
    results["goals"] = goals(results)
    with open(args.json, "w") as f:
        json.dump(results, f, indent=2, sort_keys=True)
        f.write("\n")
    with open(args.markdown, "w") as f:
        f.write(markdown(results))


if __name__ == "__main__":
    main()
