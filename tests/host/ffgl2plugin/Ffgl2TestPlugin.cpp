// The FFGL 2 test plug-ins, written straight on plugMain from the protocol: an effect (the
// input tinted by an option's colour, with file, text, integer, event and buffer parameters, a
// group, display names, a thumbnail, and parameter events raised when its event is pressed), a
// source (a colour of its red, green, blue and alpha parameters) and a mixer (two inputs split
// at a position). Chosen when built:
//   FFGL2_KIND 0, 1, 2              effect, source, mixer
//   FFGL2_FAULT_*                   one fault each: a program, a vertex array, an array buffer
//                                   or blending left behind; FF_SUCCESS to FF_INITIALISE;
//                                   strings copied past maxToWrite
// Its messages go to the host's log through SetLogCallback.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Ffgl2TestDrawing.h"
#include "ffgl/FFGL2.h"

#ifndef FFGL2_KIND
#define FFGL2_KIND 0
#endif
#ifndef FFGL2_ID
// The first four characters become the plug-in's ID in `info`, so a replacement given to the build
// needs at least four.
#define FFGL2_ID "F2E1"
#endif

namespace {

using ffgl2test::Look;

// Compile-time constants rather than #if blocks, so the branches of all three kinds are compiled
// in every build.
constexpr bool isEffect = FFGL2_KIND == 0;
constexpr bool isSource = FFGL2_KIND == 1;
constexpr bool isMixer = FFGL2_KIND == 2;

#ifdef FFGL2_FAULT_OLD_INITIALISE
constexpr bool answersOldInitialise = true;
#else
constexpr bool answersOldInitialise = false;
#endif
#ifdef FFGL2_FAULT_PAST_MAX_TO_WRITE
constexpr bool writesPastMaxToWrite = true;
#else
constexpr bool writesPastMaxToWrite = false;
#endif

// Each fault has its own macro and sets its own field, so one build can combine several; with none
// defined every field stays false.
ffgl2test::DrawingFaults drawingFaults() {
    ffgl2test::DrawingFaults faults;
#ifdef FFGL2_FAULT_PROGRAM
    faults.leavesProgram = true;
#endif
#ifdef FFGL2_FAULT_VERTEX_ARRAY
    faults.leavesVertexArray = true;
#endif
#ifdef FFGL2_FAULT_ARRAY_BUFFER
    faults.leavesArrayBuffer = true;
#endif
#ifdef FFGL2_FAULT_BLEND
    faults.leavesBlending = true;
#endif
    return faults;
}

struct Element {
    const char* name;
    float value;
};

// One row of the table that answers the host's queries. parameterTable() fills rows by position,
// so a field added or moved here has to be added or moved in every row there.
struct Parameter {
    const char* name;
    FFUInt32 type;
    float value;  // the default
    const char* text;  // the default of text and file parameters
    float min, max;
    const char* group;  // null: none
    bool visible;
    std::vector<Element> elements;
    // Indices into `elements`, handed out as they are by FF_GET_SEPARATOR_ELEMENT_INDEX; the wash
    // colour's 2 refers to Blue.
    std::vector<FFUInt32> separators;
    std::vector<const char*> extensions;
    // The element count reported for every type but an option, which reports the size of
    // `elements` instead.
    FFUInt32 bufferSize;
};

// The effect's parameters, by number.
enum : FFUInt32 { washColour, strength, maskPicture, caption, steps, flash, spectrum };

// A row's position is its parameter number. The effect's rows must therefore keep the order of the
// enum above, because press(), setParameter() and processFrame() index by those names.
std::vector<Parameter> parameterTable() {
    if (isEffect)
        return {
            {"Colour of the wash over the input", FF_TYPE_OPTION, 0.0f, nullptr, 0, 1, "Look", true,
             {{"Red", 0.0f}, {"Green", 0.5f}, {"Blue", 1.0f}}, {2}, {}, 1},
            {"Strength", FF_TYPE_STANDARD, 1.0f, nullptr, 0, 100, "Look", true, {}, {}, {}, 1},
            {"Mask picture", FF_TYPE_FILE, 0.0f, "", 0, 1, nullptr, true, {}, {}, {"png", "jpg"}, 1},
            {"Caption", FF_TYPE_TEXT, 0.0f, "snow", 0, 1, nullptr, true, {}, {}, {}, 1},
            {"Steps", FF_TYPE_INTEGER, 3.0f, nullptr, 1, 10, nullptr, false, {}, {}, {}, 1},
            {"Flash", FF_TYPE_EVENT, 0.0f, nullptr, 0, 1, nullptr, true, {}, {}, {}, 1},
            {"Spectrum", FF_TYPE_BUFFER, 0.0f, nullptr, 0, 1, nullptr, true, {}, {}, {}, 8},
        };
    if (isSource)
        return {
            {"Red", FF_TYPE_RED, 1.0f, nullptr, 0, 1, nullptr, true, {}, {}, {}, 1},
            {"Green", FF_TYPE_GREEN, 0.5f, nullptr, 0, 1, nullptr, true, {}, {}, {}, 1},
            {"Blue", FF_TYPE_BLUE, 0.25f, nullptr, 0, 1, nullptr, true, {}, {}, {}, 1},
            {"Alpha", FF_TYPE_ALPHA, 1.0f, nullptr, 0, 1, nullptr, true, {}, {}, {}, 1},
        };
    return {{"Split", FF_TYPE_STANDARD, 0.5f, nullptr, 0, 1, "Mix", true, {}, {}, {}, 1}};
}

// Built on the first call and constant from then on, so the row pointers from parameterAt() and
// the strings handed to the host stay valid while the module is loaded.
const std::vector<Parameter>& parameters() {
    static const std::vector<Parameter> table = parameterTable();
    return table;
}

// The second field is the minor API version: 3 for the effect, 1 for the source, 2 for the mixer.
// Queries test it later: groups and separators are answered from 2 on, display names from 3 on.
// The name is spelled out by character because its last letter depends on the kind.
PluginInfoStruct info = {2, FFGL2_KIND == 0 ? 3u : FFGL2_KIND == 1 ? 1u : 2u,
                         {FFGL2_ID[0], FFGL2_ID[1], FFGL2_ID[2], FFGL2_ID[3]},
                         {'F', 'f', 'g', 'l', '2', ' ', 'T', 'e', 's', 't', ' ', FFGL2_KIND == 0 ? 'E' : FFGL2_KIND == 1 ? 'S' : 'M'},
                         FFGL2_KIND};
char description[] = "An FFGL 2 test plug-in of ffgl-host's tests";
char about[] = "Written on plugMain alone";
PluginExtendedInfoStruct extendedInfo = {1, 2, description, about, 0, nullptr};
char shortName[] = "F2Test";

// Shared by all instances of the module, and null until the host calls SetLogCallback; messages
// before that are dropped.
FFGL2LogFunction hostLog = nullptr;

void log(const std::string& line) {
    if (hostLog != nullptr) hostLog(line.c_str());
}

// The effect's thumbnail, 4x2, native 0xRRGGBBAA words, rows top first: red, green, blue and
// white over black, grey, half-transparent red and clear.
const uint32_t thumbnailPixels[8] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu,
                                     0x000000FFu, 0x808080FFu, 0xFF000080u, 0x00000000u};

