// What the FFGL 2 function table answers: FF_FAIL to what FFGL 2 removed, the capabilities of
// the generation, the parameter queries of 2.1 to 2.3 (strings copied within the host's
// maxToWrite, the range, the visibility, the display name per instance, a parameter's one
// element), no pending events, the description's thumbnail, and FF_FAIL for missing records.
#include "ProtocolTable.h"

#include <cstring>
#include <string>
#include <vector>

#include "ProtocolTestPlugin.h"
#include "ffgl/FFGL2.h"
#include "ffgl/FFGLPluginInfo.h"

namespace protocoltest {
namespace {

// A 2 x 2 thumbnail: red, green on the top row, blue, translucent white below.
const FFUInt32 thumbnailWords[4] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFF80u};

// Writes four words, so the receiver must have room for the 2 x 2 pixels announced in the
// description.
bool drawThumbnail(FFUInt32* pixels) {
    std::memcpy(pixels, thumbnailWords, sizeof thumbnailWords);
    return true;
}

// The global description under which plugMain answers in these tests. Its size and its drawing
// function have to agree: 2 * 2 pixels are the four words copied above.
CFFGLPluginInfo PluginInfo(createInstance, "PT20", "Protocol 2", 2, 1, 1, 0, FF_EFFECT, "", "",
                           FFGLThumbnail{2, 2, drawThumbnail});

// Number 3 is no parameter of the plugin. Most refusals of a null record are asked on an instance
// where the code takes one, so that only the missing record can explain them. Removed codes
// likewise get the instance they once needed.
INSTANTIATE_TEST_SUITE_P(
    Ffgl2, GenerationAnswers,
    ::testing::Values(
        Answer{"InitialiseOfFfgl1IsRemoved", FF_INITIALISE, Input::Number, 0, false, fail},
        Answer{"ProcessFrameIsRemoved", FF_PROCESSFRAME, Input::Record, 0, true, fail},
        Answer{"InstantiateIsRemoved", FF_INSTANTIATE, Input::Record, 0, false, fail},
        Answer{"DeinstantiateIsRemoved", FF_DEINSTANTIATE, Input::Number, 0, true, fail},
        Answer{"ProcessFrameCopyIsRemoved", FF_PROCESSFRAMECOPY, Input::Record, 0, true, fail},
        Answer{"InitialiseV2", FF_INITIALISE_V2, Input::Number, 0, false, FF_SUCCESS},
        Answer{"No16BitVideo", FF_GETPLUGINCAPS, Input::Number, FF_CAP_16BITVIDEO, false, 0},
        Answer{"No32BitVideo", FF_GETPLUGINCAPS, Input::Number, FF_CAP_32BITVIDEO, false, 0},
        Answer{"NoProcessFrameCopy", FF_GETPLUGINCAPS, Input::Number, FF_CAP_PROCESSFRAMECOPY, false, 0},
        Answer{"NoProcessOpenGLCapability", FF_GETPLUGINCAPS, Input::Number, FF_CAP_PROCESSOPENGL, false, 0},
        Answer{"NoCapability15", FF_GETPLUGINCAPS, Input::Number, 15, false, 0},
        Answer{"NoTopLeftOrientation", FF_GETPLUGINCAPS, Input::Number, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, false,
               0},
        Answer{"NoHostTime", FF_GETPLUGINCAPS, Input::Number, FF_CAP_SETTIME, false, 0},
        Answer{"MinimumInputs", FF_GETPLUGINCAPS, Input::Number, FF_CAP_MINIMUMINPUTFRAMES, false, 1},
        Answer{"MaximumInputs", FF_GETPLUGINCAPS, Input::Number, FF_CAP_MAXIMUMINPUTFRAMES, false, 1},
        Answer{"TopLeftOrientationCannotBeEnabled", FF_ENABLE_PLUGIN_CAP, Input::Number,
               FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, true, fail},
        Answer{"EnablingNeedsAnInstance", FF_ENABLE_PLUGIN_CAP, Input::Number, FF_CAP_SETTIME, false, fail},
        Answer{"Visible", FF_GET_PARAMETER_VISIBILITY, Input::Number, SHAKE, false, 1},
        Answer{"Hidden", FF_GET_PARAMETER_VISIBILITY, Input::Number, HIDDEN, false, 0},
        Answer{"HiddenOnTheInstance", FF_GET_PARAMETER_VISIBILITY, Input::Number, HIDDEN, true, 0},
        Answer{"VisibilityOfNoParameter", FF_GET_PARAMETER_VISIBILITY, Input::Number, 3, false, fail},
        Answer{"NoFileExtensions", FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, Input::Number, LONG_NAMED, false, 0},
        Answer{"FileExtensionsOfNoParameter", FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, Input::Number, 3, false, fail},
        Answer{"NoFileExtension", FF_GET_FILE_PARAMETER_EXTENSION, Input::Record, 0, false, fail},
        Answer{"NoSeparators", FF_GET_NUM_ELEMENT_SEPARATORS, Input::Number, SHAKE, false, 0},
        Answer{"SeparatorsOfNoParameter", FF_GET_NUM_ELEMENT_SEPARATORS, Input::Number, 3, false, fail},
        Answer{"NoSeparatorIndex", FF_GET_SEPARATOR_ELEMENT_INDEX, Input::Record, 0, false, fail},
        Answer{"NoElementNames", FF_GET_PARAMETER_ELEMENT_NAME, Input::Record, 0, false, fail},
        Answer{"BeatInfoAccepted", FF_SET_BEATINFO, Input::Record, 0, true, FF_SUCCESS},
        Answer{"HostInfoAccepted", FF_SET_HOSTINFO, Input::Record, 0, true, FF_SUCCESS},
        Answer{"SampleRateAccepted", FF_SET_SAMPLERATE, Input::Number, 48000, true, FF_SUCCESS},
        Answer{"SampleRateNeedsAnInstance", FF_SET_SAMPLERATE, Input::Number, 48000, false, fail},
        Answer{"RangeWithoutRecord", FF_GET_RANGE, Input::NullRecord, 0, false, fail},
        Answer{"GroupWithoutRecord", FF_GET_PARAM_GROUP, Input::NullRecord, 0, false, fail},
        Answer{"DisplayNameWithoutRecord", FF_GET_PARAM_DISPLAY_NAME, Input::NullRecord, 0, true, fail},
        Answer{"ThumbnailWithoutRecord", FF_GET_THUMBNAIL, Input::NullRecord, 0, false, fail},
        Answer{"ElementValueWithoutRecord", FF_GET_PARAMETER_ELEMENT_VALUE, Input::NullRecord, 0, true, fail},
        Answer{"EventsWithoutRecord", FF_GET_PARAMETER_EVENTS, Input::NullRecord, 0, true, fail},
        Answer{"BeatInfoWithoutRecord", FF_SET_BEATINFO, Input::NullRecord, 0, true, fail},
        Answer{"UnknownCode", 52, Input::Record, 0, true, fail}),
    behaviourName);

// Sends a record's address and returns the whole answer as one 64-bit number. Many codes write
// into the record in spite of the const here, so the tests pass records that are not const
// themselves. Without an instance the call goes to the plugin as such.
uint64_t callOn(FFUInt32 code, const void* record, void* instance = nullptr) {
    return word(plugMain(code, ffAddress(record), instance));
}

TEST_F(ProtocolFixture, NamesAreWholeAndTerminated) {
    const auto name = [](FFUInt32 number) {
        return static_cast<const char*>(plugMain(FF_GETPARAMETERNAME, ffNumber(number), nullptr).address);
    };
    EXPECT_STREQ(name(LONG_NAMED), longName);
    EXPECT_STREQ(name(SHAKE), "shake");
    // A number without a parameter yields a null address, not an empty name.
    EXPECT_EQ(name(3), nullptr);
}

TEST_F(ProtocolFixture, RangeIsZeroToOneUnlessDescribed) {
    // The -5 values are marks: a query that succeeded without writing would leave them in place.
    FFGL2Range range = {SHAKE, -5.0f, -5.0f};
    EXPECT_EQ(callOn(FF_GET_RANGE, &range), uint64_t(FF_SUCCESS));
    EXPECT_EQ(range.min, 0.0f);
    EXPECT_EQ(range.max, 1.0f);
    // Max starts at 0 so that the 100 can only have come from the query.
    range = {LONG_NAMED, 0.0f, 0.0f};
    EXPECT_EQ(callOn(FF_GET_RANGE, &range), uint64_t(FF_SUCCESS));
    EXPECT_EQ(range.max, 100.0f);
    range = {3, -5.0f, -5.0f};
    EXPECT_EQ(callOn(FF_GET_RANGE, &range), uint64_t(FF_FAIL));
    EXPECT_EQ(range.min, -5.0f) << "a failed query wrote the range";
}

// One request for a string, with the answer and the buffer contents it must produce.
struct StringCopy {
    FFUInt32 code;
    FFUInt32 number;
    FFUInt32 maxToWrite;
    uint64_t answer;
    std::string written;  // the buffer's first maxToWrite bytes afterwards; nothing after them changes
};

TEST_F(ProtocolFixture, StringsAreCopiedWithinMaxToWriteWithoutTerminator) {
    // A string that does not fit is cut and still succeeds: "Wash" gives "Was" in 3 bytes, and
    // "Look" fills 4 bytes exactly with no terminator after it. No room at all is a failure, as is
    // a parameter that does not exist, and then the buffer stays as it was.
    const StringCopy copies[] = {
        {FF_GET_PARAM_GROUP, LONG_NAMED, 16, FF_SUCCESS, std::string("Look", 4) + std::string(12, '\0')},
        {FF_GET_PARAM_GROUP, LONG_NAMED, 4, FF_SUCCESS, "Look"},
        {FF_GET_PARAM_GROUP, LONG_NAMED, 2, FF_SUCCESS, "Lo"},
        {FF_GET_PARAM_GROUP, LONG_NAMED, 0, FF_FAIL, ""},
        {FF_GET_PARAM_GROUP, SHAKE, 8, FF_SUCCESS, std::string(8, '\0')},  // no group: the empty name
        {FF_GET_PARAM_GROUP, 3, 8, FF_FAIL, std::string(8, '\0')},
        {FF_GET_PARAM_DISPLAY_NAME, LONG_NAMED, 4, FF_SUCCESS, "Wash"},
        {FF_GET_PARAM_DISPLAY_NAME, LONG_NAMED, 3, FF_SUCCESS, "Was"},
        {FF_GET_PARAM_DISPLAY_NAME, SHAKE, 6, FF_SUCCESS, std::string("shake", 6)},
        {FF_GET_PARAM_DISPLAY_NAME, SHAKE, 0, FF_FAIL, ""},
        {FF_GET_PARAM_DISPLAY_NAME, 3, 6, FF_FAIL, std::string(6, '\0')},
    };
    constexpr char guard = '\xA5';
    for (const StringCopy& copy : copies) {
        // The 16 guard bytes after the permitted part belong to the vector, so a copy that runs
        // slightly too far is detected without leaving the allocation. They also keep the buffer
        // from being empty when maxToWrite is 0.
        std::vector<char> buffer(copy.maxToWrite + 16, guard);
        // The permitted part starts as zeros, which is why the expected strings are filled up with
        // zeros where the name is shorter.
        std::fill(buffer.begin(), buffer.begin() + copy.maxToWrite, '\0');
        FFGL2GetString query;
        std::memset(&query, 0, sizeof query);
        query.parameterNumber = copy.number;
        query.buffer = {buffer.data(), copy.maxToWrite};
        const std::string what = (copy.code == FF_GET_PARAM_GROUP ? "group of " : "display name of ") +
                                 std::to_string(copy.number) + " into " + std::to_string(copy.maxToWrite) + " bytes";
        // The instance is passed for both codes because the display name is refused without one.
        EXPECT_EQ(callOn(copy.code, &query, instance), copy.answer) << what;
        // Built with an explicit length, as the copied text may have no terminator and may contain
        // zeros.
        EXPECT_EQ(std::string(buffer.data(), copy.maxToWrite), copy.written) << what;
        EXPECT_EQ(std::string(buffer.data() + copy.maxToWrite, 16), std::string(16, guard))
            << what << ": written past maxToWrite";
    }
}

// Display names belong to an instance, so unlike the group they cannot be asked of the plugin
// alone.
TEST_F(ProtocolFixture, DisplayNameNeedsALiveInstance) {
    char buffer[8] = {};
    FFGL2GetString query = {SHAKE, {buffer, sizeof buffer}};
    EXPECT_EQ(callOn(FF_GET_PARAM_DISPLAY_NAME, &query), uint64_t(FF_FAIL));
    // The address is valid but belongs to no instance. The plugin has to find that out from the
    // pointer's value, since an int holds nothing that could be read as an instance.
    int notAnInstance = 0;
    EXPECT_EQ(callOn(FF_GET_PARAM_DISPLAY_NAME, &query, &notAnInstance), uint64_t(FF_FAIL));
    // Neither refused call may have touched the buffer.
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, '\0'));
}

