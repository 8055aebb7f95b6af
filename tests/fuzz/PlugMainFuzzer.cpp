// plugMain under call sequences a careless host might make: each input is a run of calls whose
// codes (most of them known ones), numbers, float bits and record fields come from the input;
// the pointers do not, as no host hands over others: records, the input array and its entries
// point at valid memory or are null. The instance is null, a live one, or one of a host's
// mistakes: an instance this input destroyed (a second FF_DEINSTANTIATEGL among them) or a
// pointer never handed out, which must be answered FF_FAIL. The module FROSTMIRTH_MODULE names is
// loaded once, on a headless context, with one live instance that outlasts the inputs; the
// instances an input makes are destroyed at its end. After every call no GL error, after every
// input the host's GL state as it was; answers that are addresses are read.
//
// PLUGMAIN_FFGL2 says the module's generation. For FFGL 2 the context is a 4.1 core one, the host's
// state the core table, and the codes FFGL 2's, with its records: range, element, name, thumbnail,
// host, beat and event queries, whose buffers are as large as the record says or null.
//
// The plug-in's wall clock is virtual while an input runs, starting at the real time and moved
// on by the input (at most maxFrames frame intervals per call), and real between inputs, where
// libFuzzer reads the same clock for its own run time and time-outs.
#include <GL/gl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "HeadlessGLContext.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/GLStateSnapshot.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostTexture.h"
#include "ffglhost/Image.h"
#include "ffglhost/PluginLibrary.h"
#include "ffglhost/VirtualClock.h"

namespace {

using ffglhost::isFail;

constexpr bool ffgl2 = PLUGMAIN_FFGL2;

constexpr FFUInt32 ffgl15Codes[] = {
    FF_GETINFO, FF_INITIALISE, FF_DEINITIALISE, FF_GETNUMPARAMETERS, FF_GETPARAMETERNAME,
    FF_GETPARAMETERDEFAULT, FF_GETPARAMETERDISPLAY, FF_SETPARAMETER, FF_GETPARAMETER, FF_GETPLUGINCAPS,
    FF_GETEXTENDEDINFO, FF_GETPARAMETERTYPE, FF_GETIPUTSTATUS, FF_PROCESSOPENGL, FF_INSTANTIATEGL,
    FF_DEINSTANTIATEGL, FF_SETTIME, FF_CONNECT, FF_DISCONNECT, FF_RESIZE, FF_GETNUMPARAMETERELEMENTS,
    FF_GETPARAMETERUSAGE, FF_GETPLUGINSHORTNAME};
constexpr FFUInt32 ffgl2Codes[] = {
    FF_GETINFO, FF_INITIALISE_V2, FF_DEINITIALISE, FF_GETNUMPARAMETERS, FF_GETPARAMETERNAME,
    FF_GETPARAMETERDEFAULT, FF_GETPARAMETERDISPLAY, FF_SETPARAMETER, FF_GETPARAMETER, FF_GETPLUGINCAPS,
    FF_GETEXTENDEDINFO, FF_GETPARAMETERTYPE, FF_GETIPUTSTATUS, FF_PROCESSOPENGL, FF_INSTANTIATEGL,
    FF_DEINSTANTIATEGL, FF_SETTIME, FF_CONNECT, FF_DISCONNECT, FF_RESIZE, FF_GETNUMPARAMETERELEMENTS,
    FF_GETPARAMETERUSAGE, FF_GETPLUGINSHORTNAME, FF_GET_PARAMETER_ELEMENT_NAME,
    FF_GET_PARAMETER_ELEMENT_VALUE, FF_SET_PARAMETER_ELEMENT_VALUE, FF_SET_BEATINFO, FF_SET_HOSTINFO,
    FF_SET_SAMPLERATE, FF_GET_RANGE, FF_GET_THUMBNAIL, FF_GET_NUM_FILE_PARAMETER_EXTENSIONS,
    FF_GET_FILE_PARAMETER_EXTENSION, FF_GET_PARAMETER_VISIBILITY, FF_GET_PARAMETER_EVENTS,
    FF_GET_NUM_ELEMENT_SEPARATORS, FF_GET_SEPARATOR_ELEMENT_INDEX, FF_ENABLE_PLUGIN_CAP, FF_GET_PARAM_GROUP,
    FF_GET_PARAM_DISPLAY_NAME};
// The codes that act on an instance, which a wrong instance pointer must fail (FFGL 2's element
// value and visibility take the prototype only when no instance is given).
const std::set<FFUInt32> ffgl15InstanceCodes = {
    FF_GETPARAMETERDISPLAY, FF_SETPARAMETER, FF_GETPARAMETER, FF_GETIPUTSTATUS, FF_PROCESSOPENGL,
    FF_DEINSTANTIATEGL, FF_SETTIME, FF_CONNECT, FF_DISCONNECT, FF_RESIZE};
const std::set<FFUInt32> ffgl2InstanceCodes = {
    FF_GETPARAMETERDISPLAY, FF_SETPARAMETER, FF_GETPARAMETER, FF_GETIPUTSTATUS, FF_PROCESSOPENGL,
    FF_DEINSTANTIATEGL, FF_SETTIME, FF_CONNECT, FF_DISCONNECT, FF_RESIZE, FF_GET_PARAMETER_ELEMENT_VALUE,
    FF_SET_PARAMETER_ELEMENT_VALUE, FF_SET_BEATINFO, FF_SET_HOSTINFO, FF_SET_SAMPLERATE,
    FF_GET_PARAMETER_VISIBILITY, FF_GET_PARAMETER_EVENTS, FF_ENABLE_PLUGIN_CAP, FF_GET_PARAM_DISPLAY_NAME};
const std::set<FFUInt32>& instanceCodes = ffgl2 ? ffgl2InstanceCodes : ffgl15InstanceCodes;
constexpr size_t inputSlots = 8;
constexpr size_t eventSlots = 4;
constexpr int maxCallsPerInput = 32;
constexpr int maxFrames = 10;
constexpr size_t maxInstancesPerInput = 2;

void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

struct Host {
    headless::HeadlessGLContext context;
    ffglhost::PluginLibrary library;
    ffglhost::HostTexture input;
    ffglhost::HostFramebuffer target;
    void* live = nullptr;

