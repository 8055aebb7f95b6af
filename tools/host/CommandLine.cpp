/*
 * Turns the arguments of the info and render commands into an Options, or into one line of error
 * text. parseCommandLine walks the arguments once and sorts each into plug-in path, flag or option
 * with a value; parseOption converts and range-checks a single value, and checkCombination judges
 * what only the finished set can show. Success is told by an error string that is still empty, so
 * a caller has to pass one in empty. An option is accepted only if takesValue or isFlag names it,
 * and parseOption and setFlag rely on that filter.
 */
#include "CommandLine.h"

#include <unistd.h>

#include <cmath>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "OutputNames.h"
#include "ffglhost/HostProfile.h"
#include "media/RenderBounds.h"
#include "media/VideoFormat.h"

namespace ffglhost {

// helpText falls back on this text for every command other than info and render.
const char* const usageText =
    "usage: ffgl-host info PLUGIN.so [--json] [--thumbnail FILE.png] [--gl core|compat]\n"
    "       ffgl-host render PLUGIN.so [PLUGIN.so ...] [options]\n"
    "       ffgl-host check PLUGIN.so [--size WxH] [--host 1|2|3|all] [--json] [--quick]\n"
    "       ffgl-host play PLUGIN.so [PLUGIN.so ...] [options]\n"
    "       ffgl-host COMMAND --help | --help | --version\n"
    "\n"
    "info    shows what a host's plug-in browser shows: identity, versions, inputs, parameters\n"
    "        with their types, defaults and display texts\n"
    "render  runs the plug-in frame by frame as a host does, over pictures, videos or the\n"
    "        built-in test pattern, and writes the frames as PNG files, a video and a contact sheet\n"
    "check   runs a battery of conformance checks against any FFGL 1.5 plug-in (check --help)\n"
    "play    runs a chain of plug-ins live in a window, driven by keys, OSC and MIDI (play --help)\n"
    "\n"
    "FFGL 1.5 plug-ins (API major 1) run in an OpenGL compatibility context, FFGL 2 plug-ins\n"
    "(API major 2) as FFGL 2 hosts run them, in an OpenGL 4.1 core-profile context.\n"
    "\n"
    "Options take their value as the next argument or after '=' (--fps=25). Whatever a plug-in\n"
    "prints goes to standard error, marked as the plug-in's.\n";

namespace {

const char* const infoHelp =
    "usage: ffgl-host info PLUGIN.so [--json] [--thumbnail FILE.png] [--gl core|compat]\n"
    "\n"
    "What a host's plug-in browser shows: name, ID, type, versions, description, the inputs it\n"
    "takes, whether it uses the host's time, and every parameter with its type, default and\n"
    "display text; for FFGL 2 also ranges, groups, display names, visibility, the elements of\n"
    "options, the extensions of files, the short name and the thumbnail's size.\n"
    "  --json                one JSON object instead of the table\n"
    "  --thumbnail FILE.png  write an FFGL 2 plug-in's thumbnail as a PNG file\n"
    "  --gl core|compat      the kind of OpenGL context (core for FFGL 2, compat for 1.5)\n";

// The limits in this text (24 hours, 16384 a side, 1000 frames a second) are typed in, while the
// error messages below build theirs from the constants. A changed constant has to be carried over
// here by hand.
const char* const renderHelp =
    "usage: ffgl-host render PLUGIN.so [options]\n"
    "       ffgl-host render PLUGIN.so [options] PLUGIN.so [--set ...] [--event ...] ...\n"
    "\n"
    "Several plug-ins make a chain: each draws on what the one before drew. --set and --event\n"
    "given after a second plug-in belong to the plug-in named last before them.\n"
    "\n"
    "inputs (the built-in moving test pattern for every input slot when none is given):\n"
    "  --input FILE          a still picture (any format stb_image reads) or a video (any file\n"
    "                        ffmpeg reads), '-' for a video on standard input; once per input\n"
    "                        slot of the plug-in (a mixer takes two)\n"
    "  --no-input            no input texture at all (needs --size)\n"
    "length, size and pace:\n"
    "  --duration SECONDS    how long to run (a video: all of it; else 5 s); at most 24 hours\n"
    "  --frames N            how many frames to run, instead of --duration\n"
    "  --size WxH            the host viewport (the input's size; 1280x720 for the pattern);\n"
    "                        a video is scaled to it; at most 16384 a side, 64 Mi pixels\n"
    "  --fps F               frames per second (30000/1001 and 29.97 as well; a video's own rate,\n"
    "                        else 30; at most 1000); a video at another rate has frames\n"
    "                        repeated or dropped\n"
    "  --realtime            pace the frames by the wall clock and let the plug-in read it,\n"
    "                        instead of the virtual clock, on which every run is the same\n"
    "outputs (any of them; with none the plug-in just runs):\n"
    "  -o FILE               a PNG pattern or a video, by its extension\n"
    "  --output PATTERN      a PNG file per frame; '###' or '%03d' becomes the frame number\n"
    "                        (frame-###.png), without one only the last frame is written\n"
    "  --video FILE          a video: .mp4 (H.264), .mov (ProRes 4444), .mkv (H.264), or '-' for\n"
    "                        Matroska on standard output; with the input's sound\n"
    "  --codec NAME          h264, hap, hap-alpha, hap-q or prores-4444 (not in .mp4: h264 only)\n"
    "  --quality N, --crf N  h264: CRF 0 (best) to 51, default 18; prores-4444: 1 (best) to 31\n"
    "  --no-audio            no sound in the video\n"
    "  --sheet FILE.png      a contact sheet of labelled frames: just before the first event\n"
    "                        and 0.1, 0.5, 1, 3 and 10 s after it (without events six frames\n"
    "                        spread over the run); times beyond the run are left out\n"
    "  --sheet-times T,T,..  the sheet's frames at these times in seconds instead\n"
    "  -y                    replace outputs that exist (without it they are an error)\n"
    "the plug-in:\n"
    "  --set NAME=VALUE      set a parameter (name or number) before the first frame: a number,\n"
    "                        true or false, an option's element by name, a text or a file name\n"
    "  --event NAME@SECONDS  fire an event at that time; repeatable (--event shake@1.5)\n"
    "  --host 1|2|3          which host to behave like (1); every host sends the time before\n"
    "                        every frame to a plug-in that announces host time:\n"
    "                          1 initialise first, push every default, time to every plug-in,\n"
    "                            power-of-two textures\n"
    "                          2 initialise, info and capabilities first, no defaults pushed,\n"
    "                            exact-size textures\n"
    "                          3 metadata first and initialise last, exact-size textures\n"
    "                        (FFGL 2 plug-ins are run as FFGL 2 hosts run them)\n"
    "  --window              draw into the context's own framebuffer (HostFBO 0)\n"
    "  --gl core|compat      the kind of OpenGL context (core for FFGL 2, compat for 1.5)\n"
    "  --bpm N               the tempo FFGL 2 plug-ins are told (120), the bar in 4/4 from 0 s\n"
    "  -v                    show the parameter changes an FFGL 2 plug-in reports, as it does\n"
    "\n"
    "exit status: 0 done; 1 the plug-in failed a call, or a file could not be read or written;\n"
    "2 a bad command line; 130 interrupted (Ctrl-C), with everything written so far complete\n";


// Reads a whole decimal number from 0 to `highest`; trailing characters refuse it, so "12a" fails.
// `value` is written only on success. A number too large for long comes back from strtol as the
// largest long and so fails the upper bound. `highest` itself must fit an int, because the result
// is narrowed to one.
bool toInt(const std::string& text, int& value, long highest = ffglmedia::mostFrames) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < 0 || number > highest) return false;
    value = static_cast<int>(number);
    return true;
}

