// What a careless or broken host may hand the effect, one row each: missing records, missing
// or bogus input textures, any input count up to 8, degenerate and huge viewports, a viewport
// changing between frames, FF_DEINITIALISE under live instances, a framebuffer replaced
// between instances, and each object a host that streams video leaves bound (pixel buffers,
// vertex and index buffers, a program, a vertex array object, a separate read framebuffer),
// under which the effect must draw what it draws under GL's defaults. Every row gets its
// documented answers, the host's GL state (with state of its own set, not GL's defaults) reads
// afterwards as before, and once the row's instances are gone no GL object of theirs is alive.
// The host is the kind the context is made for: a GL 2.1 one, or in a core context an FFGL 2
// one (whose default state the FFGL 2 module hands back, so that a host object left bound
// against that contract reads unbound afterwards), and the FFGL 2 codes are asked of both
// generations with missing records, empty buffers and bogus parameter numbers.
//
// Instance pointers the plug-in did not hand out or has destroyed (a second FF_DEINSTANTIATEGL,
// a host's own record, calls after FF_DEINITIALISE on an instance gone) are answered FF_FAIL.
#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "FrostmirthFixture.h"
#include "HostSideState.h"
#include "ffgl/FFGL2.h"
#include "ffglhost/CurrentGLProfile.h"
#include "ffglhost/GLNameCensus.h"
#include "ffglhost/GLStateSnapshot.h"
#include "ffglhost/HostBindings.h"

namespace reliability {
using ffglhost::GLNameCensus;
using ffglhost::GLNames;
using ffglhost::nextNames;

namespace {

using ffglhost::GLStateSnapshot;
using ffglhost::HostBinding;

using ffglhost::isFail;

// A name far above any GL has handed out in this process.
constexpr GLuint notATexture = 0x7000000;

class BadHostInput;

struct Row {
    const char* name;
    std::function<void(BadHostInput&)> run;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name;
}

class BadHostInput : public FrostmirthFixture, public ::testing::WithParamInterface<Row> {
public:
    bool ffgl2() const { return library.generation() == ffglhost::Generation::Ffgl2; }
    // `answer` from the FFGL 2 module; FF_FAIL from the FFGL 1.5 one, which has no FFGL 2 code.
    FFResult inFfgl2(FFResult answer) const { return ffgl2() ? answer : FF_FAIL; }
    static GLStateSnapshot snapshot() { return GLStateSnapshot(hostStateRows()); }

    FFWord call(FFUInt32 code, FFWord input, void* instance = nullptr) {
        return library.call(code, input, instance);
    }
    FFResult callResult(FFUInt32 code, const void* record, void* instance) {
        return call(code, ffAddress(record), instance).number;
    }

    // A live instance made with the host's state in place; null (the row fails) when refused.
    void* instantiate(FFUInt32 width, FFUInt32 height) {
        const FFGLViewportStruct viewport = {0, 0, width, height};
        const FFWord answer = call(FF_INSTANTIATEGL, ffAddress(&viewport));
        if (isFail(answer) || answer.address == nullptr) {
            ADD_FAILURE() << "no instance for a viewport of " << width << "x" << height;
            return nullptr;
        }
        live.push_back(answer.address);
        return answer.address;
    }
    void deinstantiate(void* instance) {
        EXPECT_EQ(call(FF_DEINSTANTIATEGL, ffNumber(0), instance).number, FF_SUCCESS);
        live.erase(std::find(live.begin(), live.end(), instance));
    }

    // A frame with these input records (null entries allowed) into the host's framebuffer.
    FFResult frame(void* instance, std::vector<FFGLTextureStruct*> inputs) {
        ProcessOpenGLStruct record;
        std::memset(&record, 0, sizeof record);
        record.numInputTextures = static_cast<FFUInt32>(inputs.size());
        record.inputTextures = inputs.empty() ? nullptr : inputs.data();
        record.HostFBO = framebuffer->id();
        return callResult(FF_PROCESSOPENGL, &record, instance);
    }
    FFResult goodFrame(void* instance) { return frame(instance, {&inputRecord}); }
    FFResult resize(void* instance, FFUInt32 width, FFUInt32 height) {
        const FFGLViewportStruct viewport = {0, 0, width, height};
        return callResult(FF_RESIZE, &viewport, instance);
    }

