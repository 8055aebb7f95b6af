#pragma once
// What an OSC message means to play: "/PLUGIN/PARAMETER VALUE" sets a parameter (a number
// from 0 to 1, or true / false; a text for a text parameter); an event fires on a value of 1,
// on true, or on a message without arguments, and a value of 0 (a button let go) does nothing.
#include <string>
#include <vector>

#include "play/ControlQueue.h"
#include "play/ControlTargets.h"

namespace ffglhost {

// One argument as liblo hands it over: its type tag and its value as a number or a text.
struct OscArgument {
    char type = 0;
    double number = 0.0;
    std::string text;
};

enum class OscMeaning { Control, Nothing, Unknown, Malformed };

// Control: `message` filled; Nothing: a release, ignored; Unknown or Malformed: `problem`
// says why, as one line.
OscMeaning readOscMessage(const ControlTargets& targets, const std::string& path,
                          const std::vector<OscArgument>& arguments, ControlMessage& message,
                          std::string& problem);

}  // namespace ffglhost