// What one FF_INSTANTIATEGL creates. `values`, `texts` and `visible` run parallel, each with one
// entry per parameter whatever its type, so a parameter number that parameterAt() accepts indexes
// all three.
struct Instance {
    std::vector<float> values;
    std::vector<std::string> texts;
    std::vector<bool> visible;
    std::string strengthDisplayName = "Strength";
    // Events in the order they were raised, kept until takeEvents() has handed them out.
    std::vector<FFGL2ParameterEvent> pending;
    ffgl2test::Drawing drawing;
    double seconds = 0.0;
};

FFWord number(FFUInt32 value) {
    return ffNumber(value);
}

// Doubles as the range check: null means there is no such parameter, and callers test for that
// before they index an instance's vectors.
const Parameter* parameterAt(FFUInt32 index) {
    return index < parameters().size() ? &parameters()[index] : nullptr;
}

// Decides which half of the protocol a parameter uses: true means its FFWord carries a string's
// address, false means a float.
bool takesText(FFUInt32 type) {
    return type == FF_TYPE_TEXT || type == FF_TYPE_FILE;
}

// Copies at most maxToWrite bytes and adds no terminating null: "Wash strength" into a buffer of 8
// arrives as "Wash str". The fault variant ignores the limit and copies the whole text with its
// null.
FFResult copyString(const std::string& text, FFGL2StringBuffer& buffer) {
    if (buffer.address == nullptr || buffer.maxToWrite == 0) return FF_FAIL;
    if (writesPastMaxToWrite) std::memcpy(buffer.address, text.c_str(), text.size() + 1);
    else std::memcpy(buffer.address, text.data(), std::min<size_t>(text.size(), buffer.maxToWrite));
    return FF_SUCCESS;
}