    // The host drops its framebuffer and makes another (whose names are new), bound as before;
    // no instance may be live.
    void replaceFramebuffer() {
        framebuffer.reset();
        EXPECT_EQ(GLNameCensus(nextNames()).leftSince(*before), "") << "GL objects outlive the instances";
        openHostFramebuffer();
    }

    // Under GL's defaults, then with only `binding` of the host's in place before each call, a
    // new instance's first frame; the two must look alike, and instantiating, the frame and
    // de-instantiating must each hand the binding back (in a core context the contract's
    // default, but for the read framebuffer, which is the host's own). Ends with the host's
    // state as the row found it.
    void expectDrawnAsUnderDefaultsWith(HostBinding binding) {
        resetHostSideState(64, 64);
        const ffglhost::Image expected = firstFrame();
        framebuffer->clear(0.5f, 0.5f, 0.5f, 1.0f);
        const bool bound = ffglhost::bindHostObject(binding);
        if (bound) {
            if (ffglhost::currentContextIsCore() && binding != HostBinding::ReadFramebuffer)
                ffglhost::unbindHostObjects();
            const GLStateSnapshot handedBack = snapshot();
            const auto expectHandedBack = [&](const char* code) {
                EXPECT_EQ(snapshot().differencesFrom(handedBack), "") << code << " changed the host's state";
                ffglhost::bindHostObject(binding);
            };
            ffglhost::bindHostObject(binding);
            void* instance = instantiate(64, 64);
            expectHandedBack("FF_INSTANTIATEGL");
            EXPECT_EQ(goodFrame(instance), FF_SUCCESS);
            expectHandedBack("FF_PROCESSOPENGL");
            deinstantiate(instance);
            expectHandedBack("FF_DEINSTANTIATEGL");
            resetHostSideState(64, 64);
            EXPECT_EQ(differingPixels(framebuffer->read(), expected), 0)
                << "pixels of 4096 differ from the frame drawn under GL's defaults with a host's "
                << ffglhost::bindingName(binding) << " bound";
        }
        framebuffer->bind();
        setHostSideState(64, 64, input.name());
        if (!bound) GTEST_SKIP() << "this GL has no " << ffglhost::bindingName(binding) << " binding";
    }

    FFGLTextureStruct inputRecord{};

protected:
    void SetUp() override {
        FrostmirthFixture::SetUp();
        inputRecord = input.record();
        openHostFramebuffer();
    }
    // A new host framebuffer, bound with the host's state (whose objects are the host's, not
    // the row's); the census and the state to keep are taken from here.
    void openHostFramebuffer() {
        framebuffer = std::make_unique<ffglhost::HostFramebuffer>();
        ASSERT_TRUE(framebuffer->create(64, 64, false));
        setHostSideState(64, 64, input.name());
        before = std::make_unique<GLNameCensus>(nextNames());
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        hostState = std::make_unique<GLStateSnapshot>(snapshot());
    }
    void TearDown() override {
        while (!live.empty()) deinstantiate(live.back());
        resetHostSideState(64, 64);
        framebuffer.reset();
        FrostmirthFixture::TearDown();
    }

    // A new instance's first frame into the cleared framebuffer, read back once it is gone.
    ffglhost::Image firstFrame() {
        framebuffer->clear(0.5f, 0.5f, 0.5f, 1.0f);
        void* instance = instantiate(64, 64);
        EXPECT_EQ(goodFrame(instance), FF_SUCCESS);
        deinstantiate(instance);
        return framebuffer->read();
    }

    void checkAfterRow() {
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the row left a GL error";
        EXPECT_EQ(snapshot().differencesFrom(*hostState), "") << "the host's GL state changed";
        const GLNames seen = nextNames();
        while (!live.empty()) deinstantiate(live.back());
        EXPECT_EQ(GLNameCensus(seen).leftSince(*before), "") << "GL objects outlive the instances";
    }

