#pragma once
// The plug-ins of play, chained as VJ hosts chain effects on a layer: the first draws on the
// inputs, each next one on what the one before drew (its framebuffer's colour texture as its
// input 0). A module named twice is loaded once and gets two instances. Every instance draws
// into a framebuffer object of the window's size, the last one straight into the window's
// framebuffer 0 where the window has that size, as hosts draw their output.
#include <memory>
#include <string>
#include <vector>

#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/ParameterSchedule.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"
#include "play/PlayOptions.h"

namespace ffglhost {

class HostTexture;

class LiveChain {
public:
    LiveChain() = default;
    // De-instantiates every instance, then de-initialises and unloads the modules.
    ~LiveChain() { close(); }
    LiveChain(const LiveChain&) = delete;
    LiveChain& operator=(const LiveChain&) = delete;

    // Loads and opens every module of the chain in the profile's order, and checks each
    // link's --set and --event; false with the reason printed.
    bool open(const PlayOptions& options, double framesPerSecond);
    size_t size() const { return links.size(); }
    const PluginDescription& description(size_t link) const { return links[link].session->description(); }
    // The first plug-in's session, which makes the input textures.
    const HostSession& firstSession() const { return *links.front().session; }

    // With the GL context current: a framebuffer per link and FF_INSTANTIATEGL with that
    // viewport; false with the reason printed.
    bool instantiate(int width, int height);
    // New framebuffers of that size and FF_RESIZE with the new viewport to every instance.
    bool resize(int width, int height);
    // One frame of every link at `seconds` of the wall clock, the --set and --event due by
    // then sent first, the last link into the window when `intoWindow`; false when a plug-in
    // failed the frame (said by the library).
    bool draw(const std::vector<const HostTexture*>& inputs, double seconds, bool intoWindow);
    // What the last frame was drawn into: the window's framebuffer or the last link's own.
    const HostFramebuffer& output() const { return *drawnInto; }
    int width() const { return window.getWidth(); }
    int height() const { return window.getHeight(); }

    bool setParameter(size_t link, FFUInt32 number, float value);
    bool setParameterText(size_t link, FFUInt32 number, const std::string& text);
    // Every failure any module reported.
    bool anyFailure() const;
    // De-instantiates and unloads (for the clean end); answers how many instances were live and
    // are gone now. Nothing the second time.
    int close();

private:
    struct Module {
        std::unique_ptr<PluginLibrary> library;
        std::unique_ptr<HostSession> session;
    };
    struct Link {
        Module* module = nullptr;
        HostSession* session = nullptr;
        std::unique_ptr<PluginInstance> instance;
        std::unique_ptr<HostFramebuffer> framebuffer;
        ParameterSchedule schedule;
    };
    bool makeFramebuffers(int width, int height);

    std::vector<std::unique_ptr<Module>> modules;
    std::vector<std::string> modulePaths;
    std::vector<Link> links;
    HostFramebuffer window;  // framebuffer 0 at the chain's size
    const HostFramebuffer* drawnInto = &window;
};

}  // namespace ffglhost