    void* instantiate() {
        const FFGLViewportStruct viewport = {0, 0, 64, 64};
        target.bind();
        const FFWord answer = library.call(FF_INSTANTIATEGL, ffAddress(&viewport));
        return isFail(answer) ? nullptr : answer.address;
    }
};

Host* host = nullptr;

// The records of one call, filled from the input; their addresses stay valid for the call.
struct Records {
    FFGLViewportStruct viewport{};
    SetParameterStruct parameter{};
    double time = 0.0;
    char text[64] = {};
    std::vector<FFUInt32> thumbnailPixels;
    FFGLTextureStruct textures[inputSlots]{};
    FFGLTextureStruct* entries[inputSlots]{};
    ProcessOpenGLStruct frame{};
    FFGL2ItemQuery item{};
    FFGL2SetElementValue element{};
    FFGL2BeatInfo beat{};
    FFGL2HostInfo hostInfo{};
    FFGL2Range range{};
    FFGL2GetString name{};
    FFGL2Thumbnail thumbnail{};
    FFGL2ParameterEvent eventBuffer[eventSlots]{};
    FFGL2GetParameterEvents events{};

    static FFUInt32 parameterNumber(FuzzedDataProvider& in) {
        return in.ConsumeBool() ? 0 : in.ConsumeIntegral<FFUInt32>();
    }

