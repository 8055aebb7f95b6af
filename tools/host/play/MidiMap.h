#pragma once
// The MIDI mapping of play, a few lines of text:
//
//   # a comment, to the end of the line
//   note 60 shake               the note 60 on any channel fires the event shake
//   note 10:36 /frostmirth/shake  the note 36 on channel 10 only
//   cc 1 /tint/amount           controller 1 sets the parameter: 0 to 127 as 0 to 1
//
// A target is a parameter's OSC address or its name (the first plug-in of the chain that has
// it). Notes go to events, controllers to parameters that are neither events nor texts.
#include <optional>
#include <string>
#include <vector>

#include "play/ControlQueue.h"
#include "play/ControlTargets.h"

namespace ffglhost {

enum class MidiKind { Note, Controller };

class MidiMap {
public:
    // Reads the mapping; false with `error` as "FILE:LINE: what is wrong" for the first bad line,
    // or "cannot read FILE: reason".
    bool load(const std::string& path, const ControlTargets& targets, std::string& error);
    // The same from the text itself, `name` standing for the file in the errors.
    bool parse(const std::string& text, const std::string& name, const ControlTargets& targets,
               std::string& error);

    // What a note-on (velocity above 0) or a controller change does, by channel (1 to 16),
    // number and value (0 to 127); nothing where the mapping has no line for it.
    std::optional<ControlMessage> translate(MidiKind kind, int channel, int number, int value) const;
    size_t size() const { return entries.size(); }

private:
    struct Entry {
        MidiKind kind;
        int channel;  // 0: any
        int number;
        int target;
        int line;
    };
    std::vector<Entry> entries;
};

}  // namespace ffglhost
