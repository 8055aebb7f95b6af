// The bell player on SDL's real audio, through its "disk" driver, which writes what would be
// heard to a file (raw 32-bit float stereo frames, as the player sends them) in real time. The
// output is opened and closed on the audio worker's thread; tests that need those steps done
// wait for the worker, or hold it busy to see what happens before the output is ready.
#include "AudioWorker.h"
#include "JingleBells.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <dlfcn.h>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// Returns once every opening and closing handed to the audio worker before has run.
void waitForTheAudioWorker() {
    const AudioWorker::User user;
    std::promise<void> reached;
    ASSERT_TRUE(AudioWorker::run([&reached] { reached.set_value(); })) << "the audio worker does not start";
    reached.get_future().wait();
}

// The audio worker busy until release(), so that what is handed to it after waits.
class HeldAudioWorker {
    const AudioWorker::User user;  // the worker runs, even when the sounds of a test are gone

public:
    HeldAudioWorker() {
        std::shared_future<void> released = gate.get_future().share();
        AudioWorker::run([released] { released.wait(); });
    }
    ~HeldAudioWorker() { release(); }
    void release() {
        if (held) gate.set_value();
        held = false;
    }

private:
    std::promise<void> gate;
    bool held = true;
};

struct Frame {
    float left, right;
};

// The shipped sound as float frames, the way the player converts it.
std::vector<Frame> bellFrames() {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(JingleBells::defaultResourcePath().c_str(), &wavFormat, &data, &length)) return {};
    std::vector<Frame> frames(length / 4);
    const auto* samples = reinterpret_cast<const Sint16*>(data);
    for (size_t i = 0; i < frames.size(); ++i) frames[i] = {samples[2 * i] / 32768.0f, samples[2 * i + 1] / 32768.0f};
    SDL_FreeWAV(data);
    return frames;
}

class JingleBellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        output = fs::path(::testing::TempDir()) / ("bells-" + name + ".raw");
        fs::remove(output);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    // The outputs of the test closed before the next one starts.
    void TearDown() override {
        waitForTheAudioWorker();
        fs::remove(output);
    }

    std::uintmax_t written() const { return fs::exists(output) ? fs::file_size(output) : 0; }

    // Waits until `count` frames have been written (the driver writes in real time, as fast as
    // a loaded machine lets its thread run), for at most a minute, and returns what was heard.
    std::vector<Frame> heardAtLeast(size_t count) const {
        for (int i = 0; i < 3000 && written() < count * sizeof(Frame); ++i) wait(20);
        return heard();
    }

    // Plays `bells` and returns how many frames the output had written by then: silence that
    // the machine's load, not the bells, put before the sound.
    size_t play(JingleBells& bells) const {
        bells.play();
        return written() / sizeof(Frame);
    }

    std::vector<Frame> heard() const {
        std::ifstream in(output, std::ios::binary);
        std::vector<Frame> frames(written() / sizeof(Frame));
        in.read(reinterpret_cast<char*>(frames.data()), static_cast<std::streamsize>(frames.size() * sizeof(Frame)));
        return frames;
    }

    fs::path output;
};

bool silent(const Frame& f) { return f.left == 0.0f && f.right == 0.0f; }

// The first frame from `from` on that starts 1024 silent frames (far longer than any quiet spot
// in the bell sound), or the end.
size_t silenceFrom(const std::vector<Frame>& frames, size_t from) {
    size_t run = 0;
    for (size_t i = from; i < frames.size(); ++i) {
        run = silent(frames[i]) ? run + 1 : 0;
        if (run == 1024) return i + 1 - run;
    }
    return frames.size();
}

// Frames the player may still send after a stop: one buffer already handed to the driver, and
// the fade, which may reach into the next buffer.
constexpr size_t kAfterStop = 1024 + 1024 + 441;

