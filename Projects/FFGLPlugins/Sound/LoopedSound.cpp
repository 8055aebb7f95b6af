/*
 * Joins one playback state to one output, which is opened and closed by jobs on the worker's
 * thread. The jobs share ownership of what they use, so they can outlive this object.
 */
#include "LoopedSound.h"

#include "AudioOutput.h"
#include "AudioWorker.h"
#include "LoopPlayback.h"

LoopedSound::LoopedSound(std::string path) : path(std::move(path)), playback(std::make_shared<LoopPlayback>()) {}

LoopedSound::~LoopedSound() {
    playback->stop();
    // Jobs run in order, so this close comes after the opening even if that is still waiting.
    if (output) AudioWorker::run([output = std::move(output)] { output->close(); });
}

bool LoopedSound::play() {
    if (output && output->state() == AudioOutput::State::Unavailable) return false;
    playback->start();
    if (output) return true;
    auto opening = std::make_shared<AudioOutput>(playback);
    const auto decoding = playback;
    if (!AudioWorker::run([opening, decoding, path = path] {
            DecodedSound decoded;
            if (DecodedSound::decode(path, decoded)) decoding->setSound(std::move(decoded));
            opening->open();
        }))
        return false;
    output = std::move(opening);
    return true;
}

void LoopedSound::stop() { playback->stop(); }
