/*
 * Drives one plug-in from its opening queries to its rendered frames, in the order and manner of
 * the chosen profile. open() runs the profile's steps and fills the description, which
 * instantiate() and processTextures() then consult for the generation, the parameters and the wish
 * for host time, so it has to come first. Each frame then moves the frame count on, sends the
 * time, binds the target and draws. The session keeps references to the library and the profile,
 * so both must outlive it.
 */
#include "ffglhost/HostSession.h"

#include <cstring>

#include <cmath>

#include "ffglhost/Ffgl2Queries.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostIdentity.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/PluginInstance.h"
#include "ffglhost/PluginLibrary.h"
#include "ffglhost/VirtualClock.h"

namespace ffglhost {

namespace {

std::string fixedText(const char* field, size_t size) {
    // The fixed-size fields need not end in a null: a four-character ID fills its field
    // completely, so the scan stops at the field's size.
    return std::string(field, strnlen(field, size));
}

std::string text(const char* value) {
    return value != nullptr ? value : "";
}

}  // namespace

HostSession::HostSession(PluginLibrary& library, const HostProfile& profile, double framesPerSecond,
                         bool virtualClock)
    : library(library), hostProfile(profile), frameRate(framesPerSecond), ownsClock(virtualClock) {
    if (ownsClock) virtualclock::switchOn(virtualClockStart);
}

HostSession::~HostSession() {
    if (ownsClock) virtualclock::switchOff();
}

bool HostSession::open() {
    bool described = true;
    // runStep() stands left of the &&, so the later steps still run after one fails and the
    // description is filled as far as possible.
    for (OpeningStep step : hostProfile.opening) described = runStep(step) && described;
    return described;
}

bool HostSession::runStep(OpeningStep step) {
    switch (step) {
    case OpeningStep::Initialise:
        return library.initialise();
    case OpeningStep::Info: {
        const PluginInfoStruct* info = library.info();
        if (info == nullptr) return false;
        plugin.name = fixedText(info->PluginName, sizeof info->PluginName);
        plugin.uniqueID = fixedText(info->PluginUniqueID, sizeof info->PluginUniqueID);
        plugin.generation = library.generation();
        plugin.type = info->PluginType;
        plugin.apiMajorVersion = info->APIMajorVersion;
        plugin.apiMinorVersion = info->APIMinorVersion;
        return true;
    }
    case OpeningStep::ExtendedInfo: {
        const PluginExtendedInfoStruct* info = library.extendedInfo();
        if (info == nullptr) return false;
        plugin.pluginMajorVersion = info->PluginMajorVersion;
        plugin.pluginMinorVersion = info->PluginMinorVersion;
        plugin.description = text(info->Description);
        plugin.about = text(info->About);
        return true;
    }
    case OpeningStep::Capabilities:
        // Set before the answers arrive, so readCapabilities() does not ask again after an opening
        // that included this step.
        capabilitiesRead = true;
        // FFGL 2 dropped the capability: every 2.x plug-in draws with OpenGL, and answers it 0.
        plugin.processOpenGL = library.generation() == Generation::Ffgl2 ||
                               library.capability(FF_CAP_PROCESSOPENGL) == FF_SUPPORTED;
        plugin.setTime = library.capability(FF_CAP_SETTIME) == FF_SUPPORTED;
        plugin.minInputs = library.capability(FF_CAP_MINIMUMINPUTFRAMES);
        plugin.maxInputs = library.capability(FF_CAP_MAXIMUMINPUTFRAMES);
        if (library.generation() == Generation::Ffgl2)
            plugin.topLeftOrientation = library.capability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION) == FF_SUPPORTED;
        return true;
    case OpeningStep::Parameters:
        plugin.parameters = library.parameters();
        return true;
    case OpeningStep::Presentation: {
        plugin.shortName = shortName(library);
        Thumbnail thumbnail;
        std::string error;
        // A thumbnail is optional: without one the size keeps its defaults, an error text becomes
        // a warning, and the step succeeds either way.
        if (readThumbnail(library, false, thumbnail, error)) {
            plugin.thumbnailWidth = thumbnail.width;
            plugin.thumbnailHeight = thumbnail.height;
        } else if (!error.empty()) {
            library.warn(error);
        }
        return true;
    }
    }
    return false;
}

