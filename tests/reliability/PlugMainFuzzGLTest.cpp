// plugMain under bounded random calls, as a careless host might make them: random codes (most
// of them known ones), numbers and float bit patterns, and records of the right size filled
// with random bytes, against no instance and against a live one. What is random: every field
// of the viewport, parameter, time and texture records and the input count. What is not, because
// no host hands them over: pointers (the input array and its entries point at valid records or
// are null), the instance (0 or a live one) and HostFBO (the host's framebuffer). A
// de-instantiated live instance is made anew. After every call: no GL error, the host's state
// as it was, and the documented answers for codes that need no GL; at the end no GL object left.
#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "FrostmirthFixture.h"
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

constexpr FFUInt32 recordCodes[] = {FF_SETPARAMETER, FF_PROCESSOPENGL, FF_SETTIME, FF_RESIZE, FF_INSTANTIATEGL};
constexpr FFUInt32 inputSlots = 8;

bool needsInstance(FFUInt32 code) {
    switch (code) {
    case FF_GETPARAMETERDISPLAY: case FF_SETPARAMETER: case FF_GETPARAMETER: case FF_GETIPUTSTATUS:
    case FF_PROCESSOPENGL: case FF_DEINSTANTIATEGL: case FF_SETTIME: case FF_CONNECT: case FF_DISCONNECT:
    case FF_RESIZE:
        return true;
    default:
        return false;
    }
}

// Codes no plug-in of this library answers but with FF_FAIL.
bool isUnknown(FFUInt32 code) {
    return code == FF_PROCESSFRAME || code == FF_INSTANTIATE || code == FF_DEINSTANTIATE ||
           code == FF_PROCESSFRAMECOPY || (code >= 24 && code <= 30) || code >= 34;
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
        switch (code) {
        case FF_SETPARAMETER: return ffAddress(&parameter);
        case FF_PROCESSOPENGL: return ffAddress(&frame);
        case FF_SETTIME: return ffAddress(&time);
        case FF_RESIZE: case FF_INSTANTIATEGL: return ffAddress(&viewport);
        default: return random.percent(50) ? ffNumber(random.edgyNumber()) : ffNumber(random.edgyFloatBits());
        }
    }

    void* instantiateLive() {
        const FFGLViewportStruct liveViewport = {0, 0, 64, 64};
        const FFWord answer = library.call(FF_INSTANTIATEGL, ffAddress(&liveViewport));
        return isFail(answer) ? nullptr : answer.address;
    }

    FFUInt32 randomCode() {
        if (random.percent(40)) return recordCodes[random.below(std::size(recordCodes))];
        return random.percent(90) ? random.below(36) : random.edgyNumber();
    }

    RandomInput random{0x5eed0004};
    FFGLViewportStruct viewport{};
    SetParameterStruct parameter{};
    double time = 0.0;
    FFGLTextureStruct textures[inputSlots]{};
    FFGLTextureStruct* entries[inputSlots]{};
    ProcessOpenGLStruct frame{};
};

TEST_F(PlugMainFuzz, RandomCallsAnswerAsDocumentedAndLeaveTheHostAsItWas) {
    const GLNameCensus before(nextNames());
    target.bind();
    const GLStateSnapshot hostState;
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
        if (isUnknown(code) || (instance == nullptr && needsInstance(code))) {
            ASSERT_TRUE(isFail(answer)) << "an unknown or instance-less call did not fail";
        }
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        ASSERT_EQ(GLStateSnapshot().differencesFrom(hostState), "") << "the call changed the host's state";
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