// Whether `heard` from `start` on is the bell sound from its beginning, once faded in.
::testing::AssertionResult playsFromTheBeginning(const std::vector<Frame>& heard, size_t start, size_t count) {
    static const std::vector<Frame> bell = bellFrames();
    if (bell.empty()) return ::testing::AssertionFailure() << "the shipped bell sound does not load";
    const size_t fadeIn = 300;
    if (heard.size() < start + count) return ::testing::AssertionFailure() << "only " << heard.size() << " frames were heard";
    for (size_t i = fadeIn; i < count; ++i) {
        const Frame& h = heard[start + i];
        const Frame& b = bell[i % bell.size()];
        if (std::fabs(h.left - b.left) > 1e-4f || std::fabs(h.right - b.right) > 1e-4f)
            return ::testing::AssertionFailure() << "frame " << i << " after the start is not the bell's frame " << i;
    }
    return ::testing::AssertionSuccess();
}

// Where the bell sound begins in `heard`, searching from `from`: SDL writes silence while a
// device is paused, so the sound need not begin at the first frame. The end when it is not heard.
size_t bellStart(const std::vector<Frame>& heard, size_t from) {
    static const std::vector<Frame> bell = bellFrames();
    for (size_t start = from; start + 400 < heard.size(); ++start) {
        bool same = !bell.empty();
        for (size_t i = 300; same && i < 400; ++i)
            same = std::fabs(heard[start + i].left - bell[i].left) <= 1e-4f &&
                   std::fabs(heard[start + i].right - bell[i].right) <= 1e-4f;
        if (same) return start;
    }
    return heard.size();
}

// Frames the device may write after a first play returns and before the sound: the buffers
// SDL filled with silence before it was unpaused, and the fade-in.
constexpr size_t kStartDelay = 4096;

TEST_F(JingleBellsTest, LooksItsSoundUpBesideTheModuleContainingIt) {
    // Linked into this test, the module is the test executable.
    const fs::path expected = fs::canonical("/proc/self/exe").parent_path() / "Frostmirth" / "jingle-bells.wav";
    ASSERT_TRUE(fs::exists(JingleBells::defaultResourcePath())) << JingleBells::defaultResourcePath();
    EXPECT_EQ(fs::canonical(JingleBells::defaultResourcePath()), expected);
}

