/*
 * Runs a chain of plug-ins, each link drawing on the texture of the one before. The calls go in
 * order: open loads modules and builds the schedules, instantiate makes framebuffers and
 * instances, and only then may draw, resize and the parameter setters run, as they use the
 * instances unchecked. Links naming the same module share its library and session but have their
 * own instance, framebuffer and schedule. close takes this down in reverse.
 */
#include "play/LiveChain.h"

#include "RenderSchedule.h"
#include "ToolSetup.h"
#include "ffglhost/HostProfile.h"

namespace ffglhost {

bool LiveChain::open(const PlayOptions& options, double framesPerSecond) {
    for (const ChainLink& chainLink : options.chain) {
        Module* module = nullptr;
        // Paths are compared as written, so two spellings of one file count as two modules.
        for (size_t i = 0; i < modulePaths.size(); ++i)
            if (modulePaths[i] == chainLink.pluginPath) module = modules[i].get();
        if (module == nullptr) {
            auto made = std::make_unique<Module>();
            made->library = std::make_unique<PluginLibrary>();
            if (!loadPlugin(*made->library, chainLink.pluginPath)) return false;
            made->session = std::make_unique<HostSession>(*made->library, *hostProfile(options.shared.hostProfile),
                                                          framesPerSecond, false);
            if (!made->session->open()) return false;
            made->session->readCapabilities();
            if (!checkFfglSupport(*made->library)) return false;
            module = made.get();
            // Added only after all checks have passed. Modules are held by pointer, so the raw
            // pointers in the links stay valid when this vector grows.
            modules.push_back(std::move(made));
            modulePaths.push_back(chainLink.pluginPath);
        }
        Link link;
        link.module = module;
        link.session = module->session.get();
        Options given;
        given.settings = chainLink.settings;
        given.events = chainLink.events;
        if (!buildSchedule(given, framesPerSecond, link.session->description(), link.schedule)) return false;
        links.push_back(std::move(link));
    }
    return true;
}

bool LiveChain::makeFramebuffers(int width, int height) {
    window.create(width, height, true);
    for (Link& link : links) {
        // A resize comes through here too: the framebuffer object is kept, so pointers to it stay
        // valid, and only create runs again.
        if (!link.framebuffer) link.framebuffer = std::make_unique<HostFramebuffer>();
        if (!link.framebuffer->create(width, height, false)) {
            complain("cannot make a framebuffer of " + std::to_string(width) + "x" + std::to_string(height));
            return false;
        }
    }
    return true;
}

bool LiveChain::instantiate(int width, int height) {
    if (!makeFramebuffers(width, height)) return false;
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
    for (Link& link : links) {
        link.instance = std::make_unique<PluginInstance>(*link.module->library);
        if (!link.session->instantiate(*link.instance, viewport)) return false;
    }
    return true;
}

bool LiveChain::resize(int width, int height) {
    if (!makeFramebuffers(width, height)) return false;
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
    bool resized = true;
    // The call stands before the &&, so the remaining instances are still resized after one has
    // failed.
    for (Link& link : links) resized = link.instance->resize(viewport) && resized;
    return resized;
}

bool LiveChain::draw(const std::vector<const HostTexture*>& inputs, double seconds, bool intoWindow) {
    bool drawn = true;
    for (size_t i = 0; i < links.size(); ++i) {
        Link& link = links[i];
        // Only the last link can go into the window; earlier ones need their own framebuffer,
        // whose texture the next link reads.
        const HostFramebuffer& target = intoWindow && i + 1 == links.size() ? window : *link.framebuffer;
        link.session->advanceFrameTo(seconds);
        // Due settings and events have to reach the instance before it draws this frame.
        link.schedule.applyUntil(*link.instance, seconds);
        target.clear(0.0f, 0.0f, 0.0f, 0.0f);
        // As in resize, drawing comes before the && so that a failed link doesn't stop those after
        // it.
        drawn = (i == 0 ? link.session->processFrame(*link.instance, inputs, target)
                        : link.session->processTextures(*link.instance, {links[i - 1].framebuffer->record()}, target)) &&
                drawn;
        // After the loop this is the last link's target, which output() hands out.
        drawnInto = &target;
    }
    return drawn;
}

bool LiveChain::setParameter(size_t link, FFUInt32 number, float value) {
    return links[link].instance->setParameter(number, value);
}

bool LiveChain::setParameterText(size_t link, FFUInt32 number, const std::string& text) {
    return links[link].instance->setParameterText(number, text.c_str());
}

bool LiveChain::anyFailure() const {
    for (const auto& module : modules)
        if (!module->library->failures().empty()) return true;
    return false;
}

int LiveChain::close() {
    int ended = 0;
    for (Link& link : links) {
        // Instances go first, while their library is still loaded. The reset below makes a second
        // close count 0.
        if (link.instance && link.instance->isLive() && link.instance->deinstantiate()) ++ended;
        link.instance.reset();
    }
    for (Link& link : links) link.framebuffer.reset();
    for (auto& module : modules) {
        // The session was built on the library, so it goes before the unload.
        module->session.reset();
        if (module->library->isLoaded()) module->library->unload();
    }
    return ended;
}

}  // namespace ffglhost