// Minimum and maximum inputs share one answer, so each kind takes a fixed number: 0 for the
// source, 2 for the mixer, 1 for the effect. processFrame() has the same numbers in `wanted`, and
// the two must agree.
FFUInt32 capability(FFUInt32 which) {
    switch (which) {
    case FF_CAP_SETTIME: return isEffect ? 1 : 0;
    case FF_CAP_MINIMUMINPUTFRAMES:
    case FF_CAP_MAXIMUMINPUTFRAMES: return isSource ? 0 : isMixer ? 2 : 1;
    case FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION: return isMixer ? 1 : 0;
    default: return 0;
    }
}

// Needs the host's GL context current, as create() compiles the program. The instance belongs to
// the host's id from here until FF_DEINSTANTIATEGL deletes it; null tells the host that there is
// none.
Instance* instantiate(const FFGLViewportStruct* viewport) {
    if (viewport == nullptr) return nullptr;
    auto* instance = new Instance;
    for (const Parameter& parameter : parameters()) {
        instance->values.push_back(parameter.value);
        instance->texts.push_back(parameter.text != nullptr ? parameter.text : "");
        instance->visible.push_back(parameter.visible);
    }
    // Deleted here because the host receives null and so has no id with which to deinstantiate it.
    if (!instance->drawing.create()) {
        delete instance;
        return nullptr;
    }
    // Ample: 16 characters of text, two numbers of up to ten digits, the x and the null make 38.
    char line[64];
    std::snprintf(line, sizeof line, "instantiated at %ux%u", viewport->width, viewport->height);
    log(line);
    return instance;
}

// Pressing Flash shows Steps with a new value, renames Strength and says so in events.
void press(Instance& instance) {
    // The state changes before the events are queued, so a host that reacts to an event by asking
    // again reads the new values. Only the effect gets here; `steps` is 4, past the end of the
    // other kinds' tables.
    instance.visible[steps] = true;
    instance.values[steps] = 7.0f;
    instance.strengthDisplayName = "Wash strength";
    instance.pending.push_back({steps, FF_EVENT_FLAG_VISIBILITY | FF_EVENT_FLAG_VALUE});
    instance.pending.push_back({strength, FF_EVENT_FLAG_DISPLAY_NAME});
}

FFResult setParameter(Instance& instance, const SetParameterStruct* record) {
    if (record == nullptr) return FF_FAIL;
    const Parameter* parameter = parameterAt(record->ParameterNumber);
    if (parameter == nullptr || parameter->type == FF_TYPE_BUFFER) return FF_FAIL;
    const FFUInt32 index = record->ParameterNumber;
    if (takesText(parameter->type)) {
        // A null address counts as empty text. The string is copied, so the host's memory need not
        // outlive the call.
        const char* text = static_cast<const char*>(record->NewParameterValue.address);
        instance.texts[index] = text != nullptr ? text : "";
        log(std::string(parameter->name) + " is \"" + instance.texts[index] + "\"");
        return FF_SUCCESS;
    }
    const float value = ffFloatOf(record->NewParameterValue);
    // Acts on the rising edge only: 0 to 1 presses, a repeated 1 does not, and it takes a value of
    // 0.5 or less before the next press. The test has to come before the assignment below, which
    // overwrites the previous value.
    if (isEffect && index == flash && value > 0.5f && instance.values[flash] <= 0.5f) press(instance);
    instance.values[index] = value;
    return FF_SUCCESS;
}

// A text's address points into the instance's own string, so it holds only until that parameter is
// set again or the instance is deleted.
FFWord getParameter(Instance& instance, FFUInt32 index) {
    const Parameter* parameter = parameterAt(index);
    if (parameter == nullptr) return number(FF_FAIL);
    if (takesText(parameter->type)) return ffAddress(instance.texts[index].c_str());
    return ffFloat(instance.values[index]);
}

