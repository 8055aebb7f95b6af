// The bell sound of a shake: a WAV file played in a loop until it is stopped.
//
// The sound is one of the plug-in's own resources, "jingle-bells.wav" in the folder "Frostmirth"
// beside the loaded module that contains this code: for <folder>/Frostmirth.so it is
// <folder>/Frostmirth/jingle-bells.wav. Without that file, when it is not a WAV sound, or when no
// audio output can be opened, the bells stay silent: play and stop do nothing and nothing is
// reported. The file is read and decoded at the first play, on the plug-in's sound thread (see
// AudioWorker), never on the caller's; a stop before it is ready leaves it silent. Playback goes
// through SDL's audio, which is started on the first play and handed back when the bells are
// destroyed, so a host that uses SDL itself is left as it was; both happen on the sound thread
// too.
#pragma once

#include <memory>
#include <string>

class LoopedSound;

class JingleBells {
public:
    // The sound of defaultResourcePath(). Reads nothing and opens no audio output.
    JingleBells();
    // The sound of the WAV file at `resourcePath`.
    explicit JingleBells(const std::string& resourcePath);
    // Stops the sound and releases it.
    ~JingleBells();
    JingleBells(const JingleBells&) = delete;
    JingleBells& operator=(const JingleBells&) = delete;

    // Starts the loop from its beginning; the first play has the file read. While it is
    // playing, a further play keeps it going rather than starting over, so that repeated shakes
    // do not stutter. Returns at once.
    void play();
    // Ends the sound within 10 ms (a short fade). Returns at once.
    void stop();

    // <folder of the module containing this code>/Frostmirth/jingle-bells.wav, or empty when
    // the module cannot be found.
    static std::string defaultResourcePath();

private:
    std::unique_ptr<LoopedSound> sound;  // none when there is nothing to play
};