    // The records of FFGL 2's own codes; none of another code.
    bool fillFfgl2(FuzzedDataProvider& in, FFUInt32 code, FFWord& input) {
        switch (code) {
        case FF_GET_PARAMETER_ELEMENT_VALUE:
            item = {parameterNumber(in), in.ConsumeIntegralInRange<FFUInt32>(0, 2)};
            input = ffAddress(&item);
            return true;
        case FF_SET_PARAMETER_ELEMENT_VALUE:
            element = {parameterNumber(in), in.ConsumeIntegralInRange<FFUInt32>(0, 2),
                       ffNumber(in.ConsumeIntegral<FFUInt32>())};
            input = ffAddress(&element);
            return true;
        case FF_SET_BEATINFO:
            beat = {in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>()};
            input = ffAddress(&beat);
            return true;
        case FF_SET_HOSTINFO:
            hostInfo = {in.ConsumeBool() ? nullptr : "host", in.ConsumeBool() ? nullptr : text};
            input = ffAddress(&hostInfo);
            return true;
        case FF_GET_RANGE:
            range = {parameterNumber(in), in.ConsumeFloatingPoint<float>(), in.ConsumeFloatingPoint<float>()};
            input = ffAddress(&range);
            return true;
        case FF_GET_PARAM_GROUP:
        case FF_GET_PARAM_DISPLAY_NAME:
            name = {parameterNumber(in), {in.ConsumeBool() ? text : nullptr,
                                          in.ConsumeIntegralInRange<FFUInt32>(0, sizeof text)}};
            input = ffAddress(&name);
            return true;
        case FF_GET_THUMBNAIL:
            // Room for the module's thumbnail, which hosts size by asking first.
            thumbnailPixels.resize(160 * 120);
            thumbnail = {in.ConsumeIntegral<FFUInt32>(), in.ConsumeIntegral<FFUInt32>(),
                         in.ConsumeBool() ? thumbnailPixels.data() : nullptr};
            input = ffAddress(&thumbnail);
            return true;
        case FF_GET_PARAMETER_EVENTS:
            events = {in.ConsumeIntegralInRange<FFUInt32>(0, eventSlots), in.ConsumeBool() ? eventBuffer : nullptr};
            input = ffAddress(&events);
            return true;
        default:
            return false;
        }
    }