// A finite number, not negative.
bool toNumber(const std::string& text, double& value) {
    char* end = nullptr;
    // strtod also reads "inf" and "nan", which the isfinite test turns away. `value` is
    // overwritten even when the answer is false, so callers must not use it then.
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(value) && value >= 0.0;
}

// A time into the run, from 0 to the longest run.
bool toSeconds(const std::string& text, double& value) {
    return toNumber(text, value) && value <= ffglmedia::longestRunSeconds;
}

// Reads "0.5,1,3" into three times and appends them, so a repeated option adds to the list. An
// empty piece, as in "1,,3" or after a trailing comma, is refused because toNumber takes no empty
// text. Times read before a bad piece stay in the list.
bool parseTimes(const std::string& text, std::vector<double>& times) {
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        double seconds = 0.0;
        // At the last piece `comma` is npos; the difference is then still a huge count, which
        // substr cuts off at the end of the text.
        if (!toSeconds(text.substr(start, comma - start), seconds)) return false;
        times.push_back(seconds);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

// "25", "29.97" or "30000/1001", as ffmpeg writes frame rates.
bool toRate(const std::string& text, double& value) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        if (!toNumber(text, value)) return false;
    } else {
        // "30000/1001" is split into 30000 and 1001 and gives about 29.97. Neither half may be
        // negative, and a zero below the line is refused before the division.
        double numerator = 0.0, denominator = 0.0;
        if (!toNumber(text.substr(0, slash), numerator) || !toNumber(text.substr(slash + 1), denominator) ||
            denominator == 0.0)
            return false;
        value = numerator / denominator;
    }
    // Catches what the parts let through: "0/5" gives 0, and a tiny denominator can push the
    // quotient over the limit or to infinity.
    return value > 0.0 && value <= ffglmedia::highestFrameRate;
}

