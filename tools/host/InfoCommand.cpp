// ffgl-host info: what a host's plug-in browser shows. The display texts need an instance, so
// the plug-in is instantiated once in a small headless context.
#include <cstdio>

#include "Commands.h"
#include "ToolSetup.h"
#include "ffglhost/FunctionCodes.h"
#include "ffglhost/HostFramebuffer.h"
#include "ffglhost/HostSession.h"
#include "ffglhost/PluginInstance.h"

namespace ffglhost {

namespace {

constexpr int browserViewport = 64;
// The browser asks for everything: capabilities included, whatever --host says.
constexpr int browserProfile = 2;

const char* pluginTypeName(FFUInt32 type) {
    return type == FF_EFFECT ? "effect" : type == FF_SOURCE ? "source" : "unknown";
}

std::string defaultText(const ParameterInfo& parameter) {
    if (parameter.type == FF_TYPE_TEXT) return "\"" + parameter.defaultText + "\"";
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(parameter.defaultValue));
    return text;
}

void printDescription(const PluginLibrary& library, const PluginDescription& plugin) {
    std::printf("Plug-in      %s\n", library.path().c_str());
    std::printf("Name         %s\n", plugin.name.c_str());
    std::printf("ID           %s\n", plugin.uniqueID.c_str());
    std::printf("Type         %s\n", pluginTypeName(plugin.type));
    std::printf("API version  %u.%03u\n", plugin.apiMajorVersion, plugin.apiMinorVersion);
    std::printf("Version      %u.%u\n", plugin.pluginMajorVersion, plugin.pluginMinorVersion);
    std::printf("Description  %s\n", plugin.description.c_str());
    std::printf("About        %s\n", plugin.about.c_str());
    std::printf("Inputs       %u to %u\n", plugin.minInputs, plugin.maxInputs);
    std::printf("OpenGL       %s\n", plugin.processOpenGL ? "yes" : "no");
    std::printf("Host time    %s\n", plugin.setTime ? "used" : "not used");
}

}  // namespace

int runInfo(const Options& options) {
    PluginLibrary library;
    if (!loadPlugin(library, options.pluginPath)) return 1;
    HostSession session(library, *hostProfile(browserProfile), 30.0);
    const bool described = session.open();
    const PluginDescription& plugin = session.description();

    std::vector<std::string> displays(plugin.parameters.size(), "(no instance)");
    headless::HeadlessGLContext context;
    HostFramebuffer framebuffer;
    PluginInstance instance(library);
    const FFGLViewportStruct viewport = {0, 0, browserViewport, browserViewport};
    if (makeContext(context, browserViewport, browserViewport, false) &&
        framebuffer.create(browserViewport, browserViewport, false) &&
        session.instantiate(instance, viewport)) {
        for (size_t i = 0; i < plugin.parameters.size(); ++i) {
            const char* display = instance.getParameterDisplay(plugin.parameters[i].number);
            displays[i] = display != nullptr ? "\"" + std::string(display) + "\"" : "(none)";
        }
        instance.deinstantiate();
    }

    printDescription(library, plugin);
    std::printf("Parameters   %zu\n", plugin.parameters.size());
    for (size_t i = 0; i < plugin.parameters.size(); ++i) {
        const ParameterInfo& parameter = plugin.parameters[i];
        std::printf("  %2u  %-16s %-10s default %-10s display %s\n", parameter.number,
                    parameter.name.c_str(), parameterTypeName(parameter.type).c_str(),
                    defaultText(parameter).c_str(), displays[i].c_str());
    }
    std::fflush(stdout);
    library.unload();
    return described && library.failures().empty() ? 0 : 1;
}

}  // namespace ffglhost
