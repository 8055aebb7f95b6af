/*
 * Puts the FFGL 2 description questions to a plug-in through PluginLibrary::call and stores the
 * answers in the host's own types. An answer arrives as a number or a pointer in the returned
 * word, or is written into a struct whose address was passed. countOf() bounds the loops over
 * lists, and answeredString() and copiedString() turn both kinds of text into strings.
 * readFfgl2Details() combines them for one parameter, where a refused query mostly means a default
 * value.
 */
#include "ffglhost/Ffgl2Queries.h"

#include <algorithm>
#include <cstring>

#include "ffglhost/PluginLibrary.h"

namespace ffglhost {

namespace {

// Element counts, separators and extensions beyond this are no plug-in's real answer.
constexpr FFUInt32 mostItems = 4096;

FFWord itemQuery(PluginLibrary& library, FFUInt32 code, FFUInt32 number, FFUInt32 item) {
    FFGL2ItemQuery query = {number, item};
    return library.call(code, ffAddress(&query));
}

// The cap keeps a garbage count from driving a very long loop of calls: an answer of 1000000
// becomes 4096.
FFUInt32 countOf(PluginLibrary& library, FFUInt32 code, FFUInt32 number, FFUInt32 fallback) {
    const FFWord answer = library.call(code, ffNumber(number));
    if (isFail(answer)) return fallback;
    return std::min(answerNumber(answer), mostItems);
}

}  // namespace

// Copies the text at once, so the result does not depend on how long the plug-in keeps its memory.
// The bounded length also ends the read when no zero comes.
std::string answeredString(FFWord answer) {
    if (isFail(answer) || answer.address == nullptr) return "";
    const char* text = static_cast<const char*>(answer.address);
    return std::string(text, strnlen(text, longestPluginString));
}

bool copiedString(PluginLibrary& library, FFUInt32 code, FFUInt32 number, void* instance, std::string& text) {
    // One byte more than the plug-in is told of, and zeroed, so text that fills all 4096 bytes
    // still ends in a zero. On FF_FAIL `text` keeps its former value.
    std::vector<char> buffer(longestPluginString + 1, '\0');
    FFGL2GetString query;
    std::memset(&query, 0, sizeof query);
    query.parameterNumber = number;
    query.buffer.address = buffer.data();
    query.buffer.maxToWrite = static_cast<FFUInt32>(longestPluginString);
    if (isFail(library.call(code, ffAddress(&query), instance))) return false;
    text = buffer.data();
    return true;
}

// The type must be set beforehand, as it decides whether elements or extensions are read. The
// lists are appended to, so a second call on the same parameter would double them.
void readFfgl2Details(PluginLibrary& library, ParameterInfo& parameter) {
    const FFUInt32 number = parameter.number;
    // Filled with 0 to 1 beforehand, so a plug-in that accepts the query without writing to it
    // still yields a usable range.
    FFGL2Range range = {number, 0.0f, 1.0f};
    if (!isFail(library.call(FF_GET_RANGE, ffAddress(&range)))) {
        parameter.rangeMin = range.min;
        parameter.rangeMax = range.max;
    }
    copiedString(library, FF_GET_PARAM_GROUP, number, nullptr, parameter.group);
    const FFWord visible = library.call(FF_GET_PARAMETER_VISIBILITY, ffNumber(number));
    // A refusal means visible; a parameter is hidden just when the plug-in answers 0.
    parameter.visible = isFail(visible) || answerNumber(visible) != 0;
    const FFWord usage = library.call(FF_GETPARAMETERUSAGE, ffNumber(number));
    parameter.usage = isFail(usage) ? FF_USAGE_STANDARD : answerNumber(usage);
    parameter.elementCount = countOf(library, FF_GETNUMPARAMETERELEMENTS, number, 1);
    if (parameter.type == FF_TYPE_OPTION) {
        for (FFUInt32 element = 0; element < parameter.elementCount; ++element) {
            ParameterElement entry;
            entry.name = answeredString(itemQuery(library, FF_GET_PARAMETER_ELEMENT_NAME, number, element));
            entry.value = ffFloatOf(itemQuery(library, FF_GET_PARAMETER_ELEMENT_VALUE, number, element));
            parameter.elements.push_back(entry);
        }
        const FFUInt32 separators = countOf(library, FF_GET_NUM_ELEMENT_SEPARATORS, number, 0);
        for (FFUInt32 separator = 0; separator < separators; ++separator) {
            const FFWord index = itemQuery(library, FF_GET_SEPARATOR_ELEMENT_INDEX, number, separator);
            // A refused index is skipped, so the list can be shorter than the announced count.
            if (!isFail(index)) parameter.separators.push_back(answerNumber(index));
        }
    }
    if (parameter.type == FF_TYPE_FILE) {
        const FFUInt32 extensions = countOf(library, FF_GET_NUM_FILE_PARAMETER_EXTENSIONS, number, 0);
        for (FFUInt32 extension = 0; extension < extensions; ++extension)
            parameter.extensions.push_back(
                answeredString(itemQuery(library, FF_GET_FILE_PARAMETER_EXTENSION, number, extension)));
    }
}

std::string shortName(PluginLibrary& library) {
    return answeredString(library.call(FF_GETPLUGINSHORTNAME, ffNumber(0)));
}

// The first call, with a null pixel pointer, asks for the size; the second fills a buffer made to
// that size. False with `error` untouched means the plug-in refused the first call. After a false
// the thumbnail may be partly filled, so use it on true alone.
bool readThumbnail(PluginLibrary& library, bool withPixels, Thumbnail& thumbnail, std::string& error) {
    thumbnail = Thumbnail();
    FFGL2Thumbnail query = {0, 0, nullptr};
    if (isFail(library.call(FF_GET_THUMBNAIL, ffAddress(&query)))) return false;
    // Checked before the buffer is made, which limits it to 4096 x 4096 words of 4 bytes, or 64
    // MiB.
    if (query.width == 0 || query.height == 0 || query.width > largestThumbnailSide ||
        query.height > largestThumbnailSide) {
        error = "FF_GET_THUMBNAIL answers the size " + std::to_string(query.width) + "x" +
                std::to_string(query.height) + ", not one from 1x1 to " + std::to_string(largestThumbnailSide) +
                "x" + std::to_string(largestThumbnailSide);
        return false;
    }
    thumbnail.width = query.width;
    thumbnail.height = query.height;
    if (!withPixels) return true;
    thumbnail.pixels.assign(size_t(query.width) * query.height, 0);
    query.pixels = thumbnail.pixels.data();
    if (isFail(library.call(FF_GET_THUMBNAIL, ffAddress(&query)))) {
        error = "FF_GET_THUMBNAIL answers its size but FF_FAIL when asked for the pixels";
        return false;
    }
    // The buffer was laid out for the first size, so pixels written for another would have the
    // wrong row length.
    if (query.width != thumbnail.width || query.height != thumbnail.height) {
        error = "FF_GET_THUMBNAIL answers another size when asked for the pixels";
        return false;
    }
    return true;
}

}  // namespace ffglhost
