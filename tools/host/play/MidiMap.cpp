/*
 * Reads a text of note and controller mappings into entries, then turns incoming MIDI into control
 * messages by searching them. parse checks each line against the chain's targets and against the
 * entries before it, so translate needs no checks of its own. A bad line empties the whole map, so
 * a failed parse leaves no half of it in force.
 */
#include "play/MidiMap.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace ffglhost {

namespace {

// strtol stops at the first character that is no digit, so "60x" fails on *end, while an empty
// text needs its own test. A number too large for long comes back as the type's limit and falls to
// the range check. value is written on success alone.
bool toNumber(const std::string& text, int lowest, int highest, int& value) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < lowest || number > highest) return false;
    value = static_cast<int>(number);
    return true;
}

// "60" or "10:60" into channel (0: any) and number; the reason otherwise.
bool readSource(const std::string& word, const char* what, int& channel, int& number, std::string& reason) {
    const size_t colon = word.find(':');
    channel = 0;
    // "10:60" gives channel 10 and number 60. "0:60" is refused, so that channel 0 can only mean
    // that none was given.
    if (colon != std::string::npos && !toNumber(word.substr(0, colon), 1, 16, channel)) {
        reason = "the channel before ':' wants 1 to 16, not " + word.substr(0, colon);
        return false;
    }
    const std::string digits = colon == std::string::npos ? word : word.substr(colon + 1);
    if (!toNumber(digits, 0, 127, number)) {
        reason = std::string("the ") + what + " number wants 0 to 127, not " + digits;
        return false;
    }
    return true;
}

}  // namespace

bool MidiMap::load(const std::string& path, const ControlTargets& targets, std::string& error) {
    std::ifstream file(path);
    // A file that cannot be opened leaves the earlier entries in place, since it is parse that
    // clears them.
    if (!file) {
        error = "cannot read the MIDI map " + path + ": " + std::strerror(errno);
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return parse(text.str(), path, targets, error);
}

bool MidiMap::parse(const std::string& text, const std::string& name, const ControlTargets& targets,
                    std::string& error) {
    entries.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const auto fail = [&](const std::string& reason) {
            error = name + ":" + std::to_string(number) + ": " + reason;
            entries.clear();
            return false;
        };
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string kindWord, sourceWord, targetWord, extra;
        // Blank lines and those with just a comment are skipped but still counted, so that errors
        // name the right line.
        if (!(words >> kindWord)) continue;
        if (kindWord != "note" && kindWord != "cc")
            return fail("a line is 'note NUMBER TARGET' or 'cc NUMBER TARGET', not '" + kindWord + " ...'");
        if (!(words >> sourceWord >> targetWord)) return fail(kindWord + " wants a number and a parameter");
        if (words >> extra) return fail("one mapping a line: '" + extra + "' is one word too many");
        Entry entry{kindWord == "note" ? MidiKind::Note : MidiKind::Controller, 0, 0, -1, number};
        std::string reason;
        if (!readSource(sourceWord, entry.kind == MidiKind::Note ? "note" : "controller", entry.channel,
                        entry.number, reason))
            return fail(reason);
        entry.target = targets.resolve(targetWord);
        if (entry.target < 0) return fail("no parameter " + targetWord + " (the chain's: " + targets.addresses() + ")");
        // The entry keeps just this index, so its messages make sense only for the targets given
        // here.
        const ControlTarget& target = targets.all()[entry.target];
        if (entry.kind == MidiKind::Note && !target.isEvent())
            return fail("a note fires an event, and " + target.address + " is none: map a controller to it");
        if (entry.kind == MidiKind::Controller && (target.isEvent() || target.parameter.type == FF_TYPE_TEXT))
            return fail("a controller sets a value, and " + target.address + " takes none: map a note to it");
        // Channel 0 overlaps every channel: "note 60" clashes with "note 10:60", while "note 9:60"
        // and "note 10:60" may stand together. Hence at most one entry fits an event, and
        // translate can return the first it finds.
        for (const Entry& earlier : entries)
            if (earlier.kind == entry.kind && earlier.number == entry.number &&
                (earlier.channel == 0 || entry.channel == 0 || earlier.channel == entry.channel))
                return fail(sourceWord + " is mapped on line " + std::to_string(earlier.line) + " already");
        entries.push_back(entry);
    }
    return true;
}

std::optional<ControlMessage> MidiMap::translate(MidiKind kind, int channel, int number, int value) const {
    // A note-on with velocity 0 is MIDI's other way to say note-off, and must not fire the event
    // again.
    if (kind == MidiKind::Note && value <= 0) return std::nullopt;
    for (const Entry& entry : entries) {
        if (entry.kind != kind || entry.number != number || (entry.channel != 0 && entry.channel != channel))
            continue;
        ControlMessage message;
        message.target = entry.target;
        // An event gets 1 whatever the velocity; a controller at 64 gives 64 / 127, about 0.504.
        message.value = kind == MidiKind::Note ? 1.0f : static_cast<float>(value) / 127.0f;
        message.origin = (kind == MidiKind::Note ? "MIDI note " : "MIDI cc ") + std::to_string(number) +
                         (kind == MidiKind::Note ? std::string() : " " + std::to_string(value));
        return message;
    }
    return std::nullopt;
}

}  // namespace ffglhost
