// Faults of the effect's surroundings, with a copy of the module in a folder of its own: no
// bell sound beside it, a folder in its place, random bytes, a truncated file, headers with
// absurd sizes, sample rates no output plays, and no audio output that can be opened. The effect
// instantiates, shakes and draws as ever and stays silent: it never opens the audio output. The
// bell's output opens and closes on a thread of the plug-in's own, so the test waits for it to
// open after a shake and to be handed back after the instance. A GL that lacks framebuffer
// objects makes the instantiation fail cleanly: no instance, no GL object left, the host's
// state as it was.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "FrostmirthFixture.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/GLStateSnapshot.h"
#include "RandomInput.h"
#include "extras/TempFolder.h"

namespace reliability {
using ffglhost::GLNameCensus;
using ffglhost::nextNames;

namespace {

using ffglhost::GLStateSnapshot;
using ffglhost::setHostState;
using ffglhost::resetHostState;

namespace fs = std::filesystem;

std::string builtBellSound() {
    const std::ifstream in(fs::path(moduleUnderTest()).parent_path() / "Frostmirth" / "jingle-bells.wav",
                           std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in.rdbuf()), std::istreambuf_iterator<char>());
}

void put32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}
void put16(std::string& out, uint32_t value) {
    for (int i = 0; i < 2; ++i) out += static_cast<char>(value >> (8 * i));
}

// A PCM WAV header with these fields, then `samples` bytes of a quiet tone.
struct WavHeader {
    uint32_t riffSize = 36 + 4000;
    uint32_t fmtSize = 16;
    uint32_t formatTag = 1;
    uint32_t channels = 2;
    uint32_t rate = 44100;
    uint32_t blockAlign = 4;
    uint32_t bits = 16;
    uint32_t dataSize = 4000;
    size_t samples = 4000;

    std::string bytes() const {
        std::string out = "RIFF";
        put32(out, riffSize);
        out += "WAVEfmt ";
        put32(out, fmtSize);
        put16(out, formatTag);
        put16(out, channels);
        put32(out, rate);
        put32(out, rate * blockAlign);
        put16(out, blockAlign);
        put16(out, bits);
        out += "data";
        put32(out, dataSize);
        for (size_t i = 0; i < samples; ++i) out += static_cast<char>(i % 7 == 0 ? 8 : 0);
        return out;
    }
};

// Either: the file still holds samples SDL may take (cut inside them, or sizes it corrects);
// whether they play is SDL's call, only that nothing breaks is the row's.
enum class Sound { Silent, Plays, Either };

struct FaultRow {
    const char* name;
    enum { NoFile, Folder, Bytes } resource;
    std::string (*bytes)();
    const char* audioDriver;
    Sound sound;
};

std::ostream& operator<<(std::ostream& out, const FaultRow& row) {
    return out << row.name;
}

std::string header(WavHeader h) {
    return h.bytes();
}

const FaultRow faultRows[] = {
    {"shipped sound, output opens", FaultRow::Bytes, builtBellSound, "dummy", Sound::Plays},
    {"no sound file", FaultRow::NoFile, nullptr, "dummy", Sound::Silent},
    {"a folder in place of the sound file", FaultRow::Folder, nullptr, "dummy", Sound::Silent},
    {"random bytes", FaultRow::Bytes, [] { return RandomInput(7).bytes(4096); }, "dummy", Sound::Silent},
    {"RIFF header and random bytes", FaultRow::Bytes, [] { return "RIFF\x10\0\0\0WAVE" + RandomInput(8).bytes(4096); },
     "dummy", Sound::Silent},
    {"cut inside the header", FaultRow::Bytes, [] { return builtBellSound().substr(0, 30); }, "dummy", Sound::Silent},
    {"cut inside the samples", FaultRow::Bytes, [] { return builtBellSound().substr(0, 1000); }, "dummy", Sound::Silent},
    {"empty file", FaultRow::Bytes, [] { return std::string(); }, "dummy", Sound::Silent},
    {"format chunk of 4 GB", FaultRow::Bytes, [] { WavHeader h; h.fmtSize = 0xFFFFFFF0; return header(h); }, "dummy",
     Sound::Silent},
    {"data chunk of 4 GB", FaultRow::Bytes, [] { WavHeader h; h.dataSize = 0xFFFFFFFF; return header(h); }, "dummy",
     Sound::Silent},
    {"RIFF size 0", FaultRow::Bytes, [] { WavHeader h; h.riffSize = 0; return header(h); }, "dummy", Sound::Either},
    {"no channels", FaultRow::Bytes, [] { WavHeader h; h.channels = 0; return header(h); }, "dummy", Sound::Silent},
    {"65535 channels", FaultRow::Bytes, [] { WavHeader h; h.channels = 0xFFFF; h.blockAlign = 0xFFFF; return header(h); },
     "dummy", Sound::Either},
    {"sample rate 0", FaultRow::Bytes, [] { WavHeader h; h.rate = 0; return header(h); }, "dummy", Sound::Silent},
    {"sample rate 1 Hz", FaultRow::Bytes, [] { WavHeader h; h.rate = 1; return header(h); }, "dummy", Sound::Silent},
    {"sample rate 153 Hz", FaultRow::Bytes, [] { WavHeader h; h.rate = 153; return header(h); }, "dummy",
     Sound::Silent},
    {"sample rate 8000 Hz", FaultRow::Bytes, [] { WavHeader h; h.rate = 8000; return header(h); }, "dummy",
     Sound::Plays},
    {"sample rate 192000 Hz", FaultRow::Bytes, [] { WavHeader h; h.rate = 192000; return header(h); }, "dummy",
     Sound::Plays},
    {"sample rate 4 GHz", FaultRow::Bytes, [] { WavHeader h; h.rate = 0xFFFFFFFF; return header(h); }, "dummy",
     Sound::Silent},
    {"0 bits per sample", FaultRow::Bytes, [] { WavHeader h; h.bits = 0; return header(h); }, "dummy", Sound::Silent},
    {"block align 0", FaultRow::Bytes, [] { WavHeader h; h.blockAlign = 0; return header(h); }, "dummy", Sound::Either},
    {"unknown format tag", FaultRow::Bytes, [] { WavHeader h; h.formatTag = 0x7777; return header(h); }, "dummy",
     Sound::Silent},
    {"shipped sound, no output can be opened", FaultRow::Bytes, builtBellSound, "no-such-audio-driver", Sound::Silent},
};

