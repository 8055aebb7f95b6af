// plugMain under bounded random calls, as a careless host might make them: random codes (most
// of them known ones), numbers and float bit patterns, and records of the right size filled
// with random bytes, against no instance and against a live one. What is random: every field
// of the viewport, parameter, time and texture records and the input count. What is not, because
// no host hands them over: pointers (the input array and its entries point at valid records or
// are null), the instance (0 or a live one) and HostFBO (the host's framebuffer). A
// de-instantiated live instance is made anew. After every call: no GL error, the host's state
// as it was, and the documented answers for codes that need no GL; at the end no GL object left.
//
// The codes and records are those of the module's generation: for the FFGL 2 module, in a core
// context, also its range, name, element, thumbnail, host, beat and event records, whose string,
// pixel and event buffers are as large as the record says or null, as a host hands them.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "FrostmirthFixture.h"
#include "HostSideState.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/GLStateSnapshot.h"
#include "RandomInput.h"
#include "ScaledCount.h"
#include "ffglhost/VirtualClock.h"

namespace reliability {
using ffglhost::GLNameCensus;
using ffglhost::GLNames;
using ffglhost::nextNames;
using ffglhost::largest;

namespace {

using ffglhost::GLStateSnapshot;

using ffglhost::isFail;

constexpr FFUInt32 ffgl15RecordCodes[] = {FF_SETPARAMETER, FF_PROCESSOPENGL, FF_SETTIME, FF_RESIZE, FF_INSTANTIATEGL};
constexpr FFUInt32 ffgl2RecordCodes[] = {FF_SETPARAMETER, FF_PROCESSOPENGL, FF_SETTIME, FF_RESIZE, FF_INSTANTIATEGL,
                                         FF_GET_PARAMETER_ELEMENT_VALUE, FF_SET_PARAMETER_ELEMENT_VALUE,
                                         FF_SET_BEATINFO, FF_SET_HOSTINFO, FF_GET_RANGE, FF_GET_THUMBNAIL,
                                         FF_GET_PARAMETER_EVENTS, FF_GET_PARAM_GROUP, FF_GET_PARAM_DISPLAY_NAME};
constexpr FFUInt32 inputSlots = 8;
constexpr FFUInt32 textBytes = 64;
constexpr FFUInt32 eventSlots = 4;

bool needsInstance(FFUInt32 code, bool ffgl2) {
    switch (code) {
    case FF_GETPARAMETERDISPLAY: case FF_SETPARAMETER: case FF_GETPARAMETER: case FF_GETIPUTSTATUS:
    case FF_PROCESSOPENGL: case FF_DEINSTANTIATEGL: case FF_SETTIME: case FF_CONNECT: case FF_DISCONNECT:
    case FF_RESIZE:
        return true;
    case FF_SET_PARAMETER_ELEMENT_VALUE: case FF_SET_BEATINFO: case FF_SET_HOSTINFO: case FF_SET_SAMPLERATE:
    case FF_GET_PARAMETER_EVENTS: case FF_ENABLE_PLUGIN_CAP: case FF_GET_PARAM_DISPLAY_NAME:
        return ffgl2;
    default:
        return false;
    }
}

// Codes no plug-in of this library answers but with FF_FAIL: FFGL 2 drops FF_INITIALISE and
// the CPU frame calls and adds its own, of which the option, file and separator ones have
// nothing to answer here.
bool isUnknown(FFUInt32 code, bool ffgl2) {
    if (code == FF_PROCESSFRAME || code == FF_INSTANTIATE || code == FF_DEINSTANTIATE ||
        code == FF_PROCESSFRAMECOPY || (code >= 24 && code <= 30))
        return true;
    if (!ffgl2) return code >= 34;
    return code == FF_INITIALISE || code == FF_GET_PARAMETER_ELEMENT_NAME || code == FF_GET_FILE_PARAMETER_EXTENSION ||
           code == FF_GET_SEPARATOR_ELEMENT_INDEX || code > FF_GET_PARAM_DISPLAY_NAME;
}

class PlugMainFuzz : public FrostmirthFixture {
protected:
    // Fresh random records for one call; the addresses stay valid until the next one.
    FFWord randomInput(FFUInt32 code) {
        viewport = {random.edgyNumber(), random.edgyNumber(), random.edgyNumber() % 20000, random.edgyNumber() % 20000};
        parameter = {random.percent(70) ? 0 : random.edgyNumber(), ffFloat(0.0f)};
        parameter.NewParameterValue.number = random.edgyFloatBits();
        const uint64_t timeBits = uint64_t(random.number()) << 32 | random.number();
        std::memcpy(&time, &timeBits, sizeof time);
        for (FFUInt32 i = 0; i < inputSlots; ++i) {
            FFGLTextureStruct& t = textures[i];
            t = input.record();
            if (random.percent(50)) t = {random.edgyNumber(), random.edgyNumber(), random.edgyNumber(),
                                         random.edgyNumber(), random.percent(50) ? input.name() : random.edgyNumber()};
            entries[i] = random.percent(15) ? nullptr : &t;
        }
        frame.numInputTextures = random.percent(80) ? random.below(inputSlots + 1) : random.edgyNumber() % inputSlots;
        frame.inputTextures = random.percent(10) ? nullptr : entries;
        frame.HostFBO = target.id();
        if (ffgl2) randomFfgl2Records();
        switch (code) {
        case FF_SETPARAMETER: return ffAddress(&parameter);
        case FF_PROCESSOPENGL: return ffAddress(&frame);
        case FF_SETTIME: return ffAddress(&time);
        case FF_RESIZE: case FF_INSTANTIATEGL: return ffAddress(&viewport);
        default: break;
        }
        if (ffgl2) {
            switch (code) {
            case FF_GET_PARAMETER_ELEMENT_VALUE: return ffAddress(&item);
            case FF_SET_PARAMETER_ELEMENT_VALUE: return ffAddress(&element);
            case FF_SET_BEATINFO: return ffAddress(&beat);
            case FF_SET_HOSTINFO: return ffAddress(&host);
            case FF_GET_RANGE: return ffAddress(&range);
            case FF_GET_THUMBNAIL: return ffAddress(&thumbnail);
            case FF_GET_PARAMETER_EVENTS: return ffAddress(&events);
            case FF_GET_PARAM_GROUP: case FF_GET_PARAM_DISPLAY_NAME: return ffAddress(&name);
            default: break;
            }
        }
        return random.percent(50) ? ffNumber(random.edgyNumber()) : ffNumber(random.edgyFloatBits());
    }

