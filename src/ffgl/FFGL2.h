#pragma once
// What FFGL 2 adds to the interface of FFGL.h, as a host and a plug-in see it on 64-bit Linux:
// the further function codes, capabilities, plug-in and parameter types, event flags and the
// records they exchange. The entry point, the answer word and the records both generations
// share (info, extended info, viewport, texture, frame, set parameter) are those of FFGL.h.
#include "ffgl/FFGL.h"

// Function codes FFGL 2 adds. It drops FF_INITIALISE (answered FF_FAIL, so that an FFGL 1.x host
// skips the plug-in) and the CPU frame calls.
enum : FFUInt32 {
    FF_INITIALISE_V2 = 34,
    FF_GET_PARAMETER_ELEMENT_NAME = 35,
    FF_GET_PARAMETER_ELEMENT_VALUE = 36,
    FF_SET_PARAMETER_ELEMENT_VALUE = 37,
    FF_SET_BEATINFO = 38,
    FF_SET_HOSTINFO = 39,
    FF_SET_SAMPLERATE = 40,
    FF_GET_RANGE = 41,
    FF_GET_THUMBNAIL = 42,
    FF_GET_NUM_FILE_PARAMETER_EXTENSIONS = 43,
    FF_GET_FILE_PARAMETER_EXTENSION = 44,
    FF_GET_PARAMETER_VISIBILITY = 45,
    FF_GET_PARAMETER_EVENTS = 46,
    FF_GET_NUM_ELEMENT_SEPARATORS = 47,
    FF_GET_SEPARATOR_ELEMENT_INDEX = 48,
    FF_ENABLE_PLUGIN_CAP = 49,
    FF_GET_PARAM_GROUP = 50,
    FF_GET_PARAM_DISPLAY_NAME = 51,
};

// Capability 16 (2.2): textures with their first row at the top.
constexpr FFUInt32 FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION = 16;

constexpr FFUInt32 FF_MIXER = 2;

// Parameter types FFGL 2 adds to those of FFGL.h.
enum : FFUInt32 {
    FF_TYPE_OPTION = 11,
    FF_TYPE_BUFFER = 12,
    FF_TYPE_INTEGER = 13,
    FF_TYPE_FILE = 14,
    FF_TYPE_HUE = 200,
    FF_TYPE_SATURATION = 201,
    FF_TYPE_BRIGHTNESS = 202,
    FF_TYPE_ALPHA = 203,
};

// FF_GET_PARAMETER_USAGE.
constexpr FFUInt32 FF_USAGE_STANDARD = 0;
constexpr FFUInt32 FF_USAGE_FFT = 1;

// What a parameter event says changed (2.1 defines only the visibility).
enum : uint64_t {
    FF_EVENT_FLAG_VISIBILITY = 0x01,
    FF_EVENT_FLAG_DISPLAY_NAME = 0x02,
    FF_EVENT_FLAG_VALUE = 0x04,
    FF_EVENT_FLAG_ELEMENTS = 0x08,
};

struct FFGL2BeatInfo {
    float bpm;
    float barPhase;  // 0 at the bar's first beat, towards 1 at its end
};

struct FFGL2HostInfo {
    const char* name;
    const char* version;
};

// FF_GET_RANGE: the host sets the index, the plug-in the range.
struct FFGL2Range {
    FFUInt32 parameterNumber;
    float min;
    float max;
};

// A host's buffer for a copied string: at most maxToWrite bytes, no terminating zero.
struct FFGL2StringBuffer {
    char* address;
    FFUInt32 maxToWrite;
};

// FF_GET_PARAM_GROUP and FF_GET_PARAM_DISPLAY_NAME.
struct FFGL2GetString {
    FFUInt32 parameterNumber;
    FFGL2StringBuffer buffer;
};

// FF_GET_THUMBNAIL: pixels null for the size; else width × height native 0xRRGGBBAA words,
// rows top first.
struct FFGL2Thumbnail {
    FFUInt32 width;
    FFUInt32 height;
    void* pixels;
};

// Element, separator and file-extension queries: a parameter and the number of its item.
struct FFGL2ItemQuery {
    FFUInt32 parameterNumber;
    FFUInt32 itemNumber;
};

struct FFGL2SetElementValue {
    FFUInt32 parameterNumber;
    FFUInt32 elementNumber;
    FFWord value;
};

struct FFGL2ParameterEvent {
    FFUInt32 parameterNumber;
    uint64_t flags;
};

// FF_GET_PARAMETER_EVENTS: events null asks for the count pending; else up to count are written
// and count says how many.
struct FFGL2GetParameterEvents {
    FFUInt32 count;
    FFGL2ParameterEvent* events;
};

// The optional second export (2.2): the plug-in's log lines, one per call, to the host.
using FFGL2LogFunction = void (*)(const char* line);
using FFGL2SetLogCallback = void (*)(FFGL2LogFunction log);
FF_EXPORT void SetLogCallback(FFGL2LogFunction log);

static_assert(sizeof(FFGL2BeatInfo) == 8, "beat info record size");
static_assert(sizeof(FFGL2HostInfo) == 16 && offsetof(FFGL2HostInfo, version) == 8, "host info record layout");
static_assert(sizeof(FFGL2Range) == 12 && offsetof(FFGL2Range, min) == 4 && offsetof(FFGL2Range, max) == 8,
              "range record layout");
static_assert(sizeof(FFGL2StringBuffer) == 16 && offsetof(FFGL2StringBuffer, maxToWrite) == 8,
              "string buffer record layout");
static_assert(sizeof(FFGL2GetString) == 24 && offsetof(FFGL2GetString, buffer) == 8, "get string record layout");
static_assert(sizeof(FFGL2Thumbnail) == 16 && offsetof(FFGL2Thumbnail, pixels) == 8, "thumbnail record layout");
static_assert(sizeof(FFGL2ItemQuery) == 8, "item query record size");
static_assert(sizeof(FFGL2SetElementValue) == 16 && offsetof(FFGL2SetElementValue, value) == 8,
              "set element value record layout");
static_assert(sizeof(FFGL2ParameterEvent) == 16 && offsetof(FFGL2ParameterEvent, flags) == 8,
              "parameter event record layout");
static_assert(sizeof(FFGL2GetParameterEvents) == 16 && offsetof(FFGL2GetParameterEvents, events) == 8,
              "get events record layout");
