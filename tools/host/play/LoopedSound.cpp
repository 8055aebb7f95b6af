/*
 * Plays a file's sound by letting SDL's audio thread pull decoded samples from ffmpeg's pipe.
 * start launches the decoder before it opens the device, since the callback reads from it; a
 * failed start leaves what it began to the destructor.
 */
#include "play/LoopedSound.h"

#include <SDL.h>

#include <cstring>

#include "media/FfmpegCommand.h"

namespace ffglhost {

namespace {

constexpr int sampleRate = 48000;
constexpr int channels = 2;

void onAudio(void* user, Uint8* stream, int size) { static_cast<LoopedSound*>(user)->fill(stream, size); }

}  // namespace

LoopedSound::~LoopedSound() {
    // The device goes first: once it is closed no callback runs, so fill cannot be reading the
    // decoder while it stops.
    if (device != 0) SDL_CloseAudioDevice(device);
    decoder.stop();
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool LoopedSound::start(const std::string& path) {
    if (!decoder.start({"ffmpeg", "-v", "error", "-nostdin", "-stream_loop", "-1", "-i", ffglmedia::ffmpegFileUrl(path),
                        "-map", "0:a:0", "-f", "s16le", "-ac", std::to_string(channels), "-ar",
                        std::to_string(sampleRate), "pipe:1"},
                       ffglmedia::ChildProcess::Pipe::FromOutput, lastError))
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        lastError = std::string("cannot play the sound of ") + path + ": " + SDL_GetError();
        return false;
    }
    audioStarted = true;
    SDL_AudioSpec wanted = {};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = channels;
    wanted.samples = 1024;
    wanted.callback = onAudio;
    wanted.userdata = this;
    // The last 0 allows no change of format, so SDL converts where the hardware differs and fill
    // gets the layout ffmpeg writes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        lastError = std::string("cannot play the sound of ") + path + ": " + SDL_GetError();
        return false;
    }
    // A device opens paused; the callbacks begin here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void LoopedSound::fill(unsigned char* bytes, int size) {
    const size_t got = decoder.read(bytes, static_cast<size_t>(size));
    if (got < static_cast<size_t>(size)) std::memset(bytes + got, 0, static_cast<size_t>(size) - got);
}

}  // namespace ffglhost