// The count goes in as the room for events and comes back as the number delivered.
TEST_F(ProtocolFixture, NoParameterEventIsPending) {
    FFGL2ParameterEvent events[2] = {{7, 7}, {7, 7}};
    // A count of 99 with no array: the call must set the count to 0 without writing through the
    // null pointer.
    FFGL2GetParameterEvents query = {99, nullptr};
    EXPECT_EQ(callOn(FF_GET_PARAMETER_EVENTS, &query, instance), uint64_t(FF_SUCCESS));
    EXPECT_EQ(query.count, 0u);
    query = {2, events};
    EXPECT_EQ(callOn(FF_GET_PARAMETER_EVENTS, &query, instance), uint64_t(FF_SUCCESS));
    EXPECT_EQ(query.count, 0u);
    // The count alone would not reveal a stray write, so the first event still has to carry its
    // mark, 7.
    EXPECT_EQ(events[0].parameterNumber, 7u) << "an event was written";
}

TEST_F(ProtocolFixture, EachParameterIsItsOneElement) {
    // The second member is the element's index, and 0 is the only one that exists.
    FFGL2ItemQuery query = {LONG_NAMED, 0};
    EXPECT_EQ(ffFloatOf(plugMain(FF_GET_PARAMETER_ELEMENT_VALUE, ffAddress(&query), nullptr)), 0.25f)
        << "the prototype answers the default";
    // The value set as element 0 must come back both from the element query and from the plain
    // parameter query, as both name the same value. Values such as 0.25 and 0.75 are exact in
    // binary, so they can be compared for equality.
    FFGL2SetElementValue value = {LONG_NAMED, 0, ffFloat(0.75f)};
    EXPECT_EQ(callOn(FF_SET_PARAMETER_ELEMENT_VALUE, &value, instance), uint64_t(FF_SUCCESS));
    EXPECT_EQ(ffFloatOf(plugMain(FF_GET_PARAMETER_ELEMENT_VALUE, ffAddress(&query), instance)), 0.75f);
    EXPECT_EQ(ffFloatOf(plugMain(FF_GETPARAMETER, ffNumber(LONG_NAMED), instance)), 0.75f);
    query = {LONG_NAMED, 1};
    EXPECT_EQ(callOn(FF_GET_PARAMETER_ELEMENT_VALUE, &query, instance), uint64_t(FF_FAIL));
    value = {LONG_NAMED, 1, ffFloat(0.5f)};
    EXPECT_EQ(callOn(FF_SET_PARAMETER_ELEMENT_VALUE, &value, instance), uint64_t(FF_FAIL));
    // Index 0 does not help when the parameter itself does not exist.
    query = {3, 0};
    EXPECT_EQ(callOn(FF_GET_PARAMETER_ELEMENT_VALUE, &query), uint64_t(FF_FAIL));
}