    FFWord fill(FuzzedDataProvider& in, FFUInt32 code) {
        if (FFWord input{}; ffgl2 && fillFfgl2(in, code, input)) return input;
        switch (code) {
        case FF_SETPARAMETER: {
            parameter.ParameterNumber = in.ConsumeBool() ? 0 : in.ConsumeIntegral<FFUInt32>();
            const std::string chars = in.ConsumeRandomLengthString(sizeof text - 1);
            std::copy(chars.begin(), chars.end(), text);
            parameter.NewParameterValue = in.ConsumeBool() ? ffAddress(text) : ffNumber(in.ConsumeIntegral<FFUInt32>());
            return ffAddress(&parameter);
        }
        case FF_PROCESSOPENGL:
            for (size_t i = 0; i < inputSlots; ++i) {
                textures[i] = host->input.record();
                if (in.ConsumeBool())
                    textures[i] = {in.ConsumeIntegral<FFUInt32>(), in.ConsumeIntegral<FFUInt32>(),
                                   in.ConsumeIntegral<FFUInt32>(), in.ConsumeIntegral<FFUInt32>(),
                                   in.ConsumeBool() ? host->input.name() : in.ConsumeIntegral<FFUInt32>()};
                entries[i] = in.ConsumeIntegralInRange(0, 6) == 0 ? nullptr : &textures[i];
            }
            frame.numInputTextures = in.ConsumeIntegralInRange<FFUInt32>(0, inputSlots);
            frame.inputTextures = in.ConsumeIntegralInRange(0, 9) == 0 ? nullptr : entries;
            frame.HostFBO = host->target.id();
            return ffAddress(&frame);
        case FF_SETTIME:
            time = in.ConsumeFloatingPoint<double>();
            return ffAddress(&time);
        case FF_RESIZE:
        case FF_INSTANTIATEGL:
            viewport = {in.ConsumeIntegral<FFUInt32>(), in.ConsumeIntegral<FFUInt32>(),
                        in.ConsumeIntegralInRange<FFUInt32>(0, 20000), in.ConsumeIntegralInRange<FFUInt32>(0, 20000)};
            return ffAddress(&viewport);
        default:
            return ffNumber(in.ConsumeBool() ? in.ConsumeIntegralInRange<FFUInt32>(0, 3) : in.ConsumeIntegral<FFUInt32>());
        }
    }
};

// Reads `size` bytes at an answer that is an address.
void readAnswer(FFWord answer, size_t size) {
    if (isFail(answer) || answer.address == nullptr) return;
    volatile unsigned sum = 0;
    const auto* bytes = static_cast<const unsigned char*>(answer.address);
    for (size_t i = 0; i < size; ++i) sum = sum + bytes[i];
}

void readAddressAnswer(FFUInt32 code, FFWord answer) {
    switch (code) {
    case FF_GETINFO: readAnswer(answer, sizeof(PluginInfoStruct)); break;
    case FF_GETEXTENDEDINFO: readAnswer(answer, sizeof(PluginExtendedInfoStruct)); break;
    case FF_GETPARAMETERNAME:
    case FF_GETPARAMETERDISPLAY: readAnswer(answer, 16); break;
    default: break;
    }
}

const std::vector<ffglhost::GLStateRow>& hostStateRows() {
    return ffgl2 ? ffglhost::coreStateRows() : ffglhost::compatibilityStateRows();
}

double realTime() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + now.tv_nsec * 1e-9;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    host = new Host;
    if (!host->context.create(0, 0, ffgl2 ? headless::GLProfile::Core : headless::GLProfile::Compatibility)) fail("no headless GL context: " + host->context.error());
    if (!host->library.load(FROSTMIRTH_MODULE)) fail(host->library.error());
    ffglhost::Image picture(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, {uint8_t(x * 4), uint8_t(y * 4), 160, 255});
    if (!host->input.create(picture, false) || !host->target.create(64, 64, false)) fail("no host texture or framebuffer");
    host->live = host->instantiate();
    if (!host->live) fail("the module refused an instance");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    ffglhost::virtualclock::switchOn(realTime());
    host->target.bind();
    const ffglhost::GLStateSnapshot hostState(hostStateRows());
    std::vector<void*> made;
    std::vector<void*> gone;
    for (int call = 0; call < maxCallsPerInput && in.remaining_bytes() > 0; ++call) {
        ffglhost::virtualclock::advance(in.ConsumeIntegralInRange(0, maxFrames) / 30.0);
        const FFUInt32 code = in.ConsumeIntegralInRange(0, 9) == 0 ? in.ConsumeIntegral<FFUInt32>()
                              : ffgl2                          ? in.PickValueInArray(ffgl2Codes)
                                                               : in.PickValueInArray(ffgl15Codes);
        Records records;
        void* instance = nullptr;
        switch (in.ConsumeIntegralInRange(0, 5)) {
        case 1: case 2: instance = host->live; break;
        case 3: instance = made.empty() ? nullptr : made[in.ConsumeIntegralInRange<size_t>(0, made.size() - 1)]; break;
        case 4: instance = gone.empty() ? nullptr : gone[in.ConsumeIntegralInRange<size_t>(0, gone.size() - 1)]; break;
        case 5: instance = in.ConsumeBool() ? static_cast<void*>(&records) : static_cast<void*>(records.text); break;
        default: break;
        }
        const bool mistaken = instance != nullptr && instance != host->live &&
                              std::find(made.begin(), made.end(), instance) == made.end();
        const FFWord input = records.fill(in, code);
        host->target.bind();
        const FFWord answer = host->library.call(code, input, instance);
        if (const GLenum error = glGetError(); error != GL_NO_ERROR)
            fail("code " + std::to_string(code) + " left GL error " + std::to_string(error));
        readAddressAnswer(code, answer);
        if (mistaken && instanceCodes.count(code) != 0 && !isFail(answer))
            fail("code " + std::to_string(code) + " on an instance never handed out or destroyed did not fail");
        if (code == FF_INSTANTIATEGL && !isFail(answer)) {
            made.push_back(answer.address);
            gone.erase(std::remove(gone.begin(), gone.end(), answer.address), gone.end());
            if (made.size() > maxInstancesPerInput) {
                host->library.call(FF_DEINSTANTIATEGL, ffNumber(0), made.front());
                gone.push_back(made.front());
                made.erase(made.begin());
            }
        }
        if (code == FF_DEINSTANTIATEGL && instance != nullptr && !isFail(answer)) {
            made.erase(std::remove(made.begin(), made.end(), instance), made.end());
            gone.push_back(instance);
            if (instance == host->live) host->live = nullptr;
            if (!host->live && !(host->live = host->instantiate())) fail("no new live instance");
        }
    }
    for (void* instance : made) host->library.call(FF_DEINSTANTIATEGL, ffNumber(0), instance);
    host->target.bind();
    const std::string changed = ffglhost::GLStateSnapshot(hostStateRows()).differencesFrom(hostState);
    if (!changed.empty()) fail("the calls changed the host's state:\n" + changed);
    ffglhost::virtualclock::switchOff();
    return 0;
}