// The text is static because its address outlives the call. All instances and parameters share it,
// so the next call for a valid parameter replaces what the host was given.
FFWord display(Instance& instance, FFUInt32 index) {
    static std::string text;
    const Parameter* parameter = parameterAt(index);
    if (parameter == nullptr) return number(FF_FAIL);
    if (takesText(parameter->type)) text = instance.texts[index];
    else {
        char value[32];
        std::snprintf(value, sizeof value, "%.2f", static_cast<double>(instance.values[index]));
        text = value;
        // An exact match replaces the number by the element's name: a wash colour of 0.5 shows
        // "Green", while 0.4 stays "0.40". Parameters without elements keep the number.
        for (const Element& element : parameter->elements)
            if (element.value == instance.values[index]) text = element.name;
    }
    return ffAddress(text.c_str());
}

// The limits lie midway between the option's values 0, 0.5 and 1, so a value between them takes
// the nearest colour: 0.6 gives green. The arrays are static so that the returned pointer stays
// valid.
const float* washRgb(float value) {
    static const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    return value < 0.25f ? red : value < 0.75f ? green : blue;
}

FFResult processFrame(Instance& instance, const ProcessOpenGLStruct* frame) {
    const FFUInt32 wanted = isSource ? 0 : isMixer ? 2 : 1;
    // A source wants no inputs, so it accepts a frame whose inputTextures is null.
    if (frame == nullptr || frame->numInputTextures < wanted || (wanted > 0 && frame->inputTextures == nullptr))
        return FF_FAIL;
    // A core context refuses to bind a name that is no texture.
    for (FFUInt32 i = 0; i < wanted; ++i)
        if (frame->inputTextures[i] == nullptr || !glIsTexture(frame->inputTextures[i]->Handle)) return FF_FAIL;
    if (isEffect) {
        instance.drawing.draw(Look::TintedInput, frame->inputTextures, frame->numInputTextures,
                              washRgb(instance.values[washColour]), instance.values[strength], 0.0f, drawingFaults());
    } else if (isSource) {
        // Relies on the source's table listing red, green, blue and alpha as parameters 0 to 3.
        const float colour[4] = {instance.values[0], instance.values[1], instance.values[2], instance.values[3]};
        instance.drawing.draw(Look::Colour, nullptr, 0, colour, 0.0f, 0.0f, drawingFaults());
    } else {
        const float none[4] = {0, 0, 0, 0};
        instance.drawing.draw(Look::TwoInputsSplit, frame->inputTextures, frame->numInputTextures, none, 0.0f,
                              instance.values[0], drawingFaults());
    }
    return FF_SUCCESS;
}

// Works in two steps: with `events` null it only reports how many are waiting and keeps them; with
// an array it hands them over. `count` is the array's room on the way in and the number written on
// the way out.
FFResult takeEvents(Instance& instance, FFGL2GetParameterEvents* query) {
    if (query == nullptr) return FF_FAIL;
    if (query->events == nullptr) {
        query->count = static_cast<FFUInt32>(instance.pending.size());
        return FF_SUCCESS;
    }
    const FFUInt32 given = std::min<FFUInt32>(query->count, static_cast<FFUInt32>(instance.pending.size()));
    std::copy(instance.pending.begin(), instance.pending.begin() + given, query->events);
    // Removes only what was copied. After one press two events wait; room for one yields that of
    // Steps, and that of Strength comes with the next call.
    instance.pending.erase(instance.pending.begin(), instance.pending.begin() + given);
    query->count = given;
    return FF_SUCCESS;
}

// With `pixels` null only the size is filled in, so a host can ask first and allocate after. The
// buffer then needs room for 4 * 2 words, 32 bytes.
FFResult thumbnail(FFGL2Thumbnail* query) {
    if (!isEffect || query == nullptr) return FF_FAIL;
    if (query->pixels != nullptr) std::memcpy(query->pixels, thumbnailPixels, sizeof thumbnailPixels);
    query->width = 4;
    query->height = 2;
    return FF_SUCCESS;
}

