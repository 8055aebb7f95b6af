// ffgl-host play: the chain of plug-ins live in a window, paced by the display's refresh, on
// the wall clock, driven by keys, OSC and MIDI, shown with an overlay and recorded on request.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "Commands.h"
#include "InputSlots.h"
#include "Interruption.h"
#include "PluginChain.h"
#include "PluginOutputRelay.h"
#include "ToolSetup.h"
#include "play/ControlQueue.h"
#include "play/ControlState.h"
#include "play/ControlTargets.h"
#include "play/FramePacer.h"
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

// The chain's picture, drawn at another size than the window's, into the window, scaled to fit
// with its proportions kept.
void present(const HostFramebuffer& picture, int windowWidth, int windowHeight) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // Clears the whole window, as the picture may leave bars at two sides that would otherwise
    // keep old pixels.
    glClear(GL_COLOR_BUFFER_BIT);
    const int w = picture.getWidth(), h = picture.getHeight();
    // The smaller ratio lets both sides fit: 1280x720 in a 1000x1000 window gives 0.78125, so
    // 1000x562 is shown with y0 at 219.
    const double scale = std::min(double(windowWidth) / w, double(windowHeight) / h);
    const int shownWidth = static_cast<int>(w * scale), shownHeight = static_cast<int>(h * scale);
    const int x0 = (windowWidth - shownWidth) / 2, y0 = (windowHeight - shownHeight) / 2;
    // Only the read side changes; the window's framebuffer 0, bound above, stays the target of the
    // blit.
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
    // Declared before osc and midi, which are built on the queue, the targets and the MIDI map, so
    // that these three outlive them.
    ControlQueue queue;
    MidiMap midiMap;
    LiveInputs inputs;
    std::unique_ptr<Overlay> overlay;
    std::unique_ptr<OscControl> osc;
    std::unique_ptr<MidiInput> midi;
    std::unique_ptr<LiveRecording> recording;
    std::unique_ptr<LoopedSound> sound;
};

// Starts OSC and MIDI, each only if asked for. The targets must exist and the MIDI map must be
// loaded by now. On false the reason has been told, and whatever did start is ended by the
// destructor of Live.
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

}  // namespace