TEST_F(JingleBellsTest, InASharedModuleLooksItsSoundUpBesideThatModule) {
    void* module = dlopen(PROBE_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    using PathFunction = const char* (*)();
    const auto path = reinterpret_cast<PathFunction>(dlsym(module, "jingleBellsResourcePath"));
    ASSERT_NE(path, nullptr) << dlerror();
    EXPECT_EQ(fs::path(path()), fs::path(PROBE_MODULE).parent_path() / "Frostmirth" / "jingle-bells.wav")
        << "looked up beside the loading program instead of the module";
    dlclose(module);
}

TEST_F(JingleBellsTest, OpensNoAudioUntilTheFirstPlay) {
    JingleBells bells;
    wait(60);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "loading the sound started SDL's audio";
    EXPECT_FALSE(fs::exists(output)) << "loading the sound opened an output";
    bells.play();
    waitForTheAudioWorker();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST_F(JingleBellsTest, PlayReturnsBeforeTheOutputOpensAndTheBellIsHeardOnceItDoes) {
    JingleBells bells;
    HeldAudioWorker held;
    bells.play();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "play started SDL's audio on the calling thread";
    EXPECT_FALSE(fs::exists(output)) << "play opened the output on the calling thread";
    held.release();
    const std::vector<Frame> frames = heardAtLeast(kStartDelay + 8000);
    const size_t start = bellStart(frames, 0);
    EXPECT_LE(start, kStartDelay) << "the bell is not heard once the output runs";
    EXPECT_TRUE(playsFromTheBeginning(frames, start, 8000));
}

size_t loudFrames(const std::vector<Frame>& frames) {
    return static_cast<size_t>(std::count_if(frames.begin(), frames.end(), [](const Frame& f) { return !silent(f); }));
}

// Whether the output wrote at least `count` frames, all of them silent.
::testing::AssertionResult onlySilenceIn(const std::vector<Frame>& frames, size_t count) {
    if (frames.size() < count)
        return ::testing::AssertionFailure() << "only " << frames.size() << " frames were written, so silence proves nothing";
    if (const size_t loud = loudFrames(frames)) return ::testing::AssertionFailure() << loud << " of " << frames.size() << " frames sound";
    return ::testing::AssertionSuccess();
}

TEST_F(JingleBellsTest, StopBeforeTheOutputIsReadyLeavesItSilent) {
    JingleBells bells;
    HeldAudioWorker held;
    bells.play();
    bells.stop();
    held.release();
    EXPECT_TRUE(onlySilenceIn(heardAtLeast(8000), 8000)) << "the bell sounds although it was stopped before its output opened";
}

TEST_F(JingleBellsTest, ReadsItsFileOffTheCallingThread) {
    const fs::path copy = fs::path(::testing::TempDir()) / "bells-read-later.wav";
    fs::copy_file(JingleBells::defaultResourcePath(), copy, fs::copy_options::overwrite_existing);
    HeldAudioWorker held;
    JingleBells bells(copy.string());
    bells.play();
    // Gone before the sound thread comes to it: bells that read it while being made or played
    // would sound.
    fs::remove(copy);
    held.release();
    waitForTheAudioWorker();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the file was read on the calling thread";
    EXPECT_FALSE(fs::exists(output));
}

TEST_F(JingleBellsTest, DestroyedBeforeTheOutputIsReadyStaysSilentAndHandsAudioBack) {
    HeldAudioWorker held;
    {
        JingleBells bells;
        bells.play();
    }
    held.release();
    waitForTheAudioWorker();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was left running";
    EXPECT_TRUE(onlySilenceIn(heard(), 0));
}

// The scheduling class of every thread of this process whose name begins with `prefix`.
std::vector<int> schedulingOfThreads(const std::string& prefix) {
    std::vector<int> classes;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        if (name.compare(0, prefix.size(), prefix) == 0) classes.push_back(sched_getscheduler(std::stoi(task.path().filename())));
    }
    return classes;
}

// Handed a job, the worker must not take the processor from the thread that handed it over;
// SDL's mixing thread, started from the worker, must not inherit that and fall behind.
TEST_F(JingleBellsTest, WorksInTheBackgroundWhileSDLMixesInTheNormalClass) {
    JingleBells bells;
    const size_t silenceBeforePlay = play(bells);
    std::promise<int> workerClass;
    {
        const AudioWorker::User user;
        ASSERT_TRUE(AudioWorker::run([&workerClass] { workerClass.set_value(sched_getscheduler(0)); }));
        EXPECT_EQ(workerClass.get_future().get(), SCHED_BATCH);
    }
    heardAtLeast(silenceBeforePlay + kStartDelay);
    const std::vector<int> mixing = schedulingOfThreads("SDLAudio");
    ASSERT_FALSE(mixing.empty()) << "no SDL audio thread runs while the bell plays";
    for (int mixingClass : mixing) EXPECT_EQ(mixingClass, SCHED_OTHER);
    EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER) << "the calling thread's class changed";
}

TEST_F(JingleBellsTest, PlaysTheBellSound) {
    JingleBells bells;
    const size_t silenceBeforePlay = play(bells);
    const std::vector<Frame> frames = heardAtLeast(silenceBeforePlay + kStartDelay + 8000);
    const size_t start = bellStart(frames, 0);
    EXPECT_LE(start, silenceBeforePlay + kStartDelay) << "the bell is not heard at once";
    EXPECT_TRUE(playsFromTheBeginning(frames, start, 8000));
}

TEST_F(JingleBellsTest, AfterStopOnlySilenceFollows) {
    JingleBells bells;
    bells.play();
    const size_t before = heardAtLeast(6000).size();
    bells.stop();
    const size_t stoppedAt = std::max(before, heard().size());
    const std::vector<Frame> frames = heardAtLeast(stoppedAt + kAfterStop + 8000);
    ASSERT_GE(frames.size(), stoppedAt + kAfterStop + 8000) << "the output stopped running, so silence proves nothing";
    size_t loud = 0;
    for (size_t i = stoppedAt + kAfterStop; i < frames.size(); ++i) loud += !silent(frames[i]);
    EXPECT_EQ(loud, 0u) << "frames still sound after the stop";
}