// A host asks twice with the same record: first without pixels to learn the size, then with a
// buffer of that size.
TEST(Ffgl2Thumbnail, SizeThenPixelsAsTheDescriptionDrawsThem) {
    FFGL2Thumbnail query = {0, 0, nullptr};
    EXPECT_EQ(callOn(FF_GET_THUMBNAIL, &query), uint64_t(FF_SUCCESS));
    EXPECT_EQ(query.width, 2u);
    EXPECT_EQ(query.height, 2u);
    // The fifth word lies behind the 2 * 2 pixels and must keep its mark.
    FFUInt32 pixels[5] = {0, 0, 0, 0, 0xA5A5A5A5u};
    query.pixels = pixels;
    EXPECT_EQ(callOn(FF_GET_THUMBNAIL, &query), uint64_t(FF_SUCCESS));
    EXPECT_EQ(std::memcmp(pixels, thumbnailWords, sizeof thumbnailWords), 0);
    EXPECT_EQ(pixels[4], 0xA5A5A5A5u) << "written past the thumbnail";
}

// Constructing a description makes it the current one, so for the length of the block plugMain
// answers for a plugin without a thumbnail.
TEST(Ffgl2Thumbnail, NoneWithoutOneInTheDescription) {
    {
        const CFFGLPluginInfo without(createInstance, "PT21", "Protocol 2", 2, 1, 1, 0, FF_EFFECT, "", "");
        // Starting from 7 shows that the failed query resets the size to 0, so a host reading it
        // finds nothing to allocate.
        FFGL2Thumbnail query = {7, 7, nullptr};
        EXPECT_EQ(callOn(FF_GET_THUMBNAIL, &query), uint64_t(FF_FAIL));
        EXPECT_EQ(query.width, 0u);
        EXPECT_EQ(query.height, 0u);
    }
    // The local description is gone by now. Without this line later calls of plugMain would use a
    // destroyed object. The checks above are expectations, not assertions, so a failing one does
    // not skip the restoration.
    g_CurrPluginInfo = &PluginInfo;
}

}  // namespace
}  // namespace protocoltest
