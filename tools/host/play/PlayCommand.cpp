// ffgl-host play: the chain of plug-ins live in a window, paced by the display's refresh, on
// the wall clock, driven by keys, OSC and MIDI, shown with an overlay and recorded on request.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "Commands.h"
#include "InputSlots.h"
#include "Interruption.h"
#include "PluginChain.h"
#include "PluginOutputRelay.h"
#include "ToolSetup.h"
#include "play/ControlQueue.h"
#include "play/ControlTargets.h"
#include "play/FrameTimes.h"
#include "play/KeyControl.h"
#include "play/LiveInputs.h"
#include "play/LiveRecording.h"
#include "play/LoopedSound.h"
#include "play/MidiInput.h"
#include "play/MidiMap.h"
#include "play/OscControl.h"
#include "play/Overlay.h"
#include "play/PlayOptions.h"
#include "play/PlayWindow.h"

namespace ffglhost {

namespace {

using Clock = std::chrono::steady_clock;

// The values the controls move, as the plug-ins were told them.
std::vector<float> startingValues(const ControlTargets& targets, const PlayOptions& options) {
    std::vector<float> values;
    for (const ControlTarget& target : targets.all()) {
        float value = target.parameter.defaultValue;
        for (const ParameterSetting& setting : options.chain[target.link].settings)
            if (setting.name == target.parameter.name)
                value = setting.value == "true" ? 1.0f : setting.value == "false" ? 0.0f : std::strtof(setting.value.c_str(), nullptr);
        values.push_back(value);
    }
    return values;
}

std::vector<std::string> overlayLines(const ControlTargets& targets, const std::vector<float>& values,
                                      const FrameTimes& times, int picked, const std::string& last) {
    char line[256];
    std::snprintf(line, sizeof line, "%.1f fps   %d late", times.recentRate(), times.lateFrames());
    std::vector<std::string> lines = {line};
    for (size_t i = 0; i < targets.all().size(); ++i) {
        const ControlTarget& target = targets.all()[i];
        const std::string key = target.key != 0 ? std::string("[") + target.key + "] " : "";
        if (target.isEvent()) std::snprintf(line, sizeof line, "%s%s  event", key.c_str(), target.address.c_str());
        else if (target.parameter.type == FF_TYPE_TEXT)
            std::snprintf(line, sizeof line, "%s  text", target.address.c_str());
        else {
            char value[16];
            if (target.parameter.type == FF_TYPE_BOOLEAN) std::snprintf(value, sizeof value, "%s", values[i] > 0.5f ? "on" : "off");
            else std::snprintf(value, sizeof value, "%.2f", values[i]);
            std::snprintf(line, sizeof line, "%s%s  %s%s", static_cast<int>(i) == picked ? "> " : "",
                          target.address.c_str(), value, static_cast<int>(i) == picked ? "  (Up, Down)" : "");
        }
        lines.push_back(line);
    }
    lines.push_back("last: " + (last.empty() ? std::string("none") : last));
    lines.push_back("Tab pick  Up/Down move  o overlay  f full screen  Esc end");
    return lines;
}

// The chain's picture, drawn at another size than the window's, into the window, scaled to fit
// with its proportions kept.
void present(const HostFramebuffer& picture, int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const int w = picture.getWidth(), h = picture.getHeight();
    const double scale = std::min(double(windowWidth) / w, double(windowHeight) / h);
    const int shownWidth = static_cast<int>(w * scale), shownHeight = static_cast<int>(h * scale);
    const int x0 = (windowWidth - shownWidth) / 2, y0 = (windowHeight - shownHeight) / 2;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.id());
    glBlitFramebuffer(0, 0, w, h, x0, y0, x0 + shownWidth, y0 + shownHeight, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Everything play runs with, ended in the reverse order: the window and its GL context last,
// after every instance and GL object.
struct Live {
    PlayWindow window;
    PluginChain chain;
    std::unique_ptr<ControlTargets> targets;
    ControlQueue queue;
    MidiMap midiMap;
    LiveInputs inputs;
    std::unique_ptr<Overlay> overlay;
    std::unique_ptr<OscControl> osc;
    std::unique_ptr<MidiInput> midi;
    std::unique_ptr<LiveRecording> recording;
    std::unique_ptr<LoopedSound> sound;
};

bool startControls(const PlayOptions& options, Live& live) {
    if (options.oscPort > 0) {
        live.osc = std::make_unique<OscControl>(*live.targets, live.queue);
        if (!live.osc->start(options.oscPort)) {
            complain(live.osc->error());
            return false;
        }
        complain("OSC on UDP port " + std::to_string(options.oscPort) + ": " + live.targets->addresses());
    }
    if (!options.midiMapPath.empty()) {
        live.midi = std::make_unique<MidiInput>(live.midiMap, live.queue);
        if (!live.midi->start()) {
            complain(live.midi->error());
            return false;
        }
        complain("MIDI on the sequencer port " + live.midi->portName());
    }
    return true;
}

// Sends a message to its plug-in; an event fired is let go at the next frame.
void apply(Live& live, const ControlMessage& message, std::vector<float>& values, std::vector<int>& releases) {
    const ControlTarget& target = live.targets->all()[message.target];
    if (message.isText) {
        live.chain.setParameterText(target.link, target.parameter.number, message.text);
        return;
    }
    live.chain.setParameter(target.link, target.parameter.number, message.value);
    values[message.target] = message.value;
    if (target.isEvent()) releases.push_back(message.target);
}

}  // namespace

int runPlay(int argc, char** argv) {
    PlayOptions options;
    std::string error;
    if (!parsePlayCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "ffgl-host: %s\n(ffgl-host play --help tells more)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(playHelp, stdout);
        return 0;
    }
    const PluginOutputRelay relay;
    Live live;
    if (!live.chain.open(options.chain, options.shared.hostProfile, 60.0)) return 1;
    std::vector<const PluginDescription*> descriptions;
    for (size_t i = 0; i < live.chain.size(); ++i) descriptions.push_back(&live.chain.description(i));
    live.targets = std::make_unique<ControlTargets>(descriptions);
    if (options.helpKeys) {
        for (const std::string& line : keyLines(*live.targets)) std::fprintf(relay.toolOutput(), "%s\n", line.c_str());
        return 0;
    }
    if (!options.midiMapPath.empty() && !live.midiMap.load(options.midiMapPath, *live.targets, error)) {
        complain(error);
        return 1;
    }
    std::vector<std::string> slots;
    if (!planInputSlots(options.shared, live.chain.description(0), slots, error)) {
        complain(error);
        return 1;
    }
    if (!live.inputs.open(slots, options.shared.width, options.shared.height)) return 1;
    const int width = options.shared.width > 0 ? options.shared.width : live.inputs.width();
    const int height = options.shared.height > 0 ? options.shared.height : live.inputs.height();
    if (!live.window.open("ffgl-host play: " + live.chain.description(0).name, width, height, options.fullscreen,
                          options.display)) {
        complain(live.window.error());
        return 1;
    }
    const double refresh = live.window.refreshRate();
    int drawnWidth = 0, drawnHeight = 0;
    live.window.drawableSize(drawnWidth, drawnHeight);
    live.overlay = std::make_unique<Overlay>();
    if (!live.inputs.makeTextures(live.chain.firstSession()) || !live.chain.instantiate(drawnWidth, drawnHeight))
        return 1;
    if (!startControls(options, live)) return 1;
    const FrameSource* soundSource = options.shared.noAudio ? nullptr : live.inputs.soundSource();
    if (!options.recordPath.empty()) {
        live.recording = std::make_unique<LiveRecording>();
        if (!live.recording->open(options.recordPath, options.shared.overwrite, drawnWidth, drawnHeight, refresh,
                                  soundSource != nullptr ? soundSource->name() : "")) {
            complain(live.recording->error());
            return 1;
        }
    }
    if (soundSource != nullptr) {
        live.sound = std::make_unique<LoopedSound>();
        if (!live.sound->start(soundSource->name())) complain("note: " + live.sound->error() + "; playing on without it");
    }

    catchInterruptions();
    KeyControl keys(*live.targets);
    FrameTimes times(refresh);
    std::vector<float> values = startingValues(*live.targets, options);
    std::vector<int> releases;
    std::string lastControl;
    bool showOverlay = options.overlay;
    bool running = true, failed = false;
    const Clock::time_point start = Clock::now();
    const auto frameInterval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refresh));
    Clock::time_point due = start;
    for (int frame = 0; running && !wasInterrupted(); ++frame) {
        std::vector<ControlMessage> messages = live.queue.take();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !live.recording) {
                int w = 0, h = 0;
                live.window.drawableSize(w, h);
                if (w > 0 && h > 0 && (w != live.chain.width() || h != live.chain.height()) &&
                    !live.chain.resize(w, h))
                    failed = true;
            } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                ControlMessage message;
                switch (keys.press(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0, values, message)) {
                case KeyAction::Control:
                    // The key came when SDL took it from the window system, not when it was polled.
                    message.arrival = Clock::now() - std::chrono::milliseconds(SDL_GetTicks() - event.key.timestamp);
                    messages.push_back(message);
                    break;
                case KeyAction::Overlay: showOverlay = !showOverlay; break;
                case KeyAction::Fullscreen: live.window.toggleFullscreen(); break;
                case KeyAction::Quit: running = false; break;
                default: break;
                }
            }
        }
        for (int target : releases) live.chain.setParameter(live.targets->all()[target].link, live.targets->all()[target].parameter.number, 0.0f);
        for (int target : releases) values[target] = 0.0f;
        releases.clear();
        for (const ControlMessage& message : messages) {
            apply(live, message, values, releases);
            lastControl = message.origin;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!live.inputs.advance(frame, seconds, refresh)) {
            failed = true;
            break;
        }
        int windowWidth = 0, windowHeight = 0;
        live.window.drawableSize(windowWidth, windowHeight);
        const bool intoWindow = windowWidth == live.chain.width() && windowHeight == live.chain.height();
        if (!live.chain.draw(live.inputs.textures(), seconds, intoWindow)) failed = true;
        if (live.recording && !live.recording->add(live.chain.output(), seconds)) {
            complain(live.recording->error() + ": the recording ends here");
            live.recording->close();
            live.recording.reset();
        }
        if (!intoWindow) present(live.chain.output(), windowWidth, windowHeight);
        if (showOverlay) {
            live.overlay->setLines(overlayLines(*live.targets, values, times, keys.picked(), lastControl));
            live.overlay->draw(windowWidth, windowHeight);
        }
        const Clock::time_point swapStart = Clock::now();
        live.window.swap();
        const Clock::time_point swapped = Clock::now();
        // A swap that waited for the refresh paces the frames. Where swaps do not wait (no
        // vsync, a virtual display), the frames' own times do; a frame that came late starts
        // the count again rather than hurry.
        due += frameInterval;
        if (swapped - swapStart > frameInterval / 4 || swapped > due + frameInterval) due = swapped;
        else std::this_thread::sleep_until(due);
        const Clock::time_point shownAt = Clock::now();
        times.shown(shownAt);
        for (const ControlMessage& message : messages) times.answered(message.arrival, shownAt);
        if (options.seconds > 0.0 && seconds >= options.seconds) running = false;
    }
    std::fprintf(stderr, "ffgl-host: played %s\n", times.summary().c_str());
    if (live.recording) {
        if (live.recording->close()) std::fprintf(stderr, "wrote %s (%d frames)\n", live.recording->path().c_str(), live.recording->frames());
        else {
            complain(live.recording->error());
            failed = true;
        }
    }
    const int ended = live.chain.close();
    std::fprintf(stderr, "ffgl-host: ended: %d of %zu instances de-instantiated\n", ended, live.chain.size());
    return failed || live.chain.anyFailure() ? 1 : 0;
}

}  // namespace ffglhost