TEST_F(JingleBellsTest, PlayWhilePlayingKeepsTheSoundGoing) {
    JingleBells bells;
    const size_t silenceBeforePlay = play(bells);
    const size_t secondPlay = heardAtLeast(silenceBeforePlay + kStartDelay + 6000).size();
    bells.play();
    const std::vector<Frame> frames = heardAtLeast(secondPlay + 6000);
    const size_t start = bellStart(frames, 0);
    ASSERT_LE(start, silenceBeforePlay + kStartDelay) << "the bell is not heard at once";
    EXPECT_TRUE(playsFromTheBeginning(frames, start, secondPlay + 6000 - start))
        << "the second play started the sound again";
}

TEST_F(JingleBellsTest, PlayAfterStopStartsFromTheBeginning) {
    JingleBells bells;
    bells.play();
    const size_t before = heardAtLeast(kStartDelay + 6000).size();
    bells.stop();
    const size_t stoppedAt = std::max(before, heard().size());
    heardAtLeast(stoppedAt + kAfterStop + 2048);
    bells.play();
    const size_t replayedAt = heard().size();
    const std::vector<Frame> frames = heardAtLeast(replayedAt + 8000);
    const size_t start = bellStart(frames, silenceFrom(frames, stoppedAt));
    ASSERT_LT(start, frames.size()) << "the second play does not start the bell from its beginning";
    EXPECT_TRUE(playsFromTheBeginning(frames, start, 6000));
}

TEST_F(JingleBellsTest, DestroyingPlayingBellsStopsThemAndHandsAudioBack) {
    {
        JingleBells bells;
        bells.play();
        heardAtLeast(kStartDelay);
    }
    waitForTheAudioWorker();
    const std::uintmax_t size = written();
    ASSERT_GE(size, kStartDelay * sizeof(Frame)) << "the output never ran, so its stop proves nothing";
    wait(150);
    EXPECT_EQ(written(), size) << "the output goes on after the bells are gone";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was left running";
}

TEST_F(JingleBellsTest, LeavesTheHostsOwnSDLAudioRunning) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        JingleBells bells;
        bells.play();
        wait(50);
    }
    waitForTheAudioWorker();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the bells shut down SDL audio that the host had started";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An output that cannot be opened, as SDL is told to find it.
struct MissingOutput {
    const char* name;
    const char* driver;  // SDL_AUDIODRIVER
    const char* device;  // AUDIODEV, the device SDL's ALSA driver opens; null for its default
};

std::ostream& operator<<(std::ostream& out, const MissingOutput& row) { return out << row.name; }

const MissingOutput missingOutputs[] = {
    {"NoSuchDriver", "no-such-driver", nullptr},
    // ALSA writes eight lines on standard error for a card it cannot find, unless told otherwise.
    {"AlsaWithoutItsCard", "alsa", "hw:63"},
};

// Standard error of the process, the host's, sent to a file while this lives.
class CapturedStandardError {
public:
    explicit CapturedStandardError(const fs::path& file) : file(file), saved(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int capture = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(capture, STDERR_FILENO);
        close(capture);
    }
    ~CapturedStandardError() { restore(); }
    // Standard error back as it was; what was written meanwhile.
    std::string restore() {
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, STDERR_FILENO);
            close(saved);
            saved = -1;
        }
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    fs::path file;
    int saved;
};

class WithoutAnAudioOutput : public JingleBellsTest, public ::testing::WithParamInterface<MissingOutput> {
protected:
    void SetUp() override {
        JingleBellsTest::SetUp();
        setenv("SDL_AUDIODRIVER", GetParam().driver, 1);
        if (GetParam().device != nullptr) setenv("AUDIODEV", GetParam().device, 1);
    }
    void TearDown() override {
        unsetenv("AUDIODEV");
        JingleBellsTest::TearDown();
    }
};