    FFUInt32 randomParameterNumber() { return random.percent(70) ? shakeParameter : random.edgyNumber(); }

    void randomFfgl2Records() {
        item = {randomParameterNumber(), random.percent(70) ? 0 : random.edgyNumber()};
        element = {randomParameterNumber(), random.percent(70) ? 0 : random.edgyNumber(), ffNumber(random.edgyFloatBits())};
        const uint32_t beatBits[2] = {random.edgyFloatBits(), random.edgyFloatBits()};
        std::memcpy(&beat, beatBits, sizeof beat);
        host = {random.percent(30) ? nullptr : "host", random.percent(30) ? nullptr : ""};
        range = {randomParameterNumber(), 0.0f, 0.0f};
        const uint32_t rangeBits[2] = {random.number(), random.number()};
        std::memcpy(&range.min, rangeBits, sizeof rangeBits);
        name = {randomParameterNumber(), {random.percent(15) ? nullptr : text, random.below(textBytes + 1)}};
        thumbnail = {random.edgyNumber(), random.edgyNumber(), random.percent(50) ? nullptr : thumbnailPixels.data()};
        events = {random.below(eventSlots + 1), random.percent(50) ? nullptr : eventBuffer};
    }

    void* instantiateLive() {
        const FFGLViewportStruct liveViewport = {0, 0, 64, 64};
        const FFWord answer = library.call(FF_INSTANTIATEGL, ffAddress(&liveViewport));
        return isFail(answer) ? nullptr : answer.address;
    }

