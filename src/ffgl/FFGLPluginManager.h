#pragma once
// What every instance tells the host about itself without GL: its parameter descriptions,
// its input counts and whether it uses the host's time. Descriptions are looked up by
// parameter number; a number without one answers FF_FAIL (or null for texts). Each instance
// holds descriptions of its own, so that what FFGL 2 shows per instance (the display names)
// is the instance's.
#include <string>
#include <deque>

#include "ffgl/FFGL.h"

class CFFGLPluginManager {
public:
    CFFGLPluginManager() = default;
    virtual ~CFFGLPluginManager() = default;
    CFFGLPluginManager(const CFFGLPluginManager&) = delete;
    CFFGLPluginManager& operator=(const CFFGLPluginManager&) = delete;

    // Number of parameter descriptions.
    FFUInt32 GetNumParams() const { return static_cast<FFUInt32>(params.size()); }
    // The 16-byte name field (terminated only when the name is shorter), or null.
    const char* GetParamName(FFUInt32 number) const;
    // The whole name, terminated, or null.
    const char* GetParamWholeName(FFUInt32 number) const;
    FFUInt32 GetParamType(FFUInt32 number) const;
    // The address of the default text for FF_TYPE_TEXT, else the default float's bits.
    FFWord GetParamDefault(FFUInt32 number) const;
    FFUInt32 GetNumParameterElements(FFUInt32 number) const;
    FFUInt32 GetParameterUsage(FFUInt32 number) const;
    bool HasParam(FFUInt32 number) const { return find(number) != nullptr; }
    // How the host shows a number: its range (0 to 1 unless set); false without a description.
    bool GetParamRange(FFUInt32 number, float& min, float& max) const;
    // The group name, "" for none; null without a description.
    const char* GetParamGroup(FFUInt32 number) const;
    // FF_SUPPORTED when shown (unless set otherwise), FF_UNSUPPORTED when hidden, or FF_FAIL.
    FFUInt32 GetParamVisibility(FFUInt32 number) const;
    // The name this instance shows, the whole name unless set; null without a description.
    const char* GetParamDisplayName(FFUInt32 number) const;

    int GetMinInputs() const { return minInputs; }
    int GetMaxInputs() const { return maxInputs; }
    bool GetTimeSupported() const { return timeSupported; }

protected:
    // Describes a parameter of a number type with its default.
    void SetParamInfo(FFUInt32 number, const char* name, FFUInt32 type, float defaultValue);
    // Describes a text parameter with a copy of its default text.
    void SetParamInfo(FFUInt32 number, const char* name, FFUInt32 type, const char* defaultText);
    // What FFGL 2 hosts show of a described parameter; false, and nothing set, for a number
    // without a description. A display name set here is not announced by a parameter event:
    // set it before the host asks, in the constructor. A null group is none, a null display name
    // the whole name again.
    bool SetParamRange(FFUInt32 number, float min, float max);
    bool SetParamGroup(FFUInt32 number, const char* group);
    bool SetParamVisibility(FFUInt32 number, bool visible);
    bool SetParamDisplayName(FFUInt32 number, const char* name);
    void SetMinInputs(int count) { minInputs = count; }
    void SetMaxInputs(int count) { maxInputs = count; }

private:
    struct ParamDescription {
        FFUInt32 number = 0;
        char name[16] = {};  // zero after the terminator
        std::string wholeName;
        FFUInt32 type = 0;
        float defaultValue = 0.0f;
        std::string defaultText;
        FFUInt32 elements = 1;
        FFUInt32 usage = 0;
        float rangeMin = 0.0f;
        float rangeMax = 1.0f;
        std::string group;
        bool visible = true;
        std::string displayName;
    };

    const ParamDescription* find(FFUInt32 number) const;
    ParamDescription* find(FFUInt32 number);
    ParamDescription& describe(FFUInt32 number, const char* name, FFUInt32 type);

    std::deque<ParamDescription> params;  // stable addresses for the names and texts answered
    int minInputs = 0;
    int maxInputs = 0;
    bool timeSupported = false;  // nothing in this library uses the host's time
};
