// ffgl-host info: what a host's plug-in browser shows. The display texts (and FFGL 2's display
// names) need an instance, so the plug-in is instantiated once in a small headless context.
#include <cstdio>

#include "Commands.h"
#include "JsonText.h"
#include "ToolSetup.h"
#include "ffglhost/Ffgl2Queries.h"
#include "ffglhost/FunctionCodes.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/PluginInstance.h"
#include "media/PngFile.h"

namespace ffglhost {

namespace {

// Side in pixels of the square context, framebuffer and viewport that the one instance gets; no
// frame is drawn here, so it only has to exist.
constexpr int browserViewport = 64;
// The browser asks for everything: capabilities included, whatever --host says.
constexpr int browserProfile = 2;

// What only an instance tells of each parameter: its display text and (FFGL 2.3) display name.
struct InstanceTexts {
    // One entry per parameter, in the order of the description's list. It holds "(no instance)"
    // until an instance has answered, and "(none)" when the plug-in gave no text.
    std::vector<std::string> displays;
    // Tells a plug-in's own text from those two placeholders: JSON writes null where it is false,
    // and the listing leaves the quotes off.
    std::vector<bool> hasDisplay;
    std::vector<std::string> displayNames;  // empty: none
};

// Six significant digits, so a float 0.1 widened to double reads 0.1 and not 0.10000000149. This
// is for the listing; the JSON goes through jsonNumber(), which keeps nine.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Nothing inside the text is escaped, so this suits the readable listing only; JSON strings need
// jsonString().
std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Whether a parameter holds text depends on the generation as well as its type. The quotes keep an
// empty default visible as "".
std::string defaultText(const ParameterInfo& parameter, Generation generation) {
    return parameter.isText(generation) ? quoted(parameter.defaultText) : number(parameter.defaultValue);
}

// FFGL 2's further fields of a parameter, each after ", ".
std::string ffgl2ParameterJson(const ParameterInfo& parameter, const std::string& displayName) {
    // The leading comma lets printJson() append the result straight after the "display" value. A
    // range bound that is not finite becomes null through jsonNumber().
    std::string json = ", \"range\": [" + jsonNumber(parameter.rangeMin) + ", " + jsonNumber(parameter.rangeMax) +
                       "], \"group\": " + (parameter.group.empty() ? "null" : jsonString(parameter.group)) +
                       ", \"displayName\": " + (displayName.empty() ? "null" : jsonString(displayName)) +
                       ", \"visible\": " + (parameter.visible ? "true" : "false") +
                       ", \"elementCount\": " + std::to_string(parameter.elementCount) +
                       ", \"usage\": " + (parameter.usage == FF_USAGE_FFT ? "\"fft\"" : "\"standard\"");
    // Serves three arrays in turn and is cleared between them. Being empty also marks the first
    // entry, which takes no comma, and an empty list comes out as [].
    std::string list;
    for (const ParameterElement& element : parameter.elements)
        list += (list.empty() ? "" : ", ") + std::string("{\"name\": ") + jsonString(element.name) +
                ", \"value\": " + jsonNumber(element.value) + "}";
    json += ", \"elements\": [" + list + "]";
    list.clear();
    // Each number is the index of the element the separator stands before: 2 puts it between the
    // second and the third element.
    for (FFUInt32 separator : parameter.separators) list += (list.empty() ? "" : ", ") + std::to_string(separator);
    json += ", \"separatorsBefore\": [" + list + "]";
    list.clear();
    for (const std::string& extension : parameter.extensions) list += (list.empty() ? "" : ", ") + jsonString(extension);
    return json + ", \"extensions\": [" + list + "]";
}

// Writes the document as one object on a single line. Texts from the plug-in pass through
// jsonString(), so quotes or broken UTF-8 in a name cannot spoil the syntax.
void printJson(FILE* out, const PluginLibrary& library, const PluginDescription& plugin, const InstanceTexts& texts) {
    const Generation generation = plugin.generation;
    std::fprintf(out, "{\"plugin\": %s, \"name\": %s, \"id\": %s, \"type\": %s, ",
                 jsonString(library.path()).c_str(), jsonString(plugin.name).c_str(),
                 jsonString(plugin.uniqueID).c_str(), jsonString(pluginTypeName(plugin.type, generation)).c_str());
    std::fprintf(out, "\"apiVersion\": \"%s\", \"version\": \"%u.%u\", ", apiVersionText(plugin).c_str(),
                 plugin.pluginMajorVersion, plugin.pluginMinorVersion);
    // For FFGL 1.5 these keys are left out altogether, while an FFGL 2 plug-in without a short
    // name or thumbnail has them as null.
    if (generation == Generation::Ffgl2) {
        // A width of 0 stands for no thumbnail; 160 by 120 would give [160, 120].
        const std::string thumbnail = plugin.thumbnailWidth == 0 ? "null"
                                          : "[" + std::to_string(plugin.thumbnailWidth) + ", " +
                                                std::to_string(plugin.thumbnailHeight) + "]";
        std::fprintf(out, "\"shortName\": %s, \"topLeftOrientation\": %s, \"thumbnail\": %s, ",
                     plugin.shortName.empty() ? "null" : jsonString(plugin.shortName).c_str(),
                     plugin.topLeftOrientation ? "true" : "false", thumbnail.c_str());
    }
    std::fprintf(out, "\"description\": %s, \"about\": %s, ", jsonString(plugin.description).c_str(),
                 jsonString(plugin.about).c_str());
    std::fprintf(out, "\"minInputs\": %u, \"maxInputs\": %u, \"openGL\": %s, \"hostTime\": %s, ",
                 plugin.minInputs, plugin.maxInputs, plugin.processOpenGL ? "true" : "false",
                 plugin.setTime ? "true" : "false");
    std::fprintf(out, "\"parameters\": [");
    for (size_t i = 0; i < plugin.parameters.size(); ++i) {
        const ParameterInfo& parameter = plugin.parameters[i];
        // The JSON type follows the parameter: a string for text, otherwise a number, or null if
        // the default is not finite.
        const std::string value = parameter.isText(generation) ? jsonString(parameter.defaultText)
                                                               : jsonNumber(parameter.defaultValue);
        // displayNames has an entry for each parameter even when no instance could be made, so the
        // index is valid here; the empty entry then becomes null.
        const std::string further =
            generation == Generation::Ffgl2 ? ffgl2ParameterJson(parameter, texts.displayNames[i]) : "";
        // `further` is either empty or starts with its own comma, so it sits directly before the
        // closing brace.
        std::fprintf(out, "%s{\"number\": %u, \"name\": %s, \"type\": %s, \"default\": %s, \"display\": %s%s}",
                     i == 0 ? "" : ", ", parameter.number, jsonString(parameter.name).c_str(),
                     jsonString(parameterTypeName(parameter.type, generation)).c_str(), value.c_str(),
                     texts.hasDisplay[i] ? jsonString(texts.displays[i]).c_str() : "null", further.c_str());
    }
    std::fprintf(out, "]}\n");
}

void printDescription(FILE* out, const PluginLibrary& library, const PluginDescription& plugin) {
    std::fprintf(out, "Plug-in      %s\n", library.path().c_str());
    std::fprintf(out, "Name         %s\n", plugin.name.c_str());
    std::fprintf(out, "ID           %s\n", plugin.uniqueID.c_str());
    if (plugin.generation == Generation::Ffgl2)
        std::fprintf(out, "Short name   %s\n", plugin.shortName.empty() ? "(none)" : plugin.shortName.c_str());
    std::fprintf(out, "Type         %s\n", pluginTypeName(plugin.type, plugin.generation));
    std::fprintf(out, "API version  %s\n", apiVersionText(plugin).c_str());
    std::fprintf(out, "Version      %u.%u\n", plugin.pluginMajorVersion, plugin.pluginMinorVersion);
    std::fprintf(out, "Description  %s\n", plugin.description.c_str());
    std::fprintf(out, "About        %s\n", plugin.about.c_str());
    std::fprintf(out, "Inputs       %u to %u\n", plugin.minInputs, plugin.maxInputs);
    if (plugin.generation == Generation::Ffgl1)
        std::fprintf(out, "OpenGL       %s\n", plugin.processOpenGL ? "yes" : "no");
    std::fprintf(out, "Host time    %s\n", plugin.setTime ? "used" : "not used");
    // The lines below rest on fields that are shown for FFGL 2 only.
    if (plugin.generation == Generation::Ffgl1) return;
    std::fprintf(out, "Orientation  %s\n", plugin.topLeftOrientation ? "bottom-left, top-left as well" : "bottom-left");
    if (plugin.thumbnailWidth == 0) std::fprintf(out, "Thumbnail    none\n");
    else std::fprintf(out, "Thumbnail    %ux%u\n", plugin.thumbnailWidth, plugin.thumbnailHeight);
}

// An FFGL 1.5 parameter in one line, as it always was.
void printFfgl1Parameter(FILE* out, const ParameterInfo& parameter, const std::string& display) {
    // The widths are minimums: a name longer than 16 characters is printed whole and shifts the
    // columns after it.
    std::fprintf(out, "  %2u  %-16s %-10s default %-10s display %s\n", parameter.number, parameter.name.c_str(),
                 parameterTypeName(parameter.type).c_str(), defaultText(parameter, Generation::Ffgl1).c_str(),
                 display.c_str());
}

// An FFGL 2 parameter: its whole name, then everything a browser shows of it.
void printFfgl2Parameter(FILE* out, const ParameterInfo& parameter, const std::string& display,
                         const std::string& displayName) {
    const Generation generation = Generation::Ffgl2;
    // The description grows clause by clause in `line`, and clauses that do not apply to the
    // parameter's type are left out. `display` arrives already quoted, or as a bare placeholder.
    std::string line = parameterTypeName(parameter.type, generation);
    if (parameter.type == FF_TYPE_BUFFER)
        line += " of " + std::to_string(parameter.elementCount) + " elements, usage " +
                (parameter.usage == FF_USAGE_FFT ? "FFT" : "standard");
    line += ", default " + defaultText(parameter, generation);
    if (!parameter.isText(generation))
        line += ", range " + number(parameter.rangeMin) + " to " + number(parameter.rangeMax);
    if (parameter.type == FF_TYPE_OPTION) {
        std::string elements;
        for (FFUInt32 i = 0; i < parameter.elements.size(); ++i) {
            // Separators are matched by element index. Elements A, B and C with values 0, 1 and 2
            // and a separator at 2 give: "A" 0, "B" 1 | "C" 2.
            for (FFUInt32 separator : parameter.separators)
                if (separator == i) elements += " |";
            // After a bar or at the start a space is enough, elsewhere a comma is needed. back()
            // is only reached for i above 0, when the string already holds an element.
            elements += (i == 0 ? " " : elements.back() == '|' ? " " : ", ") + quoted(parameter.elements[i].name) +
                        " " + number(parameter.elements[i].value);
        }
        line += ", elements" + (elements.empty() ? std::string(" none") : elements);
    }
    if (parameter.type == FF_TYPE_FILE) {
        std::string extensions;
        for (const std::string& extension : parameter.extensions) extensions += (extensions.empty() ? " " : ", ") + extension;
        line += ", extensions" + (extensions.empty() ? std::string(" any") : extensions);
    }
    if (!parameter.group.empty()) line += ", group " + quoted(parameter.group);
    if (!parameter.visible) line += ", hidden";
    line += ", display " + display;
    // The display name is worth a clause only when it differs from the name printed on the line
    // above.
    if (!displayName.empty() && displayName != parameter.name) line += ", display name " + quoted(displayName);
    std::fprintf(out, "  %2u  %s\n        %s\n", parameter.number, parameter.name.c_str(), line.c_str());
}

// The thumbnail as a PNG file: its native 0xRRGGBBAA words, rows top first.
bool writeThumbnail(PluginLibrary& library, const PluginDescription& plugin, const std::string& path) {
    if (plugin.generation == Generation::Ffgl1) {
        complain("--thumbnail: FFGL 1.5 plug-ins have no thumbnail");
        return false;
    }
    Thumbnail thumbnail;
    std::string error;
    // A false result has two meanings: with `error` empty the plug-in simply has no thumbnail,
    // otherwise reading it went wrong. Both end the command with a failure, since the user asked
    // for the file.
    if (!readThumbnail(library, true, thumbnail, error)) {
        complain(error.empty() ? "the plug-in has no thumbnail (FF_GET_THUMBNAIL answers FF_FAIL)" : error);
        return false;
    }
    Image picture(int(thumbnail.width), int(thumbnail.height));
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            // The rows are turned over: with a height of 4, y = 0 takes the thumbnail's row 3 and
            // y = 3 its row 0. The size_t casts keep the index product out of int arithmetic.
            const uint32_t word = thumbnail.pixels[size_t(picture.height - 1 - y) * thumbnail.width + size_t(x)];
            // Shifting the word's value works whatever the machine's byte order: 0x11223344 gives
            // red 0x11, green 0x22, blue 0x33 and alpha 0x44. Each cast keeps the low eight bits.
            picture.setPixel(x, y, {uint8_t(word >> 24), uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)});
        }
    if (ffglmedia::writePng(path, picture, error)) return true;
    complain(error);
    return false;
}

}  // namespace

