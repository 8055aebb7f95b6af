/*
 * Each message passes through the wrapper, which formats it, appends it to a list kept for the
 * life of the process, and forwards it to the real function.
 */
#include "extras/DebugMessages.h"

#include <cstdarg>
#include <cstdio>

namespace {

std::vector<std::string>& recorded() {
    static std::vector<std::string> messages;
    return messages;
}

}  // namespace

namespace testsupport {

const std::vector<std::string>& debugMessages() {
    return recorded();
}

void clearDebugMessages() {
    recorded().clear();
}

}  // namespace testsupport

// The linker's names for QV::debugPrint(const char*, ...) before and after --wrap.
extern "C" void __real__ZN2QV10debugPrintEPKcz(const char* format, ...);

extern "C" void __wrap__ZN2QV10debugPrintEPKcz(const char* format, ...) {
    // Text beyond 4095 characters is cut, both in the record and in what is forwarded.
    char text[4096];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    recorded().push_back(text);
    __real__ZN2QV10debugPrintEPKcz("%s", text);
}