// A --set value that reads as a number must be one a float holds.
bool isFiniteIfNumber(const std::string& text) {
    // "1e39" reads as a number but overflows a float to infinity, so it is refused, and so are
    // "inf" and "nan". "true" or a file name leaves characters unread and passes as text, and so
    // does an empty value.
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    return text.empty() || *end != '\0' || std::isfinite(value);
}

// %g keeps whole limits short in messages: 1000.0 becomes "1000", where std::to_string would add
// six decimals.
std::string bound(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

const std::string longestRun = "at most " + bound(ffglmedia::longestRunSeconds) + " (24 hours)";

// An output given twice would lose one of the two.
bool setOnce(std::string& target, const std::string& value, const std::string& option, std::string& error) {
    // The same value given twice is let through, since nothing is lost by it. `error` must be
    // empty on entry, or the answer is false even after a good assignment.
    if (!target.empty() && target != value) error = option + " " + value + ": " + target + " is given already";
    else target = value;
    return error.empty();
}

// Only the path is lowered, so `extension` has to be given in lower case: "Sheet.PNG" matches
// ".png". The cast keeps bytes above 127 from reaching tolower as negative numbers, which it does
// not allow.
bool hasExtension(const std::string& path, const std::string& extension) {
    if (path.size() < extension.size()) return false;
    for (size_t i = 0; i < extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - extension.size() + i])) != extension[i])
            return false;
    return true;
}

const char* const videoNames = "a video (.mp4, .mov, .mkv, or - for standard output)";

}  // namespace

// Cuts "--fps=25" into "--fps" and "25". The first '=' decides, so "--set=gain=2" leaves "gain=2"
// as the value. A word without a leading dash is left whole, which lets a plug-in path contain
// '='. "--fps=" counts as having an inline value, an empty one.
bool splitInlineValue(std::string& option, std::string& value) {
    const size_t equals = option.find('=');
    if (option.size() < 2 || option[0] != '-' || equals == std::string::npos) return false;
    value = option.substr(equals + 1);
    option.erase(equals);
    return true;
}

