#pragma once
// The host side of one group of checks in its child process: a headless context whose window
// framebuffer (HostFBO 0) has the check's size, a framebuffer object of that size, the
// plug-in loaded and opened as one host opens it, input textures as that host makes them, and
// frames on the virtual clock, with FF_SETTIME only for a plug-in that announces it.
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGLContext.h"
#include "check/CheckOptions.h"
#include "check/CheckRecorder.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostProfile.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

// "GL error GL_INVALID_OPERATION left behind\n" for a GL error pending, or empty; clears it.
std::string glErrorLeft();

// A picture whose every pixel differs: red across, green up, blue by `variant`.
Image checkPicture(int width, int height, int variant);

class PluginBench {
public:
    // Hosts as `profile` does (an FFGL 2 plug-in as FFGL 2 hosts do, in the context its
    // generation wants); records what goes wrong in setting up as a failed "setup" check.
    PluginBench(const CheckOptions& options, const HostProfile& profile, CheckRecorder& recorder);
    PluginBench(const PluginBench&) = delete;
    PluginBench& operator=(const PluginBench&) = delete;

    // The context, both framebuffers and the module loaded; false when any of it fails.
    bool prepare();
    // prepare(), the plug-in opened in the profile's order, then readAnnouncements().
    bool open();
    // The type and capabilities read as hosts read them, and the input textures made for them.
    bool readAnnouncements();

    int width() const { return options.width; }
    int height() const { return options.height; }
    FFGLViewportStruct viewport() const;
    const CheckOptions& checkOptions() const { return options; }
    const HostProfile& profile() const { return hostProfile; }
    HostSession& session() { return hostSession; }
    PluginLibrary library;

    // What the plug-in announced.
    FFUInt32 minInputs = 0;
    FFUInt32 maxInputs = 0;
    bool announcesTime = false;
    bool isSource = false;
    // The inputs a frame gets: as many as the plug-in needs, one at least for an effect.
    const std::vector<const HostTexture*>& inputs() const { return inputList; }
    // The inputs made anew from a picture of that size, padded or not.
    bool makeInputs(int width, int height, bool padded);

    HostFramebuffer objectTarget;  // HostFBO non-zero
    HostFramebuffer windowTarget;  // HostFBO 0

    // The virtual clock and the host's time back at the start.
    void restartClock();
    // One frame interval on.
    void advanceClock();
    // FF_SETTIME where announced (a failure counted in setTimeFailures), for FFGL 2
    // FF_SET_BEATINFO, then FF_PROCESSOPENGL into `hostFbo`, which the caller has bound with its
    // viewport, and for FFGL 2 FF_GET_PARAMETER_EVENTS (a failure counted in eventFailures).
    bool process(PluginInstance& instance, GLuint hostFbo, const std::vector<const HostTexture*>& frameInputs);
    // advanceClock, `target` bound, process with the inputs.
    bool frame(PluginInstance& instance, const HostFramebuffer& target);
    int setTimeFailures = 0;
    int eventFailures = 0;
    Generation generation() const { return options.generation; }

private:
    const CheckOptions& options;
    const HostProfile& hostProfile;
    CheckRecorder& recorder;
    headless::HeadlessGLContext context;
    HostSession hostSession;
    std::vector<std::unique_ptr<HostTexture>> inputTextures;
    std::vector<const HostTexture*> inputList;
    int frameCount = 0;
};

// A live instance at the bench's viewport, or null.
std::unique_ptr<PluginInstance> instantiateAt(PluginLibrary& library, const FFGLViewportStruct& viewport);

}  // namespace ffglhost
