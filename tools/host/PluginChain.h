#pragma once
// Plug-ins chained as VJ hosts chain effects on a layer: the first draws on the inputs, each
// next one on what the one before drew (its framebuffer's colour texture as its input 0), each
// with its own --set and --event. A module named twice is loaded once and gets two instances.
// Every instance draws into a framebuffer object of the chain's size; the last one, where the
// caller asks, straight into the window's framebuffer 0, as hosts draw their output.
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/ParameterSchedule.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

class HostTexture;

class PluginChain {
public:
    PluginChain() = default;
    // De-instantiates every instance, then de-initialises and unloads the modules it loaded.
    ~PluginChain() { close(); }
    PluginChain(const PluginChain&) = delete;
    PluginChain& operator=(const PluginChain&) = delete;

    // A module the caller opened already, for links that name its path: it is neither
    // de-initialised nor unloaded here.
    void adopt(const std::string& path, PluginLibrary& library, HostSession& session);
    // Loads and opens every module of the links in the profile's order (the wall clock theirs:
    // a render's virtual clock is its first session's), and checks each link's --set and
    // --event; false with the reason printed.
    bool open(const std::vector<ChainLink>& chain, int hostProfile, double framesPerSecond);
    size_t size() const { return links.size(); }
    const PluginDescription& description(size_t link) const { return links[link].session->description(); }
    // The first link's session, which makes the input textures.
    const HostSession& firstSession() const { return *links.front().session; }

    // With the GL context current: a framebuffer per link and FF_INSTANTIATEGL with that
    // viewport; false with the reason printed.
    bool instantiate(int width, int height);
    // New framebuffers of that size and FF_RESIZE with the new viewport to every instance.
    bool resize(int width, int height);
    // One frame of every link at `seconds`, the --set and --event due by then sent first, the
    // first over `inputs`, the last into the window when `intoWindow`; false when a plug-in
    // failed the frame (said by the library).
    bool draw(const std::vector<FFGLTextureStruct>& inputs, double seconds, bool intoWindow = false);
    bool draw(const std::vector<const HostTexture*>& inputs, double seconds, bool intoWindow = false);
    // What the last frame was drawn into: the window's framebuffer or the last link's own.
    const HostFramebuffer& output() const { return *drawnInto; }
    int width() const { return window.getWidth(); }
    int height() const { return window.getHeight(); }

    bool setParameter(size_t link, FFUInt32 number, float value);
    bool setParameterText(size_t link, FFUInt32 number, const std::string& text);
    // Whether a module reported a failure.
    bool anyFailure() const;
    // De-instantiates, de-initialises and unloads (for the clean end); answers how many
    // instances were live and are gone now. Nothing the second time.
    int close();

private:
    struct Module {
        std::string path;
        PluginLibrary* library = nullptr;
        HostSession* session = nullptr;
        std::unique_ptr<PluginLibrary> ownLibrary;  // none for an adopted module
        std::unique_ptr<HostSession> ownSession;
    };
    struct Link {
        Module* module = nullptr;
        HostSession* session = nullptr;
        std::unique_ptr<PluginInstance> instance;
        std::unique_ptr<HostFramebuffer> framebuffer;
        ParameterSchedule schedule;
    };
    Module* openModule(const std::string& path, int hostProfile, double framesPerSecond);
    bool makeFramebuffers(int width, int height);

    std::vector<std::unique_ptr<Module>> modules;
    std::vector<Link> links;
    HostFramebuffer window;  // framebuffer 0 at the chain's size
    const HostFramebuffer* drawnInto = &window;
};

}  // namespace ffglhost
