#include "check/JsonWriter.h"

#include <cstdio>

#include "check/CheckReport.h"

namespace ffglhost {
namespace {

// `text` as a JSON string literal; bytes that are no valid UTF-8 (a plug-in's name may hold
// anything) become U+FFFD.
std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
            bool valid = length > 0 && i + length <= text.size();
            for (size_t k = 1; valid && k < length; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (valid) {
                out.append(text, i, length);
                i += length - 1;
            } else {
                out += "\\ufffd";
            }
        }
    }
    return out + "\"";
}

}  // namespace

std::string checkReportJson(const CheckOptions& options, const std::vector<CheckResult>& results) {
    std::string out = "{\n  \"plugin\": " + jsonString(options.pluginPath) + ",\n  \"size\": [" +
                      std::to_string(options.width) + ", " + std::to_string(options.height) + "],\n  \"hosts\": [";
    for (size_t i = 0; i < options.hosts.size(); ++i) out += (i > 0 ? ", " : "") + std::to_string(options.hosts[i]);
    out += std::string("],\n  \"quick\": ") + (options.quick ? "true" : "false") + ",\n  \"checks\": [";
    for (size_t i = 0; i < results.size(); ++i) {
        const CheckResult& result = results[i];
        out += std::string(i > 0 ? "," : "") + "\n    {\"group\": " + jsonString(result.group) +
               ", \"name\": " + jsonString(result.name) + ", \"result\": \"" + outcomeName(result.outcome) +
               "\", \"detail\": " + jsonString(result.detail) + ", \"line\": " + jsonString(resultLine(result)) + "}";
    }
    const CheckCounts counts = countResults(results);
    out += "\n  ],\n  \"summary\": {\"checks\": " + std::to_string(counts.total()) + ", \"ok\": " +
           std::to_string(counts.ok) + ", \"failed\": " + std::to_string(counts.failed) + ", \"warnings\": " +
           std::to_string(counts.warnings) + ", \"notes\": " + std::to_string(counts.notes) + ", \"skipped\": " +
           std::to_string(counts.skipped) + ", \"line\": " + jsonString(summaryLine(counts)) + "},\n  \"passed\": " +
           (counts.failed == 0 ? "true" : "false") + "\n}\n";
    return out;
}

}  // namespace ffglhost