// Converts one value and stores it, or fills `error` with what the option wants. The option name
// must have passed takesValue: a name that no branch knows leaves `error` empty and is reported as
// success. Results of the helpers that fill `error` themselves are ignored here, because the
// return value is taken from `error` at the end.
bool parseOption(const std::string& option, const std::string& value, Options& options,
                 std::string& error) {
    // Only receives containerOf's answer while the name is tested; checkCodec looks the container
    // up again.
    ffglmedia::Container container;
    if (option == "--input") options.inputPaths.push_back(value);
    else if (option == "--output") setOnce(options.outputPattern, value, option, error);
    else if (option == "-o") {
        if (hasExtension(value, ".png")) setOnce(options.outputPattern, value, option, error);
        else if (ffglmedia::containerOf(value, container)) setOnce(options.videoPath, value, option, error);
        else error = "-o wants a PNG pattern (frame-###.png) or " + std::string(videoNames) + ", not " + value;
    } else if (option == "--video") {
        if (ffglmedia::containerOf(value, container)) setOnce(options.videoPath, value, option, error);
        else error = "--video wants " + std::string(videoNames) + ", not " + value;
    } else if (option == "--codec") {
        // Only names that findCodec knows are stored, which lets checkCodec dereference its answer
        // without a test.
        if (ffglmedia::findCodec(value) != nullptr) options.codec = value;
        else error = "--codec wants one of " + ffglmedia::codecNames();
    } else if (option == "--quality" || option == "--crf") {
        // The range depends on the codec, which may be named later on the command line, so
        // checkCodec tests it at the end.
        if (!toInt(value, options.quality)) error = option + " wants a whole number";
    } else if (option == "--sheet") {
        if (hasExtension(value, ".png")) setOnce(options.sheetPath, value, option, error);
        else error = "--sheet wants a .png file, not " + value;
    } else if (option == "--sheet-times") {
        if (!parseTimes(value, options.sheetTimes))
            error = "--sheet-times wants seconds separated by commas, each " + longestRun;
    } else if (option == "--frames") {
        // toInt lets 0 through, but a count of 0 stands for "not given" in checkCombination, so it
        // is refused here. The same goes for a duration of 0 below.
        if (!toInt(value, options.frames) || options.frames < 1)
            error = "--frames wants a count from 1 to " + std::to_string(ffglmedia::mostFrames) +
                    " (24 hours at " + bound(ffglmedia::highestFrameRate) + " frames a second)";
    } else if (option == "--duration") {
        if (!toSeconds(value, options.durationSeconds) || options.durationSeconds == 0.0)
            error = "--duration wants a positive number of seconds, " + longestRun;
    } else if (option == "--size") {
        // parseSize limits each side by itself; frameFits then judges the two together and writes
        // its own message.
        if (!parseSize(value, options.width, options.height))
            error = "--size wants WIDTHxHEIGHT, each from 1 to " + std::to_string(largestSize);
        else ffglmedia::frameFits(options.width, options.height, "--size", error);
    } else if (option == "--fps") {
        if (!toRate(value, options.framesPerSecond))
            error = "--fps wants a positive frame rate of at most " + bound(ffglmedia::highestFrameRate) +
                    " (25, 29.97, 30000/1001)";
    } else if (option == "--host") {
        // The number only has to be a small count for toInt; whether such a host exists is left to
        // the hostProfile lookup.
        if (!toInt(value, options.hostProfile) || hostProfile(options.hostProfile) == nullptr)
            error = "--host wants 1, 2 or 3";
    } else if (option == "--gl") {
        if (parseGLProfile(value)) options.glProfile = value;
        else error = "--gl wants core or compat";
    } else if (option == "--bpm") {
        if (!toNumber(value, options.beatsPerMinute) || options.beatsPerMinute <= 0.0 || options.beatsPerMinute > 1000.0)
            error = "--bpm wants a tempo above 0 and up to 1000";
    } else if (option == "--thumbnail") {
        if (hasExtension(value, ".png")) options.thumbnailPath = value;
        else error = "--thumbnail wants a .png file, not " + value;
    } else if (option == "--set") {
        // The first '=' ends the name, so a text value may contain more of them: "title=a=b" sets
        // "title" to "a=b". An empty name is refused, an empty value is not.
        const size_t equals = value.find('=');
        if (equals == std::string::npos || equals == 0) error = "--set wants NAME=VALUE";
        else if (!isFiniteIfNumber(value.substr(equals + 1)))
            error = "--set " + value.substr(0, equals) + " wants a finite number, not " + value.substr(equals + 1);
        else options.settings.push_back({value.substr(0, equals), value.substr(equals + 1)});
    } else if (option == "--event") {
        const size_t at = value.rfind('@');
        EventFiring event;
        if (at == std::string::npos || at == 0 || !toSeconds(value.substr(at + 1), event.seconds))
            error = "--event wants NAME@SECONDS, the seconds " + longestRun;
        event.name = value.substr(0, at);
        options.events.push_back(event);
    }
    return error.empty();
}

