#pragma once
// The FFGL 1.5 interface as a host sees it on 64-bit Linux: function codes, answers,
// capabilities, parameter types and the records exchanged through plugMain.
//
// Words that can carry an address are a union of a 32-bit number and a pointer. Numbers
// (results, counts, capabilities, types, the bit pattern of a float) travel in `number`,
// addresses in `address`. A word is always cleared whole before a member is set, so that the
// upper half is zero when a number is answered.
#include <cstddef>
#include <cstdint>
#include <cstring>

using FFUInt32 = uint32_t;
using FFResult = uint32_t;

union FFWord {
    FFUInt32 number;
    void* address;
};
static_assert(sizeof(FFWord) == 8, "an FFGL word holds a 64-bit address");

inline FFWord ffNumber(FFUInt32 value) {
    FFWord word;
    word.address = nullptr;
    word.number = value;
    return word;
}

inline FFWord ffAddress(const void* address) {
    FFWord word;
    word.address = const_cast<void*>(address);
    return word;
}

inline FFWord ffFloat(float value) {
    FFUInt32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return ffNumber(bits);
}

inline float ffFloatOf(FFWord word) {
    float value;
    std::memcpy(&value, &word.number, sizeof value);
    return value;
}

// Answers.
constexpr FFResult FF_SUCCESS = 0;
constexpr FFResult FF_FAIL = 0xFFFFFFFF;
constexpr FFUInt32 FF_UNSUPPORTED = 0;
constexpr FFUInt32 FF_SUPPORTED = 1;
constexpr FFUInt32 FF_INPUT_INUSE = 1;

// Function codes 0 to 20 of the standard, and the further codes this library answers.
enum : FFUInt32 {
    FF_GETINFO = 0,
    FF_INITIALISE = 1,
    FF_DEINITIALISE = 2,
    FF_PROCESSFRAME = 3,
    FF_GETNUMPARAMETERS = 4,
    FF_GETPARAMETERNAME = 5,
    FF_GETPARAMETERDEFAULT = 6,
    FF_GETPARAMETERDISPLAY = 7,
    FF_SETPARAMETER = 8,
    FF_GETPARAMETER = 9,
    FF_GETPLUGINCAPS = 10,
    FF_INSTANTIATE = 11,
    FF_DEINSTANTIATE = 12,
    FF_GETEXTENDEDINFO = 13,
    FF_PROCESSFRAMECOPY = 14,
    FF_GETPARAMETERTYPE = 15,
    FF_GETIPUTSTATUS = 16,
    FF_PROCESSOPENGL = 17,
    FF_INSTANTIATEGL = 18,
    FF_DEINSTANTIATEGL = 19,
    FF_SETTIME = 20,
    FF_CONNECT = 21,
    FF_DISCONNECT = 22,
    FF_RESIZE = 23,
    FF_GETNUMPARAMETERELEMENTS = 31,
    FF_GETPARAMETERUSAGE = 32,
    FF_GETPLUGINSHORTNAME = 33,
};

// Capability numbers (FF_GETPLUGINCAPS).
enum : FFUInt32 {
    FF_CAP_16BITVIDEO = 0,
    FF_CAP_24BITVIDEO = 1,
    FF_CAP_32BITVIDEO = 2,
    FF_CAP_PROCESSFRAMECOPY = 3,
    FF_CAP_PROCESSOPENGL = 4,
    FF_CAP_SETTIME = 5,
    FF_CAP_MINIMUMINPUTFRAMES = 10,
    FF_CAP_MAXIMUMINPUTFRAMES = 11,
};

// Plug-in types.
enum : FFUInt32 { FF_EFFECT = 0, FF_SOURCE = 1 };

// Parameter types.
enum : FFUInt32 {
    FF_TYPE_BOOLEAN = 0,
    FF_TYPE_EVENT = 1,
    FF_TYPE_RED = 2,
    FF_TYPE_GREEN = 3,
    FF_TYPE_BLUE = 4,
    FF_TYPE_XPOS = 5,
    FF_TYPE_YPOS = 6,
    FF_TYPE_STANDARD = 10,
    FF_TYPE_TEXT = 100,
};

struct FFGLViewportStruct {
    FFUInt32 x;
    FFUInt32 y;
    FFUInt32 width;
    FFUInt32 height;
};