    std::unique_ptr<ffglhost::HostFramebuffer> framebuffer;
    std::unique_ptr<GLNameCensus> before;
    std::unique_ptr<GLStateSnapshot> hostState;
    std::vector<void*> live;
};

TEST_P(BadHostInput, AnswersAsDocumentedAndLeavesTheHostAsItWas) {
    GetParam().run(*this);
    checkAfterRow();
}

const Row rows[] = {
    {"viewport record missing",
     [](BadHostInput& t) { EXPECT_TRUE(isFail(t.call(FF_INSTANTIATEGL, ffAddress(nullptr)))); }},
    {"record missing for every instance code that takes one",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         for (FFUInt32 code : {FF_SETPARAMETER, FF_PROCESSOPENGL, FF_SETTIME, FF_RESIZE})
             EXPECT_EQ(t.callResult(code, nullptr, instance), FF_FAIL) << "code " << code;
         EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS) << "the instance does not draw after the refusals";
     }},
    {"input array missing",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         ProcessOpenGLStruct record = {1, nullptr, 0};
         EXPECT_EQ(t.callResult(FF_PROCESSOPENGL, &record, instance), FF_FAIL)
             << "a frame without input 0 is drawn";
     }},
    // A null entry is no input for its slot: the first frame fails, a later one draws with
    // the input the slot had last.
    {"null entry for input 0",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         EXPECT_EQ(t.frame(instance, {nullptr}), FF_FAIL);
         EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS);
         EXPECT_EQ(t.frame(instance, {nullptr}), FF_SUCCESS);
     }},
    {"null entries beside input 0",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         EXPECT_EQ(t.frame(instance, {&t.inputRecord, nullptr, nullptr, nullptr}), FF_SUCCESS);
     }},
    {"input handle that is not a texture",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         FFGLTextureStruct bogus = t.inputRecord;
         bogus.Handle = notATexture;
         EXPECT_EQ(t.frame(instance, {&bogus}), FF_SUCCESS);
         EXPECT_FALSE(glIsTexture(notATexture)) << "the plug-in made a texture under the host's bogus name";
     }},
    {"input handle 0",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         FFGLTextureStruct none = t.inputRecord;
         none.Handle = 0;
         EXPECT_EQ(t.frame(instance, {&none}), FF_SUCCESS);
     }},
    {"input sizes 0 and absurd",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         FFGLTextureStruct record = t.inputRecord;
         for (FFUInt32 size : {0u, 1u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
             record.Width = record.HardwareWidth = size;
             record.Height = record.HardwareHeight = 64;
             EXPECT_EQ(t.frame(instance, {&record}), FF_SUCCESS) << "width " << size;
             record.Width = 64;
             record.HardwareWidth = size;
             EXPECT_EQ(t.frame(instance, {&record}), FF_SUCCESS) << "storage width " << size;
         }
     }},
    {"input counts 0 to 8",
     [](BadHostInput& t) {
         std::vector<FFGLTextureStruct> records(8, t.inputRecord);
         for (FFUInt32 count = 0; count <= 8; ++count) {
             void* instance = t.instantiate(64, 64);
             std::vector<FFGLTextureStruct*> inputs;
             for (FFUInt32 i = 0; i < count; ++i) inputs.push_back(&records[i]);
             EXPECT_EQ(t.frame(instance, inputs), count == 0 ? FF_FAIL : FF_SUCCESS) << count << " inputs";
             t.deinstantiate(instance);
         }
     }},
    {"viewports 0x0, 1x1, 16384x16384 and 16384x0",
     [](BadHostInput& t) {
         for (auto [width, height] : {std::pair{0u, 0u}, {1u, 1u}, {16384u, 16384u}, {16384u, 0u}}) {
             void* instance = t.instantiate(width, height);
             EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS) << "viewport " << width << "x" << height;
             t.deinstantiate(instance);
         }
     }},
    {"viewport changing between frames",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         for (FFUInt32 size : {1u, 16384u, 0u, 300u, 64u}) {
             EXPECT_EQ(t.resize(instance, size, 64), FF_SUCCESS);
             EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS) << "after a resize to " << size << "x64";
             EXPECT_EQ(t.resize(instance, 64, size), FF_SUCCESS);
             EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS) << "after a resize to 64x" << size;
         }
     }},
    {"FF_DEINITIALISE while instances live",
     [](BadHostInput& t) {
         void* first = t.instantiate(64, 64);
         void* second = t.instantiate(32, 32);
         EXPECT_EQ(t.call(FF_DEINITIALISE, ffNumber(0)).number, FF_SUCCESS);
         EXPECT_EQ(t.goodFrame(first), FF_SUCCESS);
         SetParameterStruct press = {shakeParameter, ffFloat(1.0f)};
         EXPECT_EQ(t.callResult(FF_SETPARAMETER, &press, second), FF_SUCCESS);
         EXPECT_EQ(t.goodFrame(second), FF_SUCCESS);
         EXPECT_EQ(t.call(FF_GETNUMPARAMETERS, ffNumber(0)).number, 1u) << "no prototype after FF_DEINITIALISE";
         t.deinstantiate(first);
         EXPECT_EQ(t.call(FF_DEINITIALISE, ffNumber(0)).number, FF_SUCCESS);
         EXPECT_EQ(t.goodFrame(second), FF_SUCCESS);
     }},
    {"instance pointers never handed out or already destroyed",
     [](BadHostInput& t) {
         void* kept = t.instantiate(64, 64);
         void* gone = t.instantiate(32, 32);
         t.deinstantiate(gone);
         char hostRecord[256] = {};
         SetParameterStruct press = {shakeParameter, ffFloat(1.0f)};
         for (void* wrong : {gone, static_cast<void*>(hostRecord), static_cast<void*>(&t)}) {
             EXPECT_EQ(t.call(FF_DEINSTANTIATEGL, ffNumber(0), wrong).number, FF_FAIL);
             EXPECT_EQ(t.goodFrame(wrong), FF_FAIL);
             EXPECT_EQ(t.callResult(FF_SETPARAMETER, &press, wrong), FF_FAIL);
             EXPECT_EQ(t.call(FF_GETPARAMETER, ffNumber(shakeParameter), wrong).number, FF_FAIL);
             EXPECT_EQ(t.call(FF_CONNECT, ffNumber(0), wrong).number, FF_FAIL);
         }
         EXPECT_EQ(t.call(FF_DEINITIALISE, ffNumber(0)).number, FF_SUCCESS);
         EXPECT_EQ(t.goodFrame(gone), FF_FAIL) << "after FF_DEINITIALISE";
         EXPECT_EQ(t.call(FF_DEINSTANTIATEGL, ffNumber(0), gone).number, FF_FAIL) << "after FF_DEINITIALISE";
         EXPECT_EQ(t.callResult(FF_SETPARAMETER, &press, kept), FF_SUCCESS) << "the instance handed out was refused";
         EXPECT_EQ(t.goodFrame(kept), FF_SUCCESS);
         EXPECT_EQ(std::strlen(hostRecord), 0u) << "the plug-in wrote into the host's record";
     }},
    {"pixel-unpack buffer bound",
     [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::PixelUnpackBuffer); }},
    {"pixel-pack buffer bound",
     [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::PixelPackBuffer); }},
    {"vertex buffer bound", [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::ArrayBuffer); }},
    {"index buffer bound",
     [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::ElementArrayBuffer); }},
    {"program bound", [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::Program); }},
    {"vertex array object bound",
     [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::VertexArrayObject); }},
    {"separate read framebuffer bound",
     [](BadHostInput& t) { t.expectDrawnAsUnderDefaultsWith(HostBinding::ReadFramebuffer); }},
    {"record missing for every FFGL 2 code that takes one",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         for (FFUInt32 code : {FF_GET_PARAMETER_ELEMENT_VALUE, FF_SET_PARAMETER_ELEMENT_VALUE, FF_SET_BEATINFO,
                               FF_SET_HOSTINFO, FF_GET_RANGE, FF_GET_THUMBNAIL, FF_GET_PARAMETER_EVENTS,
                               FF_GET_PARAM_GROUP, FF_GET_PARAM_DISPLAY_NAME})
             for (void* target : {instance, static_cast<void*>(nullptr)})
                 EXPECT_EQ(t.callResult(code, nullptr, target), FF_FAIL)
                     << "code " << code << (target ? " on the instance" : " without an instance");
         EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS) << "the instance does not draw after the refusals";
     }},
    {"codes the generation has no answer for",
     [](BadHostInput& t) {
         std::vector<FFUInt32> codes = {FF_GET_PARAMETER_ELEMENT_NAME, FF_GET_FILE_PARAMETER_EXTENSION,
                                        FF_GET_SEPARATOR_ELEMENT_INDEX, 52, 0x7FFFFFFF, 0xFFFFFFFF};
         codes.push_back(t.ffgl2() ? FFUInt32(FF_INITIALISE) : FFUInt32(FF_INITIALISE_V2));
         void* instance = t.instantiate(64, 64);
         FFGL2ItemQuery query = {shakeParameter, 0};
         for (FFUInt32 code : codes)
             for (void* target : {instance, static_cast<void*>(nullptr)})
                 EXPECT_EQ(t.callResult(code, &query, target), FF_FAIL) << "code " << code;
     }},
    // Parameter 0 is "shake", the only one.
    {"bogus parameter numbers in the FFGL 2 queries",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         char text[8] = {};
         for (FFUInt32 number : {1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
             FFGL2Range range = {number, -7.0f, -7.0f};
             EXPECT_EQ(t.callResult(FF_GET_RANGE, &range, nullptr), FF_FAIL) << number;
             EXPECT_EQ(range.min, -7.0f) << "a range written for parameter " << number;
             FFGL2GetString name = {number, {text, sizeof text}};
             EXPECT_EQ(t.callResult(FF_GET_PARAM_GROUP, &name, nullptr), FF_FAIL) << number;
             EXPECT_EQ(t.callResult(FF_GET_PARAM_DISPLAY_NAME, &name, instance), FF_FAIL) << number;
             FFGL2ItemQuery item = {number, 0};
             EXPECT_EQ(t.callResult(FF_GET_PARAMETER_ELEMENT_VALUE, &item, instance), FF_FAIL) << number;
             EXPECT_EQ(t.callResult(FF_GET_PARAMETER_ELEMENT_VALUE, &item, nullptr), FF_FAIL) << number;
             FFGL2SetElementValue value = {number, 0, ffFloat(1.0f)};
             EXPECT_EQ(t.callResult(FF_SET_PARAMETER_ELEMENT_VALUE, &value, instance), FF_FAIL) << number;
             for (FFUInt32 code : {FF_GET_PARAMETER_VISIBILITY, FF_GET_NUM_FILE_PARAMETER_EXTENSIONS,
                                   FF_GET_NUM_ELEMENT_SEPARATORS})
                 EXPECT_EQ(t.call(code, ffNumber(number)).number, FF_FAIL) << "code " << code << ", " << number;
             EXPECT_EQ(t.call(FF_GETPARAMETERNAME, ffNumber(number)).address, nullptr) << number;
         }
         FFGL2ItemQuery secondElement = {shakeParameter, 1};
         EXPECT_EQ(t.callResult(FF_GET_PARAMETER_ELEMENT_VALUE, &secondElement, instance), FF_FAIL);
         FFGL2SetElementValue setSecond = {shakeParameter, 1, ffFloat(1.0f)};
         EXPECT_EQ(t.callResult(FF_SET_PARAMETER_ELEMENT_VALUE, &setSecond, instance), FF_FAIL);
         EXPECT_EQ(std::string(text, sizeof text), std::string(sizeof text, '\0')) << "a name written for no parameter";
         EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS);
     }},
    // The host's buffer takes at most maxToWrite bytes and no terminator; the rest is the host's.
    {"name buffers empty, missing and short",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         char text[8];
         std::memset(text, '#', sizeof text);
         FFGL2GetString empty = {shakeParameter, {text, 0}};
         FFGL2GetString missing = {shakeParameter, {nullptr, 64}};
         FFGL2GetString shortBuffer = {shakeParameter, {text, 3}};
         EXPECT_EQ(t.callResult(FF_GET_PARAM_DISPLAY_NAME, &empty, instance), FF_FAIL);
         EXPECT_EQ(t.callResult(FF_GET_PARAM_GROUP, &empty, nullptr), FF_FAIL);
         EXPECT_EQ(t.callResult(FF_GET_PARAM_DISPLAY_NAME, &missing, instance), FF_FAIL);
         EXPECT_EQ(t.callResult(FF_GET_PARAM_GROUP, &missing, nullptr), FF_FAIL);
         EXPECT_EQ(std::string(text, sizeof text), "########") << "written with maxToWrite 0";
         EXPECT_EQ(t.callResult(FF_GET_PARAM_DISPLAY_NAME, &shortBuffer, instance), t.inFfgl2(FF_SUCCESS));
         EXPECT_EQ(std::string(text, sizeof text), t.ffgl2() ? "sha#####" : "########");
     }},
    // A host asks for the size with no buffer, then hands one of exactly that size.
    {"thumbnail size asked, then drawn into a buffer of that size",
     [](BadHostInput& t) {
         FFGL2Thumbnail size = {0xFFFFFFFF, 0xFFFFFFFF, nullptr};
         EXPECT_EQ(t.callResult(FF_GET_THUMBNAIL, &size, nullptr), t.inFfgl2(FF_SUCCESS));
         if (!t.ffgl2()) return;
         ASSERT_EQ(size.width * size.height, 160u * 120u);
         constexpr FFUInt32 guard = 0xDEADBEEF;
         std::vector<FFUInt32> pixels(160 * 120 + 16, guard);
         FFGL2Thumbnail picture = {0, 0, pixels.data()};
         EXPECT_EQ(t.callResult(FF_GET_THUMBNAIL, &picture, nullptr), FF_SUCCESS);
         EXPECT_EQ(std::count(pixels.end() - 16, pixels.end(), guard), 16) << "written past the thumbnail";
         EXPECT_LT(std::count(pixels.begin(), pixels.end() - 16, guard), 160 * 120) << "no thumbnail drawn";
     }},
    // Host, beat and sample-rate records are taken as given, even empty or odd; nothing changes on
    // its own, so no parameter event is pending and the host's event buffer stays as it was.
    {"host and beat records empty or odd, and event queries",
     [](BadHostInput& t) {
         void* instance = t.instantiate(64, 64);
         FFGL2HostInfo host = {nullptr, nullptr};
         FFGL2BeatInfo beat = {-1.0f, 7.5f};
         for (void* target : {instance, static_cast<void*>(nullptr)}) {
             const FFResult onInstance = target ? t.inFfgl2(FF_SUCCESS) : FF_FAIL;
             EXPECT_EQ(t.callResult(FF_SET_HOSTINFO, &host, target), onInstance);
             EXPECT_EQ(t.callResult(FF_SET_BEATINFO, &beat, target), onInstance);
             for (FFUInt32 rate : {0u, 0xFFFFFFFFu})
                 EXPECT_EQ(t.call(FF_SET_SAMPLERATE, ffNumber(rate), target).number, onInstance) << rate;
             FFGL2ParameterEvent events[2] = {{7, 7}, {7, 7}};
             FFGL2GetParameterEvents countOnly = {5, nullptr};
             FFGL2GetParameterEvents query = {2, events};
             EXPECT_EQ(t.callResult(FF_GET_PARAMETER_EVENTS, &countOnly, target), onInstance);
             EXPECT_EQ(t.callResult(FF_GET_PARAMETER_EVENTS, &query, target), onInstance);
             EXPECT_EQ(events[0].parameterNumber, 7u) << "an event written where none is pending";
             if (onInstance == FF_SUCCESS) {
                 EXPECT_EQ(countOnly.count + query.count, 0u) << "events pending";
             }
         }
         EXPECT_EQ(t.goodFrame(instance), FF_SUCCESS);
     }},
    {"host framebuffer replaced between instances",
     [](BadHostInput& t) {
         void* first = t.instantiate(64, 64);
         EXPECT_EQ(t.goodFrame(first), FF_SUCCESS);
         t.deinstantiate(first);
         t.replaceFramebuffer();
         void* second = t.instantiate(64, 64);
         EXPECT_EQ(t.goodFrame(second), FF_SUCCESS);
     }},
};

INSTANTIATE_TEST_SUITE_P(Rows, BadHostInput, ::testing::ValuesIn(rows), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
}  // namespace reliability