namespace {

// Says whether the option needs a value, which parseCommandLine must know before it takes the next
// argument. A new option with a value needs an entry here as well as a branch in parseOption.
bool takesValue(const std::string& command, const std::string& option) {
    if (option == "--gl") return true;
    if (command == "info") return option == "--thumbnail";
    for (const char* known : {"--input", "--output", "-o", "--video", "--codec", "--quality", "--crf",
                              "--sheet", "--sheet-times", "--frames", "--duration", "--size", "--fps",
                              "--host", "--set", "--event", "--bpm"})
        if (option == known) return true;
    return false;
}

bool isFlag(const std::string& command, const std::string& option) {
    if (command == "info") return option == "--json";
    return option == "--window" || option == "--realtime" || option == "--no-input" ||
           option == "--no-audio" || option == "-y" || option == "-v";
}

// Expects a name that isFlag has accepted. The last branch stands for --no-input, so a flag added
// to isFlag but not here would switch the input off.
void setFlag(const std::string& option, Options& options) {
    if (option == "--window") options.windowFramebuffer = true;
    else if (option == "--realtime") options.realtime = true;
    else if (option == "--no-audio") options.noAudio = true;
    else if (option == "-y") options.overwrite = true;
    else if (option == "--json") options.json = true;
    else if (option == "-v") options.verbose = true;
    else options.noInput = true;
}

// The codec the video gets and whether the container and the quality fit it.
bool checkCodec(const Options& options, std::string& error) {
    // Overwritten by containerOf when there is a video path; without one the function returns
    // before the value is used.
    ffglmedia::Container container = ffglmedia::Container::Mp4;
    if (options.videoPath.empty() || !ffglmedia::containerOf(options.videoPath, container)) {
        // A quality of 0 is a real setting, so "given" is tested as not negative.
        if (!options.codec.empty() || options.quality >= 0) error = "--codec and --quality want a --video";
        return error.empty();
    }
    // Without --codec the container decides. A named codec is certain to be found, because
    // parseOption stored it only after looking it up.
    const ffglmedia::VideoCodec& codec =
        options.codec.empty() ? ffglmedia::defaultCodec(container) : *ffglmedia::findCodec(options.codec);
    // The order matters: the container is judged first, then whether the codec has a quality at
    // all, marked by a highest value of 0, and only then the range. With h264, whose range is 0 to
    // 51, a quality of 52 gets the last message.
    if (!ffglmedia::containerTakes(container, codec))
        error = std::string("the ") + ffglmedia::containerName(container) + " container does not take " +
                codec.name + ": use .mov or .mkv";
    else if (options.quality >= 0 && codec.qualityHighest == 0)
        error = std::string(codec.name) + " has no quality setting";
    else if (options.quality >= 0 && (options.quality < codec.qualityLowest || options.quality > codec.qualityHighest))
        error = std::string("the quality of ") + codec.name + " goes from " + std::to_string(codec.qualityLowest) +
                " (best) to " + std::to_string(codec.qualityHighest);
    return error.empty();
}

// Runs after the last argument, since options may come in any order and a clash shows only when
// all are known. The first rule broken gives the message; the later ones are then not tried.
bool checkCombination(const Options& options, std::string& error) {
    if (!checkCodec(options, error)) return false;
    if (options.pluginPath.empty())
        error = "which plug-in? give its .so file after " + options.command;
    else if (options.frames > 0 && options.durationSeconds > 0.0)
        error = "give --frames or --duration, not both";
    else if (options.noInput && !options.inputPaths.empty())
        error = "give --input or --no-input, not both";
    else if (options.noInput && options.width == 0)
        error = "--no-input wants a --size: without an input nothing tells it";
    else if (!options.sheetTimes.empty() && options.sheetPath.empty())
        error = "--sheet-times wants a --sheet to show them";
    else if (options.outputPattern == "-")
        error = "PNG files cannot go to standard output: give a video there (--video -)";
    else if (options.windowFramebuffer && !options.chain.empty())
        error = "--window hands framebuffer 0 to one plug-in: a chain draws through framebuffer objects";
    else if (options.videoPath == "-" && isatty(STDOUT_FILENO))
        error = "the video is not written to a terminal: pipe standard output on (| ffplay -) or into a file";
    else
        checkOutputNames(options, error);
    return error.empty();
}

// An option of another command, for a clearer line than "unknown option".
bool belongsElsewhere(const std::string& command, const std::string& option) {
    // "info" with --fps is thus answered with "--fps is an option of render". --gl belongs to both
    // commands and is accepted before this is asked.
    const std::string other = command == "render" ? "info" : "render";
    return takesValue(other, option) || isFlag(other, option);
}

}  // namespace