// The module copied into a folder of its own, with the row's resource at
// <folder>/Frostmirth/jingle-bells.wav, where the bells look for it.
class ModuleCopy {
public:
    explicit ModuleCopy(const FaultRow& row) {
        module = folder.file(fs::path(moduleUnderTest()).filename().string());
        fs::copy_file(moduleUnderTest(), module);
        const fs::path sound = fs::path(folder.path()) / "Frostmirth" / "jingle-bells.wav";
        if (row.resource == FaultRow::NoFile) return;
        fs::create_directories(row.resource == FaultRow::Folder ? sound : sound.parent_path());
        if (row.resource == FaultRow::Bytes) std::ofstream(sound, std::ios::binary) << row.bytes();
    }
    std::string module;

private:
    testsupport::TempFolder folder;
};

bool audioIsOpen() {
    return SDL_WasInit(SDL_INIT_AUDIO) != 0;
}

// Whether SDL's audio is open (`open`) within two seconds.
bool audioBecomes(bool open) {
    for (int i = 0; i < 200 && audioIsOpen() != open; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return audioIsOpen() == open;
}

class ResourceFault : public FrostmirthFixture, public ::testing::WithParamInterface<FaultRow> {
protected:
    void SetUp() override {
        copy = std::make_unique<ModuleCopy>(GetParam());
        modulePath = copy->module;
        setenv("SDL_AUDIODRIVER", GetParam().audioDriver, 1);
        FrostmirthFixture::SetUp();
    }
    void TearDown() override {
        FrostmirthFixture::TearDown();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        copy.reset();
    }
    std::unique_ptr<ModuleCopy> copy;
};

// Some pixel of the fitted globe picture is lit: the composite reached the host.
bool somethingDrawn(const ffglhost::Image& picture) {
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        if (picture.rgba[i] + picture.rgba[i + 1] + picture.rgba[i + 2] > 60) return true;
    return false;
}

TEST_P(ResourceFault, EffectShakesAndDrawsAndTheBellIsHeardOnlyWhenItCanBe) {
    const FaultRow& row = GetParam();
    ASSERT_FALSE(audioIsOpen()) << "audio was open before the row";
    auto instance = instantiate(64, 64);
    ASSERT_NE(instance, nullptr);
    ASSERT_TRUE(shake(*instance));
    if (row.sound == Sound::Plays) {
        EXPECT_TRUE(audioBecomes(true)) << "the bell did not open the audio output";
    }
    // Past the end of the bell (2.5 s) and of the jitter.
    for (int frameNumber = 0; frameNumber < 90; ++frameNumber)
        ASSERT_TRUE(frame(*instance)) << "frame " << frameNumber << " after the shake";
    if (row.sound == Sound::Silent) {
        EXPECT_FALSE(audioIsOpen()) << "the bell opened the audio output";
    }
    EXPECT_TRUE(somethingDrawn(target.read())) << "the effect drew nothing";
    EXPECT_TRUE(instance->deinstantiate());
    EXPECT_TRUE(audioBecomes(false)) << "the audio output outlives the instance";
    EXPECT_TRUE(library.failures().empty()) << library.failures().front();
}

INSTANTIATE_TEST_SUITE_P(Rows, ResourceFault, ::testing::ValuesIn(faultRows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// GL as it is, but for the framebuffer-object extension missing from its list.
class WithoutFramebufferObjects : public FrostmirthFixture {
protected:
    void SetUp() override {
        setenv("FROSTMIRTH_HIDE_GL_EXTENSIONS", "GL_EXT_framebuffer_object", 1);
        FrostmirthFixture::SetUp();
    }
    void TearDown() override {
        FrostmirthFixture::TearDown();
        unsetenv("FROSTMIRTH_HIDE_GL_EXTENSIONS");
    }
};

TEST_F(WithoutFramebufferObjects, InstantiationFailsCleanly) {
    target.bind();
    setHostState(64, 64, input.name());
    const GLNameCensus before(nextNames());
    const GLStateSnapshot hostState;
    ffglhost::PluginInstance instance(library);
    EXPECT_FALSE(instance.instantiate({0, 0, 64, 64})) << "an instance without an offscreen target";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(GLStateSnapshot().differencesFrom(hostState), "") << "the failed instantiation changed the host's state";
    EXPECT_EQ(GLNameCensus(nextNames()).leftSince(before), "") << "the failed instantiation left GL objects";
    resetHostState(64, 64);
    EXPECT_EQ(library.call(FF_GETNUMPARAMETERS, ffNumber(0)).number, 1u) << "the plug-in broke with its instance";
}

}  // namespace
}  // namespace reliability