// The queries that need no instance.
FFWord describe(FFUInt32 code, FFWord input) {
    // Looked up for every code, though `input` may hold an address instead of a number; only the
    // cases whose input is a parameter number use the result.
    const Parameter* parameter = parameterAt(input.number);
    const bool itemCode = code == FF_GET_PARAMETER_ELEMENT_NAME || code == FF_GET_PARAMETER_ELEMENT_VALUE ||
                          code == FF_GET_SEPARATOR_ELEMENT_INDEX || code == FF_GET_FILE_PARAMETER_EXTENSION;
    // The address is read as an item query only for the codes listed above, since for others it
    // may be a plain number or another record. A new item code must join that list, or its
    // itemParameter stays null.
    const auto* item = itemCode ? static_cast<const FFGL2ItemQuery*>(input.address) : nullptr;
    const Parameter* itemParameter = item != nullptr ? parameterAt(item->parameterNumber) : nullptr;
    switch (code) {
    case FF_GETINFO: return ffAddress(&info);
    case FF_GETEXTENDEDINFO: return ffAddress(&extendedInfo);
    case FF_GETPLUGINSHORTNAME: return isEffect ? ffAddress(shortName) : ffAddress(nullptr);
    case FF_GETPLUGINCAPS: return number(capability(input.number));
    case FF_GETNUMPARAMETERS: return number(static_cast<FFUInt32>(parameters().size()));
    case FF_GETPARAMETERNAME: return parameter ? ffAddress(parameter->name) : number(FF_FAIL);
    case FF_GETPARAMETERTYPE: return parameter ? number(parameter->type) : number(FF_FAIL);
    case FF_GETPARAMETERDEFAULT:
        if (parameter == nullptr) return number(FF_FAIL);
        return takesText(parameter->type) ? ffAddress(parameter->text) : ffFloat(parameter->value);
    // The visibility the table starts with; a query with an instance is answered in onInstance()
    // from its current state.
    case FF_GET_PARAMETER_VISIBILITY: return parameter ? number(parameter->visible ? 1 : 0) : number(FF_FAIL);
    case FF_GETPARAMETERUSAGE:
        return parameter ? number(parameter->type == FF_TYPE_BUFFER ? FF_USAGE_FFT : FF_USAGE_STANDARD) : number(FF_FAIL);
    case FF_GETNUMPARAMETERELEMENTS:
        if (parameter == nullptr) return number(FF_FAIL);
        // Gives 3 for the wash colour, 8 for Spectrum and 1 for an ordinary parameter.
        return number(parameter->type == FF_TYPE_OPTION ? FFUInt32(parameter->elements.size()) : parameter->bufferSize);
    case FF_GET_PARAMETER_ELEMENT_NAME:
    case FF_GET_PARAMETER_ELEMENT_VALUE:
        // itemParameter is also null when `item` is, so testing it first keeps the read of
        // item->itemNumber from following a null pointer.
        if (itemParameter == nullptr || item->itemNumber >= itemParameter->elements.size()) return number(FF_FAIL);
        return code == FF_GET_PARAMETER_ELEMENT_NAME ? ffAddress(itemParameter->elements[item->itemNumber].name)
                                                     : ffFloat(itemParameter->elements[item->itemNumber].value);
    case FF_GET_NUM_ELEMENT_SEPARATORS:
        return parameter && info.APIMinorVersion >= 2 ? number(FFUInt32(parameter->separators.size())) : number(FF_FAIL);
    case FF_GET_SEPARATOR_ELEMENT_INDEX:
        if (itemParameter == nullptr || item->itemNumber >= itemParameter->separators.size()) return number(FF_FAIL);
        return number(itemParameter->separators[item->itemNumber]);
    case FF_GET_NUM_FILE_PARAMETER_EXTENSIONS:
        return parameter ? number(FFUInt32(parameter->extensions.size())) : number(FF_FAIL);
    case FF_GET_FILE_PARAMETER_EXTENSION:
        if (itemParameter == nullptr || item->itemNumber >= itemParameter->extensions.size()) return number(FF_FAIL);
        return ffAddress(itemParameter->extensions[item->itemNumber]);
    case FF_GET_RANGE: {
        auto* range = static_cast<FFGL2Range*>(input.address);
        const Parameter* ranged = range != nullptr ? parameterAt(range->parameterNumber) : nullptr;
        if (ranged == nullptr) return number(FF_FAIL);
        range->min = ranged->min;
        range->max = ranged->max;
        return number(FF_SUCCESS);
    }
    case FF_GET_PARAM_GROUP: {
        auto* query = static_cast<FFGL2GetString*>(input.address);
        const Parameter* grouped = query != nullptr ? parameterAt(query->parameterNumber) : nullptr;
        if (grouped == nullptr || info.APIMinorVersion < 2) return number(FF_FAIL);
        return number(copyString(grouped->group != nullptr ? grouped->group : "", query->buffer));
    }
    case FF_GET_THUMBNAIL: return number(thumbnail(static_cast<FFGL2Thumbnail*>(input.address)));
    default: return number(FF_FAIL);
    }
}

