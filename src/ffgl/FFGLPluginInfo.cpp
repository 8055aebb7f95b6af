/*
 * Fills the fixed-layout records a host reads about the plug-in and registers their owner in
 * g_CurrPluginInfo. The main constructor clears each record before setting its fields, then
 * registers the object; the thumbnail constructor delegates to it and adds the picture afterwards.
 * The destructor frees the copied texts and withdraws the registration.
 */
#include "ffgl/FFGLPluginInfo.h"

#include <cstdlib>
#include <cstring>

CFFGLPluginInfo* g_CurrPluginInfo = nullptr;

namespace {

// strdup allocates with malloc, hence the std::free in the destructor. A null text stays null,
// which free accepts.
char* copyText(const char* text) {
    return text != nullptr ? strdup(text) : nullptr;
}

}  // namespace

void ffCopyName(char* field, const char* text, size_t size) {
    if (text == nullptr) return;
    for (size_t i = 0; i < size; ++i) {
        field[i] = text[i];
        if (text[i] == '\0') break;
    }
}

CFFGLPluginInfo::CFFGLPluginInfo(FFGLPluginFactory factory, const char* uniqueID, const char* name,
                                 FFUInt32 apiMajorVersion, FFUInt32 apiMinorVersion,
                                 FFUInt32 pluginMajorVersion, FFUInt32 pluginMinorVersion,
                                 FFUInt32 pluginType, const char* description, const char* about,
                                 FFUInt32 extendedDataSize, const void* extendedDataBlock)
    : factory(factory) {
    // ffCopyName leaves the bytes after a terminator alone, so clearing first makes a two-letter
    // ID end in two zero bytes.
    std::memset(&info, 0, sizeof info);
    info.APIMajorVersion = apiMajorVersion;
    info.APIMinorVersion = apiMinorVersion;
    ffCopyName(info.PluginUniqueID, uniqueID, sizeof info.PluginUniqueID);
    ffCopyName(info.PluginName, name, sizeof info.PluginName);
    info.PluginType = pluginType;

    std::memset(&extendedInfo, 0, sizeof extendedInfo);
    extendedInfo.PluginMajorVersion = pluginMajorVersion;
    extendedInfo.PluginMinorVersion = pluginMinorVersion;
    extendedInfo.Description = copyText(description);
    extendedInfo.About = copyText(about);
    if (extendedDataBlock != nullptr) {
        // Only the address is kept: the block must outlive this object, and the destructor does
        // not free it.
        extendedInfo.FreeFrameExtendedDataSize = extendedDataSize;
        extendedInfo.FreeFrameExtendedDataBlock = const_cast<void*>(extendedDataBlock);
    }
    g_CurrPluginInfo = this;
}

CFFGLPluginInfo::CFFGLPluginInfo(FFGLPluginFactory factory, const char* uniqueID, const char* name,
                                 FFUInt32 apiMajorVersion, FFUInt32 apiMinorVersion,
                                 FFUInt32 pluginMajorVersion, FFUInt32 pluginMinorVersion,
                                 FFUInt32 pluginType, const char* description, const char* about,
                                 const FFGLThumbnail& thumbnail)
    : CFFGLPluginInfo(factory, uniqueID, name, apiMajorVersion, apiMinorVersion, pluginMajorVersion,
                      pluginMinorVersion, pluginType, description, about) {
    // An incomplete thumbnail is dropped, leaving the default null draw that makes GetThumbnail
    // answer null.
    if (thumbnail.draw != nullptr && thumbnail.width != 0 && thumbnail.height != 0) this->thumbnail = thumbnail;
}

CFFGLPluginInfo::~CFFGLPluginInfo() {
    std::free(extendedInfo.Description);
    std::free(extendedInfo.About);
    // A description constructed later may have taken over the pointer; its registration must
    // survive this one's end.
    if (g_CurrPluginInfo == this) g_CurrPluginInfo = nullptr;
}
