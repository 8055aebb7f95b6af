#include "util/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace QV {
namespace {

std::atomic<LogLineFunction> lineFunction{nullptr};

}  // namespace

void setLogLineFunction(LogLineFunction function) {
    lineFunction.store(function);
}

void logMessage(const std::string& text) {
    const LogLineFunction function = lineFunction.load();
    if (function == nullptr) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return;
    }
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        function(text.substr(start, end - start).c_str());
        start = end + 1;
    }
}

void logMessage(const char* text) {
    if (text != nullptr) logMessage(std::string(text));
}

void logMessagef(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length >= 0) {
        std::string text(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&text[0], text.size(), format, arguments);
        text.pop_back();
        logMessage(text);
    }
    va_end(arguments);
}

}  // namespace QV