void HostSession::readCapabilities() {
    if (!capabilitiesRead) runStep(OpeningStep::Capabilities);
}

bool HostSession::instantiate(PluginInstance& instance, const FFGLViewportStruct& viewport) {
    if (!instance.instantiate(viewport)) return false;
    bool accepted = true;
    // The generation comes from the Info step, so before open() this test would not yet know the
    // plug-in's answer.
    if (plugin.generation == Generation::Ffgl2) {
        accepted = instance.setHostInfo(hostName, hostVersion());
        // The call comes before the &&, so the sample rate is sent even when the host info was
        // refused. The defaults below follow the same pattern: one refusal does not stop the rest.
        accepted = instance.setSampleRate(sampleRate) && accepted;
    }
    if (!hostProfile.pushesDefaults) return accepted;
    for (const ParameterInfo& parameter : plugin.parameters) {
        const bool done = parameter.isText(plugin.generation)
                              ? instance.setParameterText(parameter.number, parameter.defaultText.c_str())
                              : instance.setParameter(parameter.number, parameter.defaultValue);
        accepted = done && accepted;
    }
    return accepted;
}

bool HostSession::makeInputTexture(HostTexture& texture, const Image& picture) const {
    return texture.create(picture, hostProfile.padsTextures);
}

void HostSession::advanceFrame() {
    ++frameCount;
    // At 25 frames per second the clock moves 0.04 s. As the count goes up before drawing, the
    // first renderFrame() shows time 0.04, not 0.
    if (ownsClock) virtualclock::advance(1.0 / frameRate);
}

void HostSession::advanceFrameTo(double seconds) {
    ++frameCount;
    // Nothing resets this, so a later advanceFrame() still counts the frame but leaves
    // currentTime() at the last given seconds.
    live = true;
    liveSeconds = seconds;
}

bool HostSession::processFrame(PluginInstance& instance, const std::vector<const HostTexture*>& inputs,
                               const HostFramebuffer& target) {
    std::vector<FFGLTextureStruct> records;
    records.reserve(inputs.size());
    for (const HostTexture* input : inputs) records.push_back(input->record());
    return processTextures(instance, records, target);
}

bool HostSession::processTextures(PluginInstance& instance, const std::vector<FFGLTextureStruct>& inputs,
                                  const HostFramebuffer& target) {
    if (hostProfile.setsTimeEveryFrame || plugin.setTime) sendTime(instance);
    if (plugin.generation == Generation::Ffgl1) {
        target.bind();
        return instance.processTextures(inputs, target.id());
    }
    // The bar phase runs from 0 up to but not including 1. At 120 beats per minute, 2.5 s is 5
    // beats, one beat into the second bar, which gives 1 / 4 = 0.25.
    const double beats = currentTime() * beatsPerMinute / 60.0;
    bool done = instance.setBeatInfo(float(beatsPerMinute), float(std::fmod(beats, beatsPerBar) / beatsPerBar));
    // Bound after the time and beat calls, so that the plug-in draws into the target whatever
    // those calls left bound.
    target.bind();
    // Drawing goes ahead even if the beat info was refused, and the events are fetched even if
    // drawing failed; either failure still makes the result false.
    done = instance.processTextures(inputs, target.id()) && done;
    return instance.takeParameterEvents(events) && done;
}

// Hosts that send the time to every plug-in ignore the answer of one that does not announce
// host time; one that announces it and fails is worth a single warning.
void HostSession::sendTime(PluginInstance& instance) {
    // The time is sent first in every case; the other two tests only decide whether a failure is
    // worth the warning.
    if (instance.offerTime(currentTime()) || !plugin.setTime || timeFailureWarned) return;
    timeFailureWarned = true;
    library.warn("FF_SETTIME failed, although the plug-in announces host time (said once)");
}

bool HostSession::renderFrame(PluginInstance& instance, const std::vector<const HostTexture*>& inputs,
                              const HostFramebuffer& target) {
    advanceFrame();
    return processFrame(instance, inputs, target);
}

}  // namespace ffglhost
