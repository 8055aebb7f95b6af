/*
 * Splits a sound between the caller, who only flips the playback's state, and the worker, which
 * decodes, opens and closes. The playback is shared with the output, and jobs hold their own
 * pointers, so none of them refers back to this object.
 */
#include "LoopedSound.h"

#include "AudioOutput.h"
#include "AudioWorker.h"
#include "LoopPlayback.h"

std::unique_ptr<LoopedSound> LoopedSound::load(const std::string& path) {
    std::unique_ptr<LoopedSound> sound(new LoopedSound());
    // Not decoded once the sound is gone before the worker comes to it.
    const std::weak_ptr<LoopPlayback> wanted = sound->playback;
    if (!AudioWorker::run([wanted, path] {
            DecodedSound decoded;
            if (wanted.expired() || !DecodedSound::decode(path, decoded)) return;
            // Locked only now, so a sound destroyed during decoding is not kept alive by it.
            if (const auto playback = wanted.lock()) playback->setSound(std::move(decoded));
        }))
        return nullptr;
    return sound;
}

LoopedSound::LoopedSound() : playback(std::make_shared<LoopPlayback>()) {}

LoopedSound::~LoopedSound() {
    playback->stop();
    if (output) AudioWorker::run([output = std::move(output)] { output->close(); });
}

bool LoopedSound::play() {
    if (output && output->state() == AudioOutput::State::Unavailable) return false;
    playback->start();
    if (output) return true;
    auto opening = std::make_shared<AudioOutput>(playback);
    if (!AudioWorker::run([opening] { opening->open(); })) return false;
    // Kept only once the worker has accepted the opening.
    output = std::move(opening);
    return true;
}

void LoopedSound::stop() { playback->stop(); }