// Sets everything up in the order the parts depend on each other, then runs one pass of the loop
// per frame shown. The plug-ins' descriptions come first, since the kind of GL context, the
// control targets and the input slots follow from them; the window comes before anything that
// makes GL objects. A set-up step that fails returns 1 and leaves the clearing up to the
// destructor of Live.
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
    // Made before Live, so it is still there while the plug-ins are opened, run and destroyed.
    const PluginOutputRelay relay;
    Live live;
    if (!live.chain.open(options.chain, options.shared.hostProfile, 60.0)) return 1;
    // One context serves the whole chain, and the first plug-in's generation decides its kind,
    // together with --gl.
    const bool core = contextProfileFor(live.chain.description(0).generation, options.shared.glProfile) ==
                      headless::GLProfile::Core;
    std::vector<const PluginDescription*> descriptions;
    // These are pointers into the chain, which Live declares before the targets and so destroys
    // after them.
    for (size_t i = 0; i < live.chain.size(); ++i) descriptions.push_back(&live.chain.description(i));
    live.targets = std::make_unique<ControlTargets>(descriptions);
    // Listing the keys needs only the targets, so it ends here, before any input, control or
    // window is opened.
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
    if (!live.inputs.open(slots, options.shared.width, options.shared.height) || !startControls(options, live)) return 1;
    // Each side falls back on the input's own size when --size did not give it, so the inputs must
    // be open by now.
    const int width = options.shared.width > 0 ? options.shared.width : live.inputs.width();
    const int height = options.shared.height > 0 ? options.shared.height : live.inputs.height();
    if (!live.window.open("ffgl-host play: " + live.chain.description(0).name, width, height, options.fullscreen,
                          options.display, core)) {
        complain(live.window.error());
        return 1;
    }
    const double refresh = live.window.refreshRate();
    int drawnWidth = 0, drawnHeight = 0;
    // The chain is made for the drawable's pixels, not the size asked for: on a display scaled by
    // two, a 1280x720 window can have 2560x1440 pixels.
    live.window.drawableSize(drawnWidth, drawnHeight);
    live.overlay = std::make_unique<Overlay>(core);
    if (!live.inputs.makeTextures(live.chain.firstSession()) || !live.chain.instantiate(drawnWidth, drawnHeight))
        return 1;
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
        // Sound that cannot start is only noted, unlike a recording that cannot be opened, which
        // ends play.
        if (!live.sound->start(soundSource->name())) complain("note: " + live.sound->error() + "; playing on without it");
    }

    // From here an interruption only ends the loop, so the recording is still closed and the
    // instances are still ended below.
    catchInterruptions();
    KeyControl keys(*live.targets);
    ControlState controls(*live.targets, options);
    FrameTimes times(refresh);
    bool showOverlay = options.overlay;
    bool running = true, failed = false;
    // Taken after all the set-up, so the time spent loading does not count as time played.
    const Clock::time_point start = Clock::now();
    FramePacer pacer(refresh);
    for (int frame = 0; running && !wasInterrupted(); ++frame) {
        // OSC and MIDI messages come first; the control messages of keys are appended behind them
        // and applied in the same frame.
        std::vector<ControlMessage> messages = live.queue.take();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) running = false;
            else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !live.recording) {
                // A video's frame size is fixed when the file is opened, so during a recording the
                // chain keeps its size and present scales the picture instead. A size of 0 is
                // passed over, and so is one the chain already has.
                int w = 0, h = 0;
                live.window.drawableSize(w, h);
                if (w > 0 && h > 0 && (w != live.chain.width() || h != live.chain.height()) &&
                    !live.chain.resize(w, h))
                    failed = true;
            } else if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                ControlMessage message;
                switch (keys.press(event.key.keysym.sym, (event.key.keysym.mod & KMOD_SHIFT) != 0, controls.values(),
                                   message)) {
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
        controls.apply(live.chain, messages);
        // Read once per frame, so that the inputs, the plug-ins and the recording all get the same
        // time.
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        if (!live.inputs.advance(frame, seconds, refresh)) {
            failed = true;
            break;
        }
        int windowWidth = 0, windowHeight = 0;
        live.window.drawableSize(windowWidth, windowHeight);
        // At equal sizes the chain is told to draw into the window itself, which saves the scaled
        // copy made by present.
        const bool intoWindow = windowWidth == live.chain.width() && windowHeight == live.chain.height();
        // A failed draw does not stop play; it is remembered for the exit status.
        if (!live.chain.draw(live.inputs.textures(), seconds, intoWindow)) failed = true;
        // Recorded before the overlay is drawn, so the overlay stays out of the video. If a frame
        // cannot be added, play goes on without the recording, and window resizes reach the chain
        // again.
        if (live.recording && !live.recording->add(live.chain.output(), seconds)) {
            complain(live.recording->error() + ": the recording ends here");
            live.recording->close();
            live.recording.reset();
        }
        if (!intoWindow) present(live.chain.output(), windowWidth, windowHeight);
        if (showOverlay) {
            live.overlay->setLines(controls.overlayLines(times, keys.picked()));
            live.overlay->draw(windowWidth, windowHeight);
        }
        // The two pacer calls must enclose the swap alone, as they tell the pacer when it began
        // and when it ended.
        pacer.swapStarts();
        live.window.swap();
        pacer.swapEnded();
        times.shown(Clock::now());
        // Reported after the swap, so the span from a message's arrival includes the frame that
        // first shows its effect.
        for (const ControlMessage& message : messages) times.answered(message.arrival);
        // Tested after the swap, so the frame that reaches the limit is still shown: with
        // --seconds 2, a frame at 1.99 goes on and one at 2.01 is the last.
        if (options.seconds > 0.0 && seconds >= options.seconds) running = false;
    }
    std::fprintf(stderr, "ffgl-host: played %s\n", times.summary().c_str());
    if (live.recording) {
        // Closing can fail too, and then the exit status is 1 even if every frame was added.
        if (live.recording->close()) std::fprintf(stderr, "wrote %s (%d frames)\n", live.recording->path().c_str(), live.recording->frames());
        else {
            complain(live.recording->error());
            failed = true;
        }
    }
    // Closed by hand while the window's context still exists, to have the count of ended instances
    // for the message.
    const int ended = live.chain.close();
    std::fprintf(stderr, "ffgl-host: ended: %d of %zu instances de-instantiated\n", ended, live.chain.size());
    return failed || live.chain.anyFailure() ? 1 : 0;
}

}  // namespace ffglhost
