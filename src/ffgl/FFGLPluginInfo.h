#pragma once
// The static description of a plug-in and its factory. Each plug-in defines one CFFGLPluginInfo
// object at namespace scope; its constructor, run when the module is loaded, makes it the
// description that plugMain answers with (g_CurrPluginInfo).
#include "ffgl/FFGL.h"

class CFreeFrameGLPlugin;

// Makes one instance (module and adapter) and stores it through `instance`.
using FFGLPluginFactory = FFResult (*)(CFreeFrameGLPlugin** instance);

// A picture of the plug-in for an FFGL 2 host's browser, drawn on the CPU when asked for (a
// host may ask before it has a GL context).
struct FFGLThumbnail {
    FFUInt32 width;
    FFUInt32 height;
    // Writes width × height native 0xRRGGBBAA words, rows top first; false when it cannot.
    bool (*draw)(FFUInt32* pixels);
};

class CFFGLPluginInfo {
public:
    // The unique ID is copied up to 4 bytes and the name up to 16, each up to and including its
    // terminator; description and about are copied. Without an extended data block the size
    // is stored as 0.
    CFFGLPluginInfo(FFGLPluginFactory factory, const char* uniqueID, const char* name,
                    FFUInt32 apiMajorVersion, FFUInt32 apiMinorVersion, FFUInt32 pluginMajorVersion,
                    FFUInt32 pluginMinorVersion, FFUInt32 pluginType, const char* description,
                    const char* about, FFUInt32 extendedDataSize = 0,
                    const void* extendedDataBlock = nullptr);
    // The same with a thumbnail, which a description has none of otherwise.
    CFFGLPluginInfo(FFGLPluginFactory factory, const char* uniqueID, const char* name,
                    FFUInt32 apiMajorVersion, FFUInt32 apiMinorVersion, FFUInt32 pluginMajorVersion,
                    FFUInt32 pluginMinorVersion, FFUInt32 pluginType, const char* description,
                    const char* about, const FFGLThumbnail& thumbnail);
    // Releases the copies of the description and about texts.
    ~CFFGLPluginInfo();
    CFFGLPluginInfo(const CFFGLPluginInfo&) = delete;
    CFFGLPluginInfo& operator=(const CFFGLPluginInfo&) = delete;

    FFGLPluginFactory GetFactory() const { return factory; }
    const PluginInfoStruct* GetPluginInfo() const { return &info; }
    const PluginExtendedInfoStruct* GetPluginExtendedInfo() const { return &extendedInfo; }
    // Null when there is none.
    const FFGLThumbnail* GetThumbnail() const { return thumbnail.draw != nullptr ? &thumbnail : nullptr; }

private:
    FFGLPluginFactory factory;
    PluginInfoStruct info;
    PluginExtendedInfoStruct extendedInfo;
    FFGLThumbnail thumbnail = {0, 0, nullptr};
};

// The description of this module; null until its CFFGLPluginInfo has been constructed.
extern CFFGLPluginInfo* g_CurrPluginInfo;

// Copies `text` byte by byte into `field` up to and including its terminator, at most `size`
// bytes; the rest of the field is left as it is, and so is the whole field for a null text.
void ffCopyName(char* field, const char* text, size_t size);
