#pragma once
// The command line of ffgl-host play: the chain of plug-ins, each followed by its own --set
// and --event, the inputs and the host as render takes them, the window and the controls.
#include <string>
#include <vector>

#include "CommandLine.h"

namespace ffglhost {

struct PlayOptions {
    bool help = false;
    bool helpKeys = false;    // print the keys of the chain and end
    Options shared;           // --input, --no-input, --size, --host, --no-audio, -y as render reads them
    std::vector<ChainLink> chain;  // the first draws on the input, each next on what the one before drew
    bool fullscreen = false;
    int display = 0;          // which display the window opens on (0: the first)
    int oscPort = 0;          // 0: no OSC
    std::string midiMapPath;  // empty: no MIDI
    std::string recordPath;   // empty: no recording
    bool overlay = false;     // the overlay shown from the start
    double seconds = 0.0;     // 0: until Esc, the window closed or Ctrl-C
};

// Fills `options` from the arguments after "play"; false with `error` set for a command line
// that cannot run.
bool parsePlayCommandLine(int argc, char** argv, PlayOptions& options, std::string& error);
extern const char* const playHelp;

}  // namespace ffglhost
