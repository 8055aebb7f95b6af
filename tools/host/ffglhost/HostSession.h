#pragma once
// A host's run of one plug-in: opens it in its profile's order, instantiates the way that host
// does, and renders frames at a fixed frame rate on the virtual wall clock, so that the
// plug-in's animation follows the frame count rather than the speed of this machine.
#include <vector>

#include "ffgl/FFGL2.h"
#include "ffglhost/HostProfile.h"
#include "ffglhost/PluginDescription.h"

namespace ffglhost {

class HostFramebuffer;
class HostTexture;
class PluginInstance;
class PluginLibrary;
struct Image;

// Where the virtual clock starts: a fixed time (November 2023), so that every run reads the
// same clock, and near enough to today's that a plug-in's tick arithmetic rounds as it does
// under a real host.
constexpr double virtualClockStart = 1.7e9;

class HostSession {
public:
    // With virtualClock, switches the virtual wall clock on at virtualClockStart for the life
    // of the session.
    HostSession(PluginLibrary& library, const HostProfile& profile, double framesPerSecond,
                bool virtualClock = true);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Runs the profile's opening steps and fills description(); false when the plug-in cannot
    // be initialised or describe itself.
    bool open();
    const PluginDescription& description() const { return plugin; }
    // The capability queries (OpenGL, host time, input counts), for a profile whose opening
    // does not make them; nothing when it did.
    void readCapabilities();
    const HostProfile& profile() const { return hostProfile; }

    // FF_INSTANTIATEGL; for FFGL 2 FF_SET_HOSTINFO and FF_SET_SAMPLERATE; then, for a profile
    // that does so, every default pushed.
    bool instantiate(PluginInstance& instance, const FFGLViewportStruct& viewport);
    // An input texture from the picture, padded or not as the profile's host does it.
    bool makeInputTexture(HostTexture& texture, const Image& picture) const;

    // Moves time on by one frame interval (the virtual clock with it).
    void advanceFrame();
    // Moves on by one frame to `seconds` of the wall clock, as a live host does: currentTime()
    // is that time from then on.
    void advanceFrameTo(double seconds);
    // One frame of `instance` at the current time: FF_SETTIME where the plug-in announces host
    // time, and to every plug-in for a profile that sends it to all (its answer judged only
    // where the plug-in announces host time, see sendTime), for FFGL 2 FF_SET_BEATINFO, then
    // FF_PROCESSOPENGL into `target`, bound here with its viewport; for FFGL 2 then
    // FF_GET_PARAMETER_EVENTS, whose events parameterEvents() holds until the next.
    bool processFrame(PluginInstance& instance, const std::vector<const HostTexture*>& inputs,
                      const HostFramebuffer& target);
    // The same with the inputs' records (another plug-in's frame, say).
    bool processTextures(PluginInstance& instance, const std::vector<FFGLTextureStruct>& inputs,
                         const HostFramebuffer& target);
    // advanceFrame, then processFrame.
    bool renderFrame(PluginInstance& instance, const std::vector<const HostTexture*>& inputs,
                     const HostFramebuffer& target);

    // Seconds since the session began: frame count / frame rate, or the wall clock's time given
    // to advanceFrameTo.
    double currentTime() const { return live ? liveSeconds : frameCount / frameRate; }
    int frames() const { return frameCount; }
    double framesPerSecond() const { return frameRate; }
    // A rate chosen once the session is open (a render learns it from its inputs); before the
    // first frame.
    void setFramesPerSecond(double framesPerSecond) { frameRate = framesPerSecond; }
    // The tempo FF_SET_BEATINFO tells (120 unless set), in 4/4 from the session's start.
    void setBeatsPerMinute(double bpm) { beatsPerMinute = bpm; }
    // The events the plug-in reported after the last frame.
    const std::vector<FFGL2ParameterEvent>& parameterEvents() const { return events; }

    // What FF_SET_SAMPLERATE tells: 48 kHz, the usual rate of a video's sound (the host plays none).
    static constexpr FFUInt32 sampleRate = 48000;
    static constexpr double beatsPerBar = 4.0;

private:
    bool runStep(OpeningStep step);
    void sendTime(PluginInstance& instance);

    PluginLibrary& library;
    const HostProfile& hostProfile;
    double frameRate;
    bool ownsClock;
    int frameCount = 0;
    bool live = false;
    double liveSeconds = 0.0;
    PluginDescription plugin;
    bool capabilitiesRead = false;
    bool timeFailureWarned = false;
    double beatsPerMinute = 120.0;
    std::vector<FFGL2ParameterEvent> events;
};

}  // namespace ffglhost
