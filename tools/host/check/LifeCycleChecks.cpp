// The life-cycle group: a whole life of the plug-in in one host's call order, from the first
// call to the module to FF_DEINITIALISE, every answer checked.
#include <GL/gl.h>

#include <algorithm>

#include "check/CheckGroups.h"
#include "check/PluginBench.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/FunctionCodes.h"

namespace ffglhost {
namespace {

// checkLifeCycle draws this many frames three times over: after instantiation, at the new size and
// after FF_CONNECT. A quick run thus draws 6 frames in all, a full one 30.
int framesPerStep(const CheckOptions& options) {
    return options.quick ? 2 : 10;
}

// These names make up the order shown in the check's title. There is no default label, so a
// compiler that warns of unhandled enumerators can point here when a step is added.
std::string stepName(OpeningStep step) {
    switch (step) {
    case OpeningStep::Initialise: return "initialise";
    case OpeningStep::Info: return "info";
    case OpeningStep::ExtendedInfo: return "extended info";
    case OpeningStep::Capabilities: return "capabilities";
    case OpeningStep::Parameters: return "parameters";
    case OpeningStep::Presentation: return "short name and thumbnail";
    }
    return "?";
}

// The calls of one opening step; the faults, one per unexpected answer.
std::string openingFaults(PluginLibrary& library, OpeningStep step) {
    // Makes one call and turns FF_FAIL into a fault line ending in a newline, so that several can
    // be joined. Any other answer passes: for a capability it is not judged whether the plug-in
    // supports it, just that it answered.
    auto answered = [&](FFUInt32 code, FFUInt32 input) {
        const FFWord answer = library.call(code, ffNumber(input));
        return isFail(answer) ? functionCodeName(code, library.generation()) + " " + std::to_string(input) +
                                    " answered FF_FAIL\n"
                              : "";
    };
    switch (step) {
    case OpeningStep::Initialise:
        // The generations are initialised by different codes; the casts give both arms of the
        // conditional one type.
        return answered(library.generation() == Generation::Ffgl2 ? FFUInt32(FF_INITIALISE_V2) : FFUInt32(FF_INITIALISE), 0);
    case OpeningStep::Info:
        // A null address is tested first and gets its own message. Otherwise FF_GETINFO is called
        // a second time, now to be tested for FF_FAIL.
        return library.call(FF_GETINFO, ffNumber(0)).address == nullptr ? "FF_GETINFO answered no record\n" : answered(FF_GETINFO, 0);
    case OpeningStep::ExtendedInfo: return answered(FF_GETEXTENDEDINFO, 0);
    case OpeningStep::Capabilities: {
        std::string faults;
        // The lists differ in one entry: FFGL 2 is asked for the texture orientation, FFGL 1 for
        // FF_CAP_PROCESSOPENGL.
        const std::vector<FFUInt32> capabilities =
            library.generation() == Generation::Ffgl2
                ? std::vector<FFUInt32>{FF_CAP_SETTIME, FF_CAP_MINIMUMINPUTFRAMES, FF_CAP_MAXIMUMINPUTFRAMES,
                                        FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION}
                : std::vector<FFUInt32>{FF_CAP_PROCESSOPENGL, FF_CAP_SETTIME, FF_CAP_MINIMUMINPUTFRAMES,
                                        FF_CAP_MAXIMUMINPUTFRAMES};
        for (FFUInt32 capability : capabilities) faults += answered(FF_GETPLUGINCAPS, capability);
        return faults;
    }
    case OpeningStep::Parameters: {
        const FFWord count = library.call(FF_GETNUMPARAMETERS, ffNumber(0));
        if (isFail(count)) return "FF_GETNUMPARAMETERS answered FF_FAIL\n";
        std::string faults;
        // The bound of 1024 keeps a wild count from making this loop run on. Such a count is no
        // fault here; checkParameters is where it is reported.
        for (FFUInt32 i = 0; i < count.number && i < 1024; ++i) {
            if (library.call(FF_GETPARAMETERNAME, ffNumber(i)).address == nullptr)
                faults += "FF_GETPARAMETERNAME " + std::to_string(i) + " answered no name\n";
            faults += answered(FF_GETPARAMETERTYPE, i);
        }
        return faults;
    }
    // Both may be answered FF_FAIL: the plug-in has none.
    case OpeningStep::Presentation: return "";
    }
    return "";
}

// `count` frames into `target`; the faults.
std::string framesFaults(PluginBench& bench, PluginInstance& instance, const HostFramebuffer& target, int count,
                         const std::string& when) {
    // A failed frame does not end the loop, so the message can tell how many of the frames failed,
    // as in "2 of 10 frames at the new size answered FF_FAIL".
    int failed = 0;
    for (int i = 0; i < count; ++i)
        if (!bench.frame(instance, target)) ++failed;
    // GL errors are asked for just when no frame failed; otherwise the count of failures is the
    // whole fault.
    return failed == 0 ? glErrorLeft()
                       : std::to_string(failed) + " of " + std::to_string(count) + " frames " + when + " answered FF_FAIL\n";
}

}  // namespace

// Most checks here record their result and go on, so one run can report several faults. The
// function returns early where the later steps would have nothing to work on: the bench is not
// prepared, the announcements cannot be read, there is no instance, or there is no framebuffer of
// half the size.
void checkLifeCycle(const CheckOptions& options, int host, CheckRecorder& recorder) {
    const HostProfile& profile = hostProfileFor(options.generation, host);
    PluginBench bench(options, profile, recorder);
    if (!bench.prepare()) return;
    PluginLibrary& library = bench.library;

    std::string faults;
    std::string order;
    // The profile decides which steps run and in what order. A fault does not stop the opening:
    // the faults of all steps end up in one result, whose title spells out the order used.
    for (OpeningStep step : profile.opening) {
        order += (order.empty() ? "" : ", ") + stepName(step);
        faults += openingFaults(library, step);
    }
    recorder.expect("opened in this host's order (" + order + ")", faults.empty(), faults);
    if (!bench.readAnnouncements()) return;

    // Bound before FF_INSTANTIATEGL, so that a plug-in which looks at the framebuffer binding
    // while it sets up finds this target.
    bench.objectTarget.bind();
    auto instance = instantiateAt(library, bench.viewport());
    if (!recorder.expect("FF_INSTANTIATEGL", instance != nullptr, "answered no instance")) return;

    if (profile.pushesDefaults) {
        faults.clear();
        for (const ParameterInfo& parameter : library.parameters()) {
            // Texts are handed over as a string, every other type as a float. A refusal is noted
            // by parameter number and the remaining defaults are still pushed.
            const bool done = parameter.type == FF_TYPE_TEXT ? instance->setParameterText(parameter.number, parameter.defaultText.c_str())
                                                             : instance->setParameter(parameter.number, parameter.defaultValue);
            if (!done) faults += "parameter " + std::to_string(parameter.number) + " refused its own default\n";
        }
        recorder.expect("every default pushed", faults.empty(), faults);
    } else {
        // Recorded as skipped rather than left out, so the check appears in the report for each
        // host.
        recorder.skip("every default pushed", "this host pushes no defaults");
    }

    const int frames = framesPerStep(options);
    faults = framesFaults(bench, *instance, bench.objectTarget, frames, "after instantiation");
    recorder.expect("FF_PROCESSOPENGL", faults.empty(), faults);

    // The host's output shrinks to half its size, framebuffer and all.
    const int halfWidth = std::max(options.width / 2, 1), halfHeight = std::max(options.height / 2, 1);
    // Integer halves round down but stop at 1: 1280 x 721 becomes 640 x 360, and a width of 1
    // stays 1.
    const FFGLViewportStruct half = {0, 0, static_cast<FFUInt32>(halfWidth), static_cast<FFUInt32>(halfHeight)};
    HostFramebuffer halfTarget;
    if (!halfTarget.create(halfWidth, halfHeight, false)) return recorder.fail("setup", "no host framebuffer of half the size");
    // FF_RESIZE, FF_CONNECT and FF_DISCONNECT are no codes of FFGL 1.5, whose plug-ins rightly refuse
    // them: what the plug-in answers is reported, and its frames must go on either way. FFGL 2
    // has them, to be answered FF_SUCCESS.
    const bool ffgl2 = library.generation() == Generation::Ffgl2;
    const bool resized = instance->resize(half);
    if (ffgl2) recorder.expect("FF_RESIZE", resized, "answered FF_FAIL");
    else recorder.note("FF_RESIZE", std::string(resized ? "answered FF_SUCCESS" : "answered FF_FAIL") + " (no code of FFGL 1.5)");
    faults = framesFaults(bench, *instance, halfTarget, frames, "at the new size");
    recorder.expect("frames at a new size", faults.empty(), faults);

    // The frames are drawn between the two calls, while the input is connected. Their faults are
    // held back until both answers have been recorded.
    const bool connected = instance->connect();
    faults = framesFaults(bench, *instance, halfTarget, frames, "after FF_CONNECT");
    const bool disconnected = instance->disconnect();
    const std::string answers = std::string("answered ") + (connected ? "FF_SUCCESS" : "FF_FAIL") + " and " +
                                (disconnected ? "FF_SUCCESS" : "FF_FAIL");
    if (ffgl2) recorder.expect("FF_CONNECT and FF_DISCONNECT", connected && disconnected, answers);
    else recorder.note("FF_CONNECT and FF_DISCONNECT", answers + " (no codes of FFGL 1.5)");
    recorder.expect("frames after FF_CONNECT", faults.empty(), faults);

    // Judged only now, after the last frame, because the bench's tally covers the frames of all
    // the steps above.
    if (bench.announcesTime)
        recorder.expect("FF_SETTIME before every frame", bench.setTimeFailures == 0,
                        std::to_string(bench.setTimeFailures) + " answered FF_FAIL");
    else
        recorder.skip("FF_SETTIME before every frame", "the plug-in does not announce FF_CAP_SETTIME");

    // The instance goes before the module. GL errors are read between the two, so that those
    // raised while the instance frees its objects are still caught.
    recorder.expect("FF_DEINSTANTIATEGL", instance->deinstantiate(), "answered FF_FAIL");
    faults = glErrorLeft();
    recorder.expect("no GL error", faults.empty(), faults);
    // Stricter than the isFail test of the opening steps: nothing but FF_SUCCESS passes.
    recorder.expect("FF_DEINITIALISE", library.call(FF_DEINITIALISE, ffNumber(0)).number == FF_SUCCESS, "answered FF_FAIL");
}

}  // namespace ffglhost