// Loads the plug-in, reads its description, asks a short-lived instance for the texts, then prints
// and, if wanted, writes the thumbnail. Only a failed load ends it early; later failures still let
// it print what is known and show in the exit code through `described`, `thumbnailWritten` and the
// library's failures.
int runInfo(const Options& options, FILE* out) {
    PluginLibrary library;
    if (!loadPlugin(library, options.pluginPath)) return 1;
    HostSession session(library, hostProfileFor(library.generation(), browserProfile), 30.0);
    // Kept for the exit code instead of returning at once, so that whatever was read of the
    // description is still printed.
    const bool described = session.open();
    const PluginDescription& plugin = session.description();

    // Taken after open(), which fills the description; the vectors below and both loops rely on
    // this count.
    const size_t count = plugin.parameters.size();
    InstanceTexts texts = {std::vector<std::string>(count, "(no instance)"), std::vector<bool>(count, false),
                           std::vector<std::string>(count)};
    // Declared ahead of the framebuffer and the instance, so that it is destroyed after them.
    headless::HeadlessGLContext context;
    HostFramebuffer framebuffer;
    PluginInstance instance(library);
    const FFGLViewportStruct viewport = {0, 0, browserViewport, browserViewport};
    // Each step needs the one before, and && stops at the first that fails. The texts then keep
    // "(no instance)" and the description is printed all the same.
    if (makeContext(context, browserViewport, browserViewport, false,
                    contextProfileFor(plugin.generation, options.glProfile)) &&
        framebuffer.create(browserViewport, browserViewport, false) &&
        session.instantiate(instance, viewport)) {
        for (size_t i = 0; i < count; ++i) {
            // The plug-in is asked by the parameter's own number, while the results are stored by
            // its position in the list.
            const FFUInt32 number = plugin.parameters[i].number;
            const char* display = instance.getParameterDisplay(number);
            texts.hasDisplay[i] = display != nullptr;
            // Copied into a std::string here, so the text stays usable once the instance is gone.
            texts.displays[i] = display != nullptr ? display : "(none)";
            if (plugin.generation == Generation::Ffgl2) instance.displayName(number, texts.displayNames[i]);
        }
        // Ends the instance while its GL context still exists and before the library is unloaded
        // below.
        instance.deinstantiate();
    }

    if (options.json) {
        printJson(out, library, plugin, texts);
    } else {
        printDescription(out, library, plugin);
        std::fprintf(out, "Parameters   %zu\n", count);
        for (size_t i = 0; i < count; ++i) {
            // Quotes mark what the plug-in itself answered, so a display text that happens to be
            // (none) differs from the placeholder.
            const std::string display = texts.hasDisplay[i] ? quoted(texts.displays[i]) : texts.displays[i];
            if (plugin.generation == Generation::Ffgl1) printFfgl1Parameter(out, plugin.parameters[i], display);
            else printFfgl2Parameter(out, plugin.parameters[i], display, texts.displayNames[i]);
        }
    }
    std::fflush(out);
    // Without a requested path this counts as done. It has to come before unload(), because
    // readThumbnail() works on the loaded library.
    const bool thumbnailWritten = options.thumbnailPath.empty() || writeThumbnail(library, plugin, options.thumbnailPath);
    library.unload();
    // The failures are read after unload(), so one recorded while unloading counts too.
    return described && thumbnailWritten && library.failures().empty() ? 0 : 1;
}

}  // namespace ffglhost
