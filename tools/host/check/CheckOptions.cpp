/*
 * Reads the arguments of check in one pass and afterwards settles the defaults that depend on
 * --quick, so the order of the options does not matter. `error` is both the message and the signal
 * to stop: the loop runs only while it is empty, so it must be empty on entry, and the first
 * mistake is the one reported. The small parsers only answer whether a text fits; the wording of
 * the message is chosen by the loop.
 */
#include "check/CheckOptions.h"

#include <cmath>
#include <cstdlib>

#include "CommandLine.h"
#include "ffglhost/HostProfile.h"

namespace ffglhost {

// The sizes and time limits in this text are written out by hand: a change to quickWidth,
// quickHeight or the limits at the end of parseCheckOptions has to be made here too.
const char* const checkUsageText =
    "usage: ffgl-host check PLUGIN.so [--size WxH] [--host 1|2|3|all] [--json] [--quick]\n"
    "                                 [--call-limit SECONDS] [--time-limit SECONDS] [--gl core|compat]\n"
    "\n"
    "Runs a battery of checks against any FFGL 1.5 plug-in: its description and parameters,\n"
    "its life cycle in the call orders of three hosts, the GL state it hands back, input\n"
    "textures of every kind, many instances, load and unload cycles and its cost per frame.\n"
    "Each group runs in a child process: a crash or a hang fails that group only.\n"
    "Lines start with ok, FAIL (breaks hosts), WARN (breaks some hosts), note (reported\n"
    "without a verdict) or skip (not run).\n"
    "\n"
    "  --size WxH            the host viewport and input size (1280x720; 320x180 with --quick)\n"
    "  --host 1|2|3|all      the host call orders the life cycle runs in (all); the other\n"
    "                        groups drive the plug-in as the first of them\n"
    "  --json                one JSON document on standard output instead of the lines\n"
    "  --quick               fewer frames and cycles, for a check while writing the plug-in\n"
    "  --call-limit SECONDS  how long one call of the plug-in may take before it counts\n"
    "                        as hung and its group ends (10)\n"
    "  --time-limit SECONDS  how long one group may run before it is killed (300; 30\n"
    "                        with --quick); a slow plug-in's groups draw fewer frames\n"
    "  --gl core|compat      the kind of OpenGL context (core for FFGL 2, compat for 1.5)\n"
    "\n"
    "An FFGL 2 plug-in (API major 2) is checked as FFGL 2 hosts run it, in an OpenGL 4.1 core\n"
    "context, with the checks of the FFGL 2 protocol; --host does not apply to it.\n"
    "\n"
    "exit status: 0 no check failed (warnings and notes do not fail); 1 a check failed;\n"
    "2 a bad command line\n";

namespace {

constexpr int quickWidth = 320;
constexpr int quickHeight = 180;

bool parseHosts(const std::string& text, std::vector<int>& hosts) {
    if (text == "all") {
        // Cleared first, so that a list from an earlier --host or a default is replaced and not
        // added to.
        hosts.clear();
        for (int number = firstHostProfile; number <= lastHostProfile; ++number) hosts.push_back(number);
        return true;
    }
    // One character is all that is accepted: "3" becomes 3, "12" fails on its length, and "x"
    // becomes 72, which needs a host profile of that number to pass.
    if (text.size() != 1 || hostProfile(text[0] - '0') == nullptr) return false;
    hosts = {text[0] - '0'};
    return true;
}

bool parseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    seconds = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", and turns 1e999 into infinity, so isfinite is needed;
    // "10s" stops at the s and fails. Refusing 0 leaves that value free to mean "not given" for
    // the time limit.
    return !text.empty() && *end == '\0' && std::isfinite(seconds) && seconds > 0.0;
}

}  // namespace

bool parseCheckOptions(int argc, char** argv, CheckOptions& options, std::string& error) {
    bool sizeGiven = false;
    // Starts at 2, after the program's name and the word check.
    for (int i = 2; i < argc && error.empty(); ++i) {
        std::string option = argv[i];
        std::string value;
        bool takesValue = false;
        // Recognises both "--size 640x480" and "--size=640x480". The "=" is part of the prefix
        // compared, so "--sizes" is not taken for --size.
        for (const char* valued : {"--size", "--host", "--time-limit", "--call-limit", "--gl"})
            takesValue = takesValue || option == valued || option.rfind(std::string(valued) + "=", 0) == 0;
        if (takesValue) {
            const size_t equals = option.find('=');
            if (equals != std::string::npos) {
                value = option.substr(equals + 1);
                // Leaves the bare name for the comparisons below: "--gl=core" becomes "--gl" with
                // the value "core".
                option.resize(equals);
            } else if (i + 1 < argc) {
                // The next argument is taken whatever it looks like: in "--host --json" the value
                // is "--json", which parseHosts then refuses.
                value = argv[++i];
            } else {
                error = option + " wants a value";
                break;
            }
        }
        // Options without a value are compared whole, so "--json=1" matches none of them and ends
        // as an unknown option.
        if (option == "--help" || option == "-h") options.help = true;
        else if (option == "--json") options.json = true;
        else if (option == "--quick") options.quick = true;
        else if (option == "--size") {
            // Remembered because --quick may only shrink a size that was not asked for, even when
            // it comes first on the line.
            sizeGiven = parseSize(value, options.width, options.height);
            if (!sizeGiven) error = "--size wants WIDTHxHEIGHT, each from 1 to " + std::to_string(largestSize);
        } else if (option == "--host") {
            if (!parseHosts(value, options.hosts)) error = "--host wants 1, 2, 3 or all";
        } else if (option == "--time-limit") {
            if (!parseSeconds(value, options.timeLimitSeconds)) error = "--time-limit wants a positive number of seconds";
        } else if (option == "--call-limit") {
            if (!parseSeconds(value, options.callLimitSeconds)) error = "--call-limit wants a positive number of seconds";
        } else if (option == "--gl") {
            if (parseGLProfile(value)) options.glProfile = value;
            else error = "--gl wants core or compat";
        } else if (option.rfind("-", 0) == 0) {
            // Anything else that begins with a dash ends here, so a plug-in file named that way
            // has to be given with a path, as in ./-name.so.
            error = "unknown option " + option + " of check";
        } else if (options.pluginPath.empty()) {
            options.pluginPath = option;
        } else {
            error = "check takes one plug-in, not " + options.pluginPath + " and " + option;
        }
    }
    // With --help no plug-in is needed, so the caller must look at `help` before using the path. A
    // mistake found in the pass still wins over --help.
    if (!error.empty() || options.help) return error.empty();
    if (options.pluginPath.empty()) {
        error = "check wants a plug-in";
        return false;
    }
    if (options.quick && !sizeGiven) {
        options.width = quickWidth;
        options.height = quickHeight;
    }
    // 0 cannot come from --time-limit, so it marks a limit that was not given.
    if (options.timeLimitSeconds == 0.0) options.timeLimitSeconds = options.quick ? 30.0 : 300.0;
    return true;
}

}  // namespace ffglhost