struct FFGLTextureStruct {
    FFUInt32 Width;
    FFUInt32 Height;
    FFUInt32 HardwareWidth;
    FFUInt32 HardwareHeight;
    FFUInt32 Handle;  // GL texture name
};

struct ProcessOpenGLStruct {
    FFUInt32 numInputTextures;
    FFGLTextureStruct** inputTextures;
    FFUInt32 HostFBO;  // the framebuffer to draw into; 0 for the window system's
};

struct SetParameterStruct {
    FFUInt32 ParameterNumber;
    FFWord NewParameterValue;  // a float's bits, or the address of a text or a float array
};

struct PluginInfoStruct {
    FFUInt32 APIMajorVersion;
    FFUInt32 APIMinorVersion;
    char PluginUniqueID[4];  // not terminated
    char PluginName[16];     // terminated only when shorter than 16
    FFUInt32 PluginType;
};

struct PluginExtendedInfoStruct {
    FFUInt32 PluginMajorVersion;
    FFUInt32 PluginMinorVersion;
    char* Description;
    char* About;
    FFUInt32 FreeFrameExtendedDataSize;
    void* FreeFrameExtendedDataBlock;
};

// The layouts hosts expect on x86-64.
static_assert(sizeof(FFGLViewportStruct) == 16, "viewport record size");
static_assert(offsetof(FFGLViewportStruct, x) == 0 && offsetof(FFGLViewportStruct, y) == 4 &&
                  offsetof(FFGLViewportStruct, width) == 8 &&
                  offsetof(FFGLViewportStruct, height) == 12,
              "viewport record layout");
static_assert(sizeof(FFGLTextureStruct) == 20, "texture record size");
static_assert(offsetof(FFGLTextureStruct, Width) == 0 && offsetof(FFGLTextureStruct, Height) == 4 &&
                  offsetof(FFGLTextureStruct, HardwareWidth) == 8 &&
                  offsetof(FFGLTextureStruct, HardwareHeight) == 12 &&
                  offsetof(FFGLTextureStruct, Handle) == 16,
              "texture record layout");
static_assert(sizeof(ProcessOpenGLStruct) == 24, "frame record size");
static_assert(offsetof(ProcessOpenGLStruct, numInputTextures) == 0 &&
                  offsetof(ProcessOpenGLStruct, inputTextures) == 8 &&
                  offsetof(ProcessOpenGLStruct, HostFBO) == 16,
              "frame record layout");
static_assert(sizeof(SetParameterStruct) == 16, "parameter record size");
static_assert(offsetof(SetParameterStruct, ParameterNumber) == 0 &&
                  offsetof(SetParameterStruct, NewParameterValue) == 8,
              "parameter record layout");
static_assert(sizeof(PluginInfoStruct) == 32, "info record size");
static_assert(offsetof(PluginInfoStruct, APIMajorVersion) == 0 &&
                  offsetof(PluginInfoStruct, APIMinorVersion) == 4 &&
                  offsetof(PluginInfoStruct, PluginUniqueID) == 8 &&
                  offsetof(PluginInfoStruct, PluginName) == 12 &&
                  offsetof(PluginInfoStruct, PluginType) == 28,
              "info record layout");
static_assert(sizeof(PluginExtendedInfoStruct) == 40, "extended info record size");
static_assert(offsetof(PluginExtendedInfoStruct, PluginMajorVersion) == 0 &&
                  offsetof(PluginExtendedInfoStruct, PluginMinorVersion) == 4 &&
                  offsetof(PluginExtendedInfoStruct, Description) == 8 &&
                  offsetof(PluginExtendedInfoStruct, About) == 16 &&
                  offsetof(PluginExtendedInfoStruct, FreeFrameExtendedDataSize) == 24 &&
                  offsetof(PluginExtendedInfoStruct, FreeFrameExtendedDataBlock) == 32,
              "extended info record layout");

// The one symbol a plug-in module exports.
#define FF_EXPORT extern "C" __attribute__((visibility("default")))

FF_EXPORT FFWord plugMain(FFUInt32 functionCode, FFWord inputValue, void* instanceID);
using FFPlugMain = FFWord (*)(FFUInt32 functionCode, FFWord inputValue, void* instanceID);
