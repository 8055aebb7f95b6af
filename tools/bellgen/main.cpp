// frostmirth_bellgen <output.wav>
//
// Writes the bell sound of a shake: the opening line of the traditional "Jingle Bells" in hand
// bells over a low bell bass, soft celesta chords and sleigh bells, in a small room. 44.1 kHz,
// 16-bit stereo, six seconds, made to repeat seamlessly: everything that rings past the end of
// the loop is heard at its start. The same on every run.
#include "Bell.h"
#include "LoopMix.h"
#include "Reverb.h"
#include "SleighBells.h"
#include "WavFile.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kBeat = 60.0 / 160.0;  // seconds, at 160 beats a minute
constexpr int kBeats = 16;              // four bars of four

struct Note {
    double beat;
    int pitch;  // MIDI note number
    double loudness;
};

double hertz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }

std::size_t frameAt(double beat) { return static_cast<std::size_t>(std::lround(beat * kBeat * kSampleRate)); }

constexpr int C4 = 60, D5 = 74, E5 = 76, G5 = 79, C5 = 72;

// "Jingle bells, jingle bells, jingle all the way".
const Note kTune[] = {{0, E5, 0.9},  {1, E5, 0.8},  {2, E5, 1.0},    {4, E5, 0.9},   {5, E5, 0.8},
                      {6, E5, 1.0},  {8, E5, 0.9},  {9, G5, 0.9},    {10, C5, 0.95}, {11.5, D5, 0.7},
                      {12, E5, 1.0}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.wav>\n", argv[0]);
        return 2;
    }
    LoopMix mix(frameAt(kBeats));

    for (const Note& n : kTune) strikeBell(mix, handBell(), hertz(n.pitch), frameAt(n.beat), 0.32 * n.loudness, Pan(0.56f), kSampleRate);

    // Bass on the first and third beats, C and its fifth below; a G under "all the way".
    for (int beat = 0; beat < kBeats; beat += 2) {
        const bool onFifth = beat % 4 == 2;
        const int pitch = beat == 10 ? C4 - 17 : (onFifth ? C4 - 17 : C4 - 24);
        strikeBell(mix, lowBell(), hertz(pitch), frameAt(beat), 0.12, Pan(0.5f), kSampleRate);
    }
    // Soft chords on the off beats.
    for (int beat = 1; beat < kBeats; beat += 2) {
        const bool dominant = beat == 11;
        const int chord[3] = {dominant ? C4 - 1 : C4, dominant ? C4 + 2 : C4 + 4, dominant ? C4 + 5 : C4 + 7};
        for (int i = 0; i < 3; ++i)
            strikeBell(mix, celesta(), hertz(chord[i]), frameAt(beat) + 90 * i, 0.06, Pan(0.32f), kSampleRate);
    }
    // Sleigh bells on every eighth, stronger on the beats.
    for (int eighth = 0; eighth < kBeats * 2; ++eighth) {
        const bool onBeat = eighth % 2 == 0;
        shakeSleighBells(mix, frameAt(eighth * 0.5), onBeat ? 1.0 : 0.55, onBeat ? 0.38f : 0.66f,
                         static_cast<unsigned>(eighth + 1), kSampleRate);
    }
    addReverb(mix, 0.35f);

    if (!writeWav(mix, kSampleRate, 0.85, argv[1])) {
        std::fprintf(stderr, "frostmirth_bellgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
