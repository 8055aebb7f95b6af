/*
 * Turns the command line of play into a PlayOptions. parsePlayCommandLine walks the words in order
 * and sorts each into a plug-in, a flag or an option with a value, which setFlag and parseValue
 * then store. `error` is the state they share: while it is empty all is well, and the first text
 * put there ends the walk. Options that play does not handle itself go to parseOption, and rules
 * that span several options are checked at the end.
 */
#include "play/PlayOptions.h"

#include <cstdlib>

#include "media/VideoFormat.h"

namespace ffglhost {

// Kept in step by hand with takesValue, isFlag and parseValue, and its exit statuses with what
// runPlay returns.
const char* const playHelp =
    "usage: ffgl-host play PLUGIN.so [--set NAME=VALUE] [--event NAME@SECONDS]\n"
    "                      [PLUGIN.so [--set ...] [--event ...]]... [options]\n"
    "\n"
    "Runs the plug-ins live in a window, paced by the display's refresh, on the wall clock.\n"
    "Several plug-ins make a chain: each draws on what the one before drew. --set and --event\n"
    "belong to the plug-in named last before them.\n"
    "inputs (the built-in moving test pattern when none is given):\n"
    "  --input FILE          a still picture, a video (played in a loop, with its sound), a\n"
    "                        camera (/dev/video0), or '-' for a video stream on standard input\n"
    "  --no-input            no input texture at all (needs --size)\n"
    "  --no-audio            the video's sound is not played (nor recorded)\n"
    "the window:\n"
    "  --size WxH            the window's size at the start (the input's size; 1280x720 for\n"
    "                        the pattern); a resize is passed on to the plug-ins\n"
    "  --fullscreen          full screen on the display\n"
    "  --display N           the display to open on (0: the first), for a projector\n"
    "  --overlay             show the overlay from the start (the key o toggles it)\n"
    "  --seconds S           end after S seconds (else Esc, closing the window or Ctrl-C)\n"
    "control:\n"
    "  --help-keys           list the keys of the chain and end\n"
    "  --osc-port N          take OSC messages over UDP on port N: /PLUGIN/PARAMETER VALUE\n"
    "  --midi-map FILE       take MIDI from an ALSA sequencer port, mapped by FILE\n"
    "recording:\n"
    "  --record FILE         what the plug-ins draw, as a video (.mp4, .mov, .mkv), with the\n"
    "                        input's sound; -y replaces a file that exists\n"
    "  --host 1|2|3          which host to behave like, as for render\n"
    "  --gl core|compat      the window's kind of OpenGL context (core for FFGL 2, compat for 1.5)\n"
    "\n"
    "exit status: 0 ended by Esc, the window, Ctrl-C or --seconds; 1 a plug-in failed a call, or\n"
    "a file, the display or a control could not be opened; 2 a bad command line\n";

namespace {

// A word without a leading dash counts as a plug-in; whether the file exists is not looked at
// here.
bool isPluginPath(const std::string& argument) {
    return !argument.empty() && argument != "-" && argument[0] != '-';
}

// An option must be listed here to reach parseValue at all; one missing from the list is reported
// as unknown.
bool takesValue(const std::string& option) {
    for (const char* known : {"--input", "--size", "--host", "--gl", "--set", "--event", "--display",
                              "--osc-port", "--midi-map", "--record", "--seconds"})
        if (option == known) return true;
    return false;
}

// Accepts a whole number from `lowest` to `highest` and leaves `value` alone otherwise. Text after
// the number, as in "12a", is refused. A number too large for long is clamped by strtol to its
// limit, which is still above the ranges used here, so it is refused as well.
bool toCount(const std::string& text, int lowest, int highest, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < lowest || number > highest) return false;
    value = static_cast<int>(number);
    return true;
}

// Stores one option's value; false with `error` set if it is refused. `error` must be empty on
// entry, because the result is read from it.
bool parseValue(const std::string& option, const std::string& value, PlayOptions& options,
                std::string& error) {
    if (option == "--display") {
        // Only the form is checked here; whether the machine has such a display shows when the
        // window opens.
        if (!toCount(value, 0, 63, options.display)) error = "--display wants a display number from 0";
    } else if (option == "--osc-port") {
        if (!toCount(value, 1, 65535, options.oscPort)) error = "--osc-port wants a UDP port from 1 to 65535";
    } else if (option == "--midi-map") {
        options.midiMapPath = value;
    } else if (option == "--record") {
        ffglmedia::Container container;
        // The container serves only as a test of the file name; what is kept is the path.
        if (value == "-" || !ffglmedia::containerOf(value, container))
            error = "--record wants a video file (.mp4, .mov or .mkv), not " + value;
        else options.recordPath = value;
    } else if (option == "--seconds") {
        char* end = nullptr;
        options.seconds = std::strtod(value.c_str(), &end);
        // Written as a negated range so that "nan", for which both comparisons are false, is
        // refused; the upper bound refuses "inf".
        if (value.empty() || *end != '\0' || !(options.seconds > 0.0 && options.seconds < 1e7))
            error = "--seconds wants a positive number of seconds";
    } else if (option == "--set" || option == "--event") {
        if (options.chain.empty()) {
            error = option + " belongs to a plug-in: name the plug-in before it";
            return false;
        }
        // Parsed into an empty Options of its own, then appended to the plug-in named last: in
        // "a.so --set x=1 b.so --set y=2", x goes to a.so and y to b.so. Repeated options add up
        // in the order given.
        Options one;
        if (!parseOption(option, value, one, error)) return false;
        ChainLink& link = options.chain.back();
        link.settings.insert(link.settings.end(), one.settings.begin(), one.settings.end());
        link.events.insert(link.events.end(), one.events.begin(), one.events.end());
    } else {
        // The result is not needed here, as the return below goes by `error`.
        parseOption(option, value, options.shared, error);
    }
    return error.empty();
}

bool isFlag(const std::string& option) {
    for (const char* known : {"--fullscreen", "--overlay", "--help-keys", "--no-audio", "--no-input", "-y"})
        if (option == known) return true;
    return false;
}

// The last branch stands for -y, so a flag added to isFlag needs a branch of its own here or it
// would turn overwriting on.
void setFlag(const std::string& option, PlayOptions& options) {
    if (option == "--fullscreen") options.fullscreen = true;
    else if (option == "--overlay") options.overlay = true;
    else if (option == "--help-keys") options.helpKeys = true;
    else if (option == "--no-audio") options.shared.noAudio = true;
    else if (option == "--no-input") options.shared.noInput = true;
    else options.shared.overwrite = true;
}

// Can only run once all words are read, since the options may come in any order. The first rule
// broken is the one reported.
bool checkCombination(const PlayOptions& options, std::string& error) {
    if (options.chain.empty()) error = "which plug-in? give its .so file after play";
    else if (options.shared.noInput && !options.shared.inputPaths.empty())
        error = "give --input or --no-input, not both";
    else if (options.shared.noInput && options.shared.width == 0)
        error = "--no-input wants a --size: without an input nothing tells it";
    return error.empty();
}

}  // namespace

bool parsePlayCommandLine(int argc, char** argv, PlayOptions& options, std::string& error) {
    options.shared.command = "play";
    // Starts at 2, past the program's name and the word play.
    for (int i = 2; i < argc; ++i) {
        std::string option = argv[i];
        // Help ends the parsing at once with success, so a missing plug-in does not matter; a
        // mistake in an earlier word is still reported first.
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        std::string value;
        // May shorten `option` to its name, so the tests below see the name without the value.
        const bool inlineValue = splitInlineValue(option, value);
        if (isPluginPath(option)) {
            options.chain.push_back({option, {}, {}});
        } else if (isFlag(option)) {
            if (inlineValue) error = option + " takes no value";
            else setFlag(option, options);
        } else if (!takesValue(option)) {
            error = "unknown option " + option;
        } else if (!inlineValue && i + 1 >= argc) {
            error = option + " wants a value";
        } else {
            // Without an inline value the next word is consumed whatever it looks like, which is
            // how "--input -" works and why "--input --help" does not show the help.
            parseValue(option, inlineValue ? value : argv[++i], options, error);
        }
        if (!error.empty()) return false;
    }
    return checkCombination(options, error);
}

}  // namespace ffglhost