TEST_P(WithoutAnAudioOutput, StaysSilentAndQuiet) {
    const fs::path errors = fs::path(::testing::TempDir()) / "bells-stderr.txt";
    CapturedStandardError captured(errors);
    {
        JingleBells bells;
        bells.play();
        waitForTheAudioWorker();
        bells.play();
        bells.stop();
    }
    waitForTheAudioWorker();
    const std::string written = captured.restore();
    fs::remove(errors);
    EXPECT_EQ(written, "") << "the failed output wrote on the host's standard error";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "SDL's audio was left running";
}

INSTANTIATE_TEST_SUITE_P(Outputs, WithoutAnAudioOutput, ::testing::ValuesIn(missingOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// A test's name for a fixture folder: its name without the dashes.
std::string fixtureName(const ::testing::TestParamInfo<const char*>& info) {
    std::string name = info.param;
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

class UnplayableResource : public JingleBellsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnplayableResource, GivesSilenceAndOpensNothing) {
    JingleBells bells(std::string(SCENE_FIXTURES) + "/" + GetParam() + "/jingle-bells.wav");
    bells.play();
    bells.play();
    bells.stop();
    waitForTheAudioWorker();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "audio was started for a sound that cannot play";
    EXPECT_FALSE(fs::exists(output)) << "an output was opened for a sound that cannot play";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, UnplayableResource,
                         ::testing::Values("missing", "not-a-wav", "truncated-header", "no-samples",
                                           "data-chunk-of-4-gib", "rate-1-hz", "rate-153-hz", "rate-7999-hz",
                                           "rate-192001-hz"), fixtureName);

// The rates at the ends of what the bells accept: 1000 stereo frames of a quiet tone.
class PlayableRate : public JingleBellsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlayableRate, IsHeard) {
    JingleBells bells(std::string(SCENE_FIXTURES) + "/" + GetParam() + "/jingle-bells.wav");
    bells.play();
    const std::vector<Frame> frames = heardAtLeast(kStartDelay + 4000);
    ASSERT_GE(frames.size(), kStartDelay + 4000) << "the output does not run";
    EXPECT_GT(loudFrames(frames), 2000u) << "the sound is not heard";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, PlayableRate, ::testing::Values("rate-8000-hz", "rate-192000-hz"), fixtureName);

TEST(BellSound, IsAFewSecondsOfCdQualityStereo) {
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(JingleBells::defaultResourcePath().c_str(), &wavFormat, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(wavFormat.freq, 44100);
    EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
    EXPECT_EQ(wavFormat.channels, 2);
    const double seconds = length / (44100.0 * 4);
    EXPECT_GE(seconds, 2.5) << "shorter than a shake";
    EXPECT_LE(seconds, 10.0);
    SDL_FreeWAV(data);
}

TEST(BellSound, IsLoudWithoutClippingAndLoopsWithoutAClick) {
    const std::vector<Frame> bell = bellFrames();
    ASSERT_GT(bell.size(), 1000u);
    float peak = 0.0f;
    std::vector<float> steps;
    for (size_t i = 0; i < bell.size(); ++i) {
        peak = std::max({peak, std::fabs(bell[i].left), std::fabs(bell[i].right)});
        if (i > 0) steps.push_back(std::fabs(bell[i].left - bell[i - 1].left));
    }
    EXPECT_GT(peak, 0.5f) << "too quiet";
    EXPECT_LT(peak, 0.99f) << "clips";
    std::sort(steps.begin(), steps.end());
    const float typicalLargeStep = steps[steps.size() * 99 / 100];
    const float seam = std::max(std::fabs(bell.front().left - bell.back().left), std::fabs(bell.front().right - bell.back().right));
    EXPECT_LE(seam, typicalLargeStep) << "the sound jumps where the loop starts again";
}

}  // namespace