    FFUInt32 randomCode() {
        if (random.percent(40)) {
            if (ffgl2) return ffgl2RecordCodes[random.below(std::size(ffgl2RecordCodes))];
            return ffgl15RecordCodes[random.below(std::size(ffgl15RecordCodes))];
        }
        return random.percent(90) ? random.below(ffgl2 ? 54 : 36) : random.edgyNumber();
    }

    void SetUp() override {
        FrostmirthFixture::SetUp();
        ffgl2 = library.generation() == ffglhost::Generation::Ffgl2;
    }

    bool ffgl2 = false;
    RandomInput random{0x5eed0004};
    FFGLViewportStruct viewport{};
    SetParameterStruct parameter{};
    double time = 0.0;
    FFGLTextureStruct textures[inputSlots]{};
    FFGLTextureStruct* entries[inputSlots]{};
    ProcessOpenGLStruct frame{};
    FFGL2ItemQuery item{};
    FFGL2SetElementValue element{};
    FFGL2BeatInfo beat{};
    FFGL2HostInfo host{};
    FFGL2Range range{};
    char text[textBytes]{};
    FFGL2GetString name{};
    // Room for the module's thumbnail, which hosts size by asking first.
    std::vector<FFUInt32> thumbnailPixels = std::vector<FFUInt32>(160 * 120);
    FFGL2Thumbnail thumbnail{};
    FFGL2ParameterEvent eventBuffer[eventSlots]{};
    FFGL2GetParameterEvents events{};
};

TEST_F(PlugMainFuzz, RandomCallsAnswerAsDocumentedAndLeaveTheHostAsItWas) {
    const GLNameCensus before(nextNames());
    target.bind();
    const GLStateSnapshot hostState(hostStateRows());
    void* live = instantiateLive();
    ASSERT_NE(live, nullptr);
    GLNames seen = nextNames();
    const int calls = scaledCount(4000, 1500);
    for (int call = 0; call < calls; ++call) {
        ffglhost::virtualclock::advance(secondsPerFrame * random.below(40));
        const FFUInt32 code = randomCode();
        void* instance = random.percent(60) ? live : nullptr;
        const FFWord answer = library.call(code, randomInput(code), instance);
        SCOPED_TRACE("call " + std::to_string(call) + ": code " + std::to_string(code) +
                     (instance ? " on the live instance" : " without an instance"));
        if (isUnknown(code, ffgl2) || (instance == nullptr && needsInstance(code, ffgl2))) {
            ASSERT_TRUE(isFail(answer)) << "an unknown or instance-less call did not fail";
        }
        if (ffgl2 && code == FF_GET_PARAMETER_EVENTS && !isFail(answer)) {
            ASSERT_EQ(events.count, 0u) << "parameter events pending";
        }
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        ASSERT_EQ(GLStateSnapshot(hostStateRows()).differencesFrom(hostState), "") << "the call changed the host's state";
        if (code == FF_INSTANTIATEGL && !isFail(answer)) {
            seen = largest(seen, nextNames());
            ASSERT_EQ(library.call(FF_DEINSTANTIATEGL, ffNumber(0), answer.address).number, FF_SUCCESS);
        }
        if (code == FF_DEINSTANTIATEGL && instance == live) {
            live = instantiateLive();
            ASSERT_NE(live, nullptr) << "no new live instance";
        }
    }
    seen = largest(seen, nextNames());
    EXPECT_EQ(library.call(FF_DEINSTANTIATEGL, ffNumber(0), live).number, FF_SUCCESS);
    EXPECT_EQ(GLNameCensus(largest(seen, nextNames())).leftSince(before), "") << "GL objects outlive the instances";
}

}  // namespace
}  // namespace reliability