// Handles the codes that read or change an instance and passes the rest to describe(), so general
// queries work with an id as well as without one.
FFWord onInstance(FFUInt32 code, FFWord input, Instance& instance) {
    switch (code) {
    case FF_DEINSTANTIATEGL:
        // Frees the GL objects while the instance still holds their names, so the context has to
        // be current. The id is invalid once this case returns.
        instance.drawing.release();
        delete &instance;
        return number(FF_SUCCESS);
    case FF_PROCESSOPENGL: return number(processFrame(instance, static_cast<const ProcessOpenGLStruct*>(input.address)));
    case FF_SETPARAMETER: return number(setParameter(instance, static_cast<const SetParameterStruct*>(input.address)));
    case FF_GETPARAMETER: return getParameter(instance, input.number);
    case FF_GETPARAMETERDISPLAY: return display(instance, input.number);
    case FF_GET_PARAMETER_VISIBILITY:
        return input.number < instance.visible.size() ? number(instance.visible[input.number] ? 1 : 0) : number(FF_FAIL);
    case FF_GET_PARAM_DISPLAY_NAME: {
        auto* query = static_cast<FFGL2GetString*>(input.address);
        if (query == nullptr || info.APIMinorVersion < 3 || parameterAt(query->parameterNumber) == nullptr)
            return number(FF_FAIL);
        // Number 1 is Strength only in the effect, but Green in the source; the version test above
        // has already turned the source and the mixer away.
        const std::string name =
            query->parameterNumber == strength ? instance.strengthDisplayName : parameters()[query->parameterNumber].name;
        return number(copyString(name, query->buffer));
    }
    case FF_GET_PARAMETER_EVENTS: return number(takeEvents(instance, static_cast<FFGL2GetParameterEvents*>(input.address)));
    case FF_SETTIME:
        if (input.address == nullptr) return number(FF_FAIL);
        instance.seconds = *static_cast<const double*>(input.address);
        return number(FF_SUCCESS);
    case FF_SET_HOSTINFO: {
        const auto* host = static_cast<const FFGL2HostInfo*>(input.address);
        if (host == nullptr || host->name == nullptr || host->version == nullptr) return number(FF_FAIL);
        log(std::string("host is ") + host->name + " " + host->version);
        return number(FF_SUCCESS);
    }
    case FF_SET_BEATINFO: return number(input.address != nullptr ? FF_SUCCESS : FF_FAIL);
    case FF_SET_SAMPLERATE:
    case FF_RESIZE:
    case FF_CONNECT:
    case FF_DISCONNECT: return number(FF_SUCCESS);
    // An input counts as in use when its number is below the kind's maximum: for the mixer 0 and 1
    // give 1, and 2 gives 0.
    case FF_GETIPUTSTATUS: return number(input.number < capability(FF_CAP_MAXIMUMINPUTFRAMES) ? 1 : 0);
    default: return describe(code, input);
    }
}

}  // namespace

// Applies to the whole module, not to one instance; passing null turns the messages off again.
extern "C" __attribute__((visibility("default"))) void SetLogCallback(FFGL2LogFunction log) {
    hostLog = log;
}

// The single entry point, exported unmangled so that a host can find it by name. Codes that
// concern the module or create an instance are settled here; the others go by whether an id came
// with them.
extern "C" __attribute__((visibility("default"))) FFWord plugMain(FFUInt32 code, FFWord input, void* instance) {
    switch (code) {
    // FFGL 1's initialiser is refused, so that a host has to use FF_INITIALISE_V2; the fault
    // variant accepts both.
    case FF_INITIALISE: return number(answersOldInitialise ? FF_SUCCESS : FF_FAIL);
    case FF_INITIALISE_V2:
    case FF_DEINITIALISE: return number(FF_SUCCESS);
    case FF_INSTANTIATEGL: return ffAddress(instantiate(static_cast<const FFGLViewportStruct*>(input.address)));
    default: break;
    }
    // The id must be one that FF_INSTANTIATEGL returned and that has not been deinstantiated, as
    // the cast cannot check it. Without an id, codes that need an instance, such as
    // FF_PROCESSOPENGL, end in describe()'s FF_FAIL.
    if (instance != nullptr) return onInstance(code, input, *static_cast<Instance*>(instance));
    return describe(code, input);
}
