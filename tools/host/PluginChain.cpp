/*
 * Runs several plug-ins in a row, each drawing into a framebuffer that the next takes as its
 * input. A module is a loaded library with its session, shared by all links of the same path; a
 * link adds its own instance, schedule and framebuffer. The calls go in order: adopt() for a
 * library already loaded, open(), instantiate() with a GL context current, then draw() per frame,
 * and close() at the end.
 */
#include "PluginChain.h"

#include "RenderSchedule.h"
#include "ToolSetup.h"
#include "ffglhost/HostProfile.h"
#include "ffglhost/HostTexture.h"

namespace ffglhost {

// Library and session stay the caller's and must outlive their use here. The own pointers stay
// empty, which is how close() knows to leave both alone. Links opened later with the same path
// reuse this module.
void PluginChain::adopt(const std::string& path, PluginLibrary& library, HostSession& session) {
    auto module = std::make_unique<Module>();
    module->path = path;
    module->library = &library;
    module->session = &session;
    modules.push_back(std::move(module));
}

PluginChain::Module* PluginChain::openModule(const std::string& path, int hostProfile, double framesPerSecond) {
    for (const auto& module : modules)
        if (module->path == path) return module.get();
    auto made = std::make_unique<Module>();
    made->path = path;
    made->ownLibrary = std::make_unique<PluginLibrary>();
    made->library = made->ownLibrary.get();
    if (!loadPlugin(*made->library, path)) return nullptr;
    // The GL context is made for the chain's first plug-in: the others must be of its generation.
    if (!modules.empty() && made->library->generation() != modules.front()->library->generation()) {
        complain("a chain takes plug-ins of one FFGL generation: " + path + " is not of " + modules.front()->path +
                 "'s");
        return nullptr;
    }
    made->ownSession = std::make_unique<HostSession>(*made->library, hostProfileFor(made->library->generation(), hostProfile),
                                                     framesPerSecond, false);
    made->session = made->ownSession.get();
    // Added before it is opened, so that anyFailure() and close() cover it even when a step below
    // fails.
    modules.push_back(std::move(made));
    Module& module = *modules.back();
    if (!module.session->open()) return nullptr;
    module.session->readCapabilities();
    return checkFfglSupport(*module.library) ? &module : nullptr;
}

bool PluginChain::open(const std::vector<ChainLink>& chain, int hostProfile, double framesPerSecond) {
    for (const ChainLink& chainLink : chain) {
        Link link;
        link.module = openModule(chainLink.pluginPath, hostProfile, framesPerSecond);
        if (link.module == nullptr) return false;
        link.session = link.module->session;
        // buildSchedule() reads its settings and events from Options, so this one carries nothing
        // but the link's own.
        Options given;
        given.settings = chainLink.settings;
        given.events = chainLink.events;
        if (!buildSchedule(given, framesPerSecond, link.session->description(), link.schedule)) return false;
        links.push_back(std::move(link));
    }
    return true;
}

bool PluginChain::makeFramebuffers(int width, int height) {
    window.create(width, height, true);
    for (Link& link : links) {
        // An existing framebuffer object is kept and only created anew at the given size, since
        // resize() comes through here too.
        if (!link.framebuffer) link.framebuffer = std::make_unique<HostFramebuffer>();
        if (!link.framebuffer->create(width, height, false)) {
            complain("cannot make a framebuffer of " + std::to_string(width) + "x" + std::to_string(height));
            return false;
        }
    }
    return true;
}

bool PluginChain::instantiate(int width, int height) {
    if (!makeFramebuffers(width, height)) return false;
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
    for (Link& link : links) {
        link.instance = std::make_unique<PluginInstance>(*link.module->library);
        if (!link.session->instantiate(*link.instance, viewport)) return false;
    }
    return true;
}

bool PluginChain::resize(int width, int height) {
    if (!makeFramebuffers(width, height)) return false;
    const FFGLViewportStruct viewport = {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
    bool resized = true;
    // resize() stands left of &&, so the remaining instances are resized even after one has
    // failed.
    for (Link& link : links) resized = link.instance->resize(viewport) && resized;
    return resized;
}

bool PluginChain::draw(const std::vector<const HostTexture*>& inputs, double seconds, bool intoWindow) {
    std::vector<FFGLTextureStruct> records;
    for (const HostTexture* input : inputs) records.push_back(input->record());
    return draw(records, seconds, intoWindow);
}

// Draws the links in order for one point in time. A failing link does not stop the others; it only
// makes the result false.
bool PluginChain::draw(const std::vector<FFGLTextureStruct>& inputs, double seconds, bool intoWindow) {
    bool drawn = true;
    for (size_t i = 0; i < links.size(); ++i) {
        Link& link = links[i];
        // Just the last link can go to the window. The earlier ones need their framebuffers, as
        // the next link reads from there.
        const HostFramebuffer& target = intoWindow && i + 1 == links.size() ? window : *link.framebuffer;
        link.session->advanceFrameTo(seconds);
        // Settings and events due by now must reach the instance before it draws this frame.
        link.schedule.applyUntil(*link.instance, seconds);
        target.clear(0.0f, 0.0f, 0.0f, 0.0f);
        // The first link gets all the caller's inputs, each later one exactly one texture: in a
        // chain of three, link 2 reads what link 1 has just drawn.
        const std::vector<FFGLTextureStruct> given = i == 0 ? inputs : std::vector<FFGLTextureStruct>{links[i - 1].framebuffer->record()};
        drawn = link.session->processTextures(*link.instance, given, target) && drawn;
        drawnInto = &target;
    }
    return drawn;
}

// `link` is the position in the chain, not checked here; the instance must have been made.
bool PluginChain::setParameter(size_t link, FFUInt32 number, float value) {
    return links[link].instance->setParameter(number, value);
}

bool PluginChain::setParameterText(size_t link, FFUInt32 number, const std::string& text) {
    return links[link].instance->setParameterText(number, text.c_str());
}

bool PluginChain::anyFailure() const {
    for (const auto& module : modules)
        if (!module->library->failures().empty()) return true;
    return false;
}

// Takes things down in reverse order of need: instances, framebuffers, sessions, then the
// libraries, whose code the instances run. Returns how many live instances were ended
// successfully.
int PluginChain::close() {
    int ended = 0;
    for (Link& link : links) {
        if (link.instance && link.instance->isLive() && link.instance->deinstantiate()) ++ended;
        link.instance.reset();
    }
    for (Link& link : links) link.framebuffer.reset();
    for (auto& module : modules) {
        module->ownSession.reset();
        // An adopted library has no ownLibrary and stays loaded for its owner.
        if (module->ownLibrary && module->ownLibrary->isLoaded()) module->ownLibrary->unload();
    }
    return ended;
}

}  // namespace ffglhost
