// ffgl-host info: what a host's plug-in browser shows. The display texts need an instance, so
// the plug-in is instantiated once in a small headless context.
#include <cmath>
#include <cstdio>

#include "Commands.h"
#include "ToolSetup.h"
#include "ffglhost/FunctionCodes.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/PluginInstance.h"

namespace ffglhost {

namespace {

// Small, because the context exists just to obtain display texts; no frame is drawn.
constexpr int browserViewport = 64;
// The browser asks for everything: capabilities included, whatever --host says.
constexpr int browserProfile = 2;

const char* pluginTypeName(FFUInt32 type) {
    return type == FF_EFFECT ? "effect" : type == FF_SOURCE ? "source" : "unknown";
}

// For the table: text goes in quotes, so an empty default is visible, and numbers are cut to six
// significant digits, as in 0.333333.
std::string defaultText(const ParameterInfo& parameter) {
    if (parameter.type == FF_TYPE_TEXT) return "\"" + parameter.defaultText + "\"";
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(parameter.defaultValue));
    return text;
}

std::string jsonText(const std::string& text) {
    std::string quoted = "\"";
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') quoted += std::string("\\") + char(c);
        else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            quoted += escape;
        } else quoted += char(c);
    }
    return quoted + "\"";
}

// JSON has no way to write NaN or infinity, so they become null. Nine significant digits are
// enough to recover a float exactly: 0.1f prints as 0.100000001.
std::string jsonNumber(double value) {
    if (!std::isfinite(value)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Both vectors are indexed by position in plugin.parameters, not by parameter number, and must be
// at least that long.
void printJson(FILE* out, const PluginLibrary& library, const PluginDescription& plugin,
               const std::vector<std::string>& displays, const std::vector<bool>& hasDisplay) {
    std::fprintf(out, "{\"plugin\": %s, \"name\": %s, \"id\": %s, \"type\": %s, ",
                 jsonText(library.path()).c_str(), jsonText(plugin.name).c_str(),
                 jsonText(plugin.uniqueID).c_str(), jsonText(pluginTypeName(plugin.type)).c_str());
    // The versions are strings because a JSON number would lose the padding and trailing zeros:
    // minor 5 gives "1.005" and minor 500 gives "1.500".
    std::fprintf(out, "\"apiVersion\": \"%u.%03u\", \"version\": \"%u.%u\", ", plugin.apiMajorVersion,
                 plugin.apiMinorVersion, plugin.pluginMajorVersion, plugin.pluginMinorVersion);
    std::fprintf(out, "\"description\": %s, \"about\": %s, ", jsonText(plugin.description).c_str(),
                 jsonText(plugin.about).c_str());
    std::fprintf(out, "\"minInputs\": %u, \"maxInputs\": %u, \"openGL\": %s, \"hostTime\": %s, ",
                 plugin.minInputs, plugin.maxInputs, plugin.processOpenGL ? "true" : "false",
                 plugin.setTime ? "true" : "false");
    std::fprintf(out, "\"parameters\": [");
    for (size_t i = 0; i < plugin.parameters.size(); ++i) {
        const ParameterInfo& parameter = plugin.parameters[i];
        // The default is a string for text parameters and a number or null for the rest, so a
        // reader has to look at "type" first.
        const std::string value = parameter.type == FF_TYPE_TEXT ? jsonText(parameter.defaultText)
                                                                 : jsonNumber(parameter.defaultValue);
        std::fprintf(out, "%s{\"number\": %u, \"name\": %s, \"type\": %s, \"default\": %s, \"display\": %s}",
                     i == 0 ? "" : ", ", parameter.number, jsonText(parameter.name).c_str(),
                     jsonText(parameterTypeName(parameter.type)).c_str(), value.c_str(),
                     hasDisplay[i] ? jsonText(displays[i]).c_str() : "null");
    }
    std::fprintf(out, "]}\n");
}

// Labels are padded to 13 columns, which the "Parameters" line in runInfo matches.
void printDescription(FILE* out, const PluginLibrary& library, const PluginDescription& plugin) {
    std::fprintf(out, "Plug-in      %s\n", library.path().c_str());
    std::fprintf(out, "Name         %s\n", plugin.name.c_str());
    std::fprintf(out, "ID           %s\n", plugin.uniqueID.c_str());
    std::fprintf(out, "Type         %s\n", pluginTypeName(plugin.type));
    std::fprintf(out, "API version  %u.%03u\n", plugin.apiMajorVersion, plugin.apiMinorVersion);
    std::fprintf(out, "Version      %u.%u\n", plugin.pluginMajorVersion, plugin.pluginMinorVersion);
    std::fprintf(out, "Description  %s\n", plugin.description.c_str());
    std::fprintf(out, "About        %s\n", plugin.about.c_str());
    std::fprintf(out, "Inputs       %u to %u\n", plugin.minInputs, plugin.maxInputs);
    std::fprintf(out, "OpenGL       %s\n", plugin.processOpenGL ? "yes" : "no");
    std::fprintf(out, "Host time    %s\n", plugin.setTime ? "used" : "not used");
}

}  // namespace

// Prints whatever could be learnt even when a step fails, and leaves the failure to the exit
// status. Only a plug-in that does not load ends the command before any output.
int runInfo(const Options& options, FILE* out) {
    PluginLibrary library;
    if (!loadPlugin(library, options.pluginPath)) return 1;
    HostSession session(library, *hostProfile(browserProfile), 30.0);
    const bool described = session.open();
    const PluginDescription& plugin = session.description();

    // Sized after session.open(), which has to come first for the parameters to be known. The
    // placeholder stays wherever no instance could be asked.
    std::vector<std::string> displays(plugin.parameters.size(), "(no instance)");
    std::vector<bool> hasDisplay(plugin.parameters.size(), false);
    // Locals are destroyed in reverse order, so the instance and the framebuffer go before the GL
    // context they were made in.
    headless::HeadlessGLContext context;
    HostFramebuffer framebuffer;
    PluginInstance instance(library);
    const FFGLViewportStruct viewport = {0, 0, browserViewport, browserViewport};
    // The order matters: the framebuffer needs a context, and the instance is created with both in
    // place. The first failure skips the rest.
    if (makeContext(context, browserViewport, browserViewport, false) &&
        framebuffer.create(browserViewport, browserViewport, false) &&
        session.instantiate(instance, viewport)) {
        for (size_t i = 0; i < plugin.parameters.size(); ++i) {
            // Copied into a std::string at once, so the plug-in's pointer is not needed beyond
            // this pass. Null means the plug-in gave no text, which "(none)" keeps apart from "(no
            // instance)".
            const char* display = instance.getParameterDisplay(plugin.parameters[i].number);
            hasDisplay[i] = display != nullptr;
            displays[i] = display != nullptr ? display : "(none)";
        }
        instance.deinstantiate();
    }

    if (options.json) {
        printJson(out, library, plugin, displays, hasDisplay);
    } else {
        printDescription(out, library, plugin);
        std::fprintf(out, "Parameters   %zu\n", plugin.parameters.size());
        for (size_t i = 0; i < plugin.parameters.size(); ++i) {
            const ParameterInfo& parameter = plugin.parameters[i];
            // Quotes go around real texts only, so a plug-in that displays the word (none) can be
            // told from one that displays nothing.
            const std::string display = hasDisplay[i] ? "\"" + displays[i] + "\"" : displays[i];
            std::fprintf(out, "  %2u  %-16s %-10s default %-10s display %s\n", parameter.number,
                         parameter.name.c_str(), parameterTypeName(parameter.type).c_str(),
                         defaultText(parameter).c_str(), display.c_str());
        }
    }
    std::fflush(out);
    library.unload();
    // Read after the unload, so a failure recorded up to then still turns the status into 1.
    return described && library.failures().empty() ? 0 : 1;
}

}  // namespace ffglhost