// Reads "1280x720" as 1280 and 720. The split is at the first lower-case 'x', so "1x2x3" fails on
// the "2x3" that remains. toInt accepts 0, hence the tests at the end. When only the height is
// bad, `width` has already been written.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    return x != std::string::npos && toInt(text.substr(0, x), width, largestSize) &&
           toInt(text.substr(x + 1), height, largestSize) && width > 0 && height > 0;
}

// Only checks the word; parseOption stores the text as it was given.
bool parseGLProfile(const std::string& text) {
    return text == "core" || text == "compat";
}

const char* helpText(const std::string& command) {
    if (command == "info") return infoHelp;
    if (command == "render") return renderHelp;
    return usageText;
}

// Answers true with `options` filled, or false with `error` set at the first argument that is
// wrong. A request for help or the version also answers true, with `command` changed to "help" or
// "version" and no check of the combination, so the caller has to look at `command` before using
// anything else.
bool parseCommandLine(int argc, char** argv, Options& options, std::string& error) {
    // The guard keeps a call without arguments from reading past the program's name; the empty
    // word then falls through to the argc test.
    const std::string first = argc >= 2 ? argv[1] : "";
    if (first == "--help" || first == "-h" || first == "--version") {
        options.command = first == "--version" ? "version" : "help";
        return true;
    }
    if (argc < 2) {
        error = "a command and a plug-in are needed";
        return false;
    }
    options.command = first;
    // Only info and render are read here; any other word, check and play included, gets the
    // unknown-command error.
    if (options.command != "info" && options.command != "render") {
        error = "unknown command " + options.command;
        return false;
    }
    for (int i = 2; i < argc; ++i) {
        std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            // The command is saved before "help" replaces it, so that its own help text can be
            // chosen. Arguments after this one are not looked at, but an error in an earlier one
            // has already ended the loop.
            options.helpCommand = options.command;
            options.command = "help";
            return true;
        }
        std::string value;
        // Splitting comes before the sorting below, so that the tables are asked for "--fps" and
        // not for "--fps=25".
        const bool inlineValue = splitInlineValue(option, value);
        // A lone "-" counts as a path here. As the value of an option, as in "--video -", it never
        // gets this far, because the option takes it along. The test for empty text comes first.
        if (option.empty() || option == "-" || option[0] != '-') {
            // The first path is the plug-in itself; render adds each later one to the chain with
            // no settings or events yet.
            if (options.pluginPath.empty()) options.pluginPath = option;
            else if (options.command == "render") options.chain.push_back({option, {}, {}});
            else error = "one plug-in at a time: " + option + " is a second";
        } else if (isFlag(options.command, option)) {
            if (inlineValue) error = option + " takes no value";
            else setFlag(option, options);
        } else if (!takesValue(options.command, option)) {
            error = belongsElsewhere(options.command, option)
                        ? option + " is an option of " + (options.command == "render" ? "info" : "render")
                        : "unknown option " + option;
        } else if (!inlineValue && i + 1 >= argc) {
            // Tested before either parseOption call, both of which step on to the next argument
            // without looking at argc.
            error = option + " wants a value";
        } else if (!options.chain.empty() && (option == "--set" || option == "--event")) {
            // The plug-in named last before them takes them.
            Options link;
            // The value is parsed into a scratch Options, so the same checks apply, and only its
            // settings and events are moved on. Before a second plug-in is named, the branch below
            // gives them to the first one. argv is advanced only when the value was not written
            // after '='.
            parseOption(option, inlineValue ? value : argv[++i], link, error);
            ChainLink& last = options.chain.back();
            last.settings.insert(last.settings.end(), link.settings.begin(), link.settings.end());
            last.events.insert(last.events.end(), link.events.begin(), link.events.end());
        } else {
            // The next argument is taken as the value even if it starts with a dash; "--output
            // --help" names an output and shows no help.
            parseOption(option, inlineValue ? value : argv[++i], options, error);
        }
        // Stops at once, so the message is about the first wrong argument and no later call starts
        // with `error` already filled.
        if (!error.empty()) return false;
    }
    return checkCombination(options, error);
}

}  // namespace ffglhost
