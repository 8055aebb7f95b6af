/*
 * Turns check results into tab-separated lines written to a pipe, and such lines back into
 * results. Both directions share one format: a letter for the outcome, then group, name and
 * detail. field() keeps tabs and line breaks out of the values, so the separators stay
 * unambiguous. write() sends a result as soon as it is called, and parseRecordedResults() takes
 * whatever arrived up to the last line break.
 */
#include "check/CheckRecorder.h"

#include <unistd.h>

#include <sstream>

namespace ffglhost {
namespace {

// Fields are separated by tabs and results by newlines: both become spaces, and a line break
// of a detail becomes "; ".
std::string field(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // "a\nb\n" becomes "a; b": a line break at the very end is dropped, as nothing follows it
        // to separate.
        if (c == '\n') out += i + 1 < text.size() ? "; " : "";
        else out += c == '\t' || c == '\r' ? ' ' : c;
    }
    return out;
}

// Indexed by the value of Outcome, so the letters must keep the order of the enum: Fail is 1 and
// gives 'F'.
constexpr char tags[] = "OFWNS";

char tag(Outcome outcome) {
    return tags[static_cast<int>(outcome)];
}

Outcome outcomeOf(const std::string& tag) {
    for (int i = 0; tags[i] != '\0'; ++i)
        if (tag.size() == 1 && tag[0] == tags[i]) return static_cast<Outcome>(i);
    // An unknown or longer tag reads as Skip, so it counts neither as passed nor as failed.
    return Outcome::Skip;
}

}  // namespace

void CheckRecorder::write(Outcome outcome, const std::string& name, const std::string& detail) {
    // Set before the write, so failed() is right even when the pipe takes nothing.
    if (outcome == Outcome::Fail) anyFailure = true;
    const std::string line = std::string(1, tag(outcome)) + "\t" + field(group) + "\t" + field(name) + "\t" +
                             field(detail) + "\n";
    size_t written = 0;
    // A pipe may take only part of a line in one call; the next call goes on after the bytes
    // already written.
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n <= 0) return;
        written += static_cast<size_t>(n);
    }
}

void CheckRecorder::ok(const std::string& name, const std::string& detail) { write(Outcome::Ok, name, detail); }

void CheckRecorder::fail(const std::string& name, const std::string& detail) { write(Outcome::Fail, name, detail); }

void CheckRecorder::warn(const std::string& name, const std::string& detail) { write(Outcome::Warn, name, detail); }

void CheckRecorder::note(const std::string& name, const std::string& detail) { write(Outcome::Note, name, detail); }

void CheckRecorder::skip(const std::string& name, const std::string& why) { write(Outcome::Skip, name, why); }

bool CheckRecorder::expect(const std::string& name, bool passed, const std::string& detail) {
    // The detail is dropped on a pass, so callers may build it without knowing the outcome.
    write(passed ? Outcome::Ok : Outcome::Fail, name, passed ? "" : detail);
    return passed;
}

std::vector<CheckResult> parseRecordedResults(const std::string& carried) {
    std::vector<CheckResult> results;
    size_t start = 0;
    for (size_t end = carried.find('\n'); end != std::string::npos; start = end + 1, end = carried.find('\n', start)) {
        std::istringstream line(carried.substr(start, end - start));
        std::string outcome;
        CheckResult result;
        if (!std::getline(line, outcome, '\t') || !std::getline(line, result.group, '\t') ||
            !std::getline(line, result.name, '\t'))
            continue;
        // A result without detail ends in a tab: this read then fails and leaves the detail empty,
        // so its answer is not tested.
        std::getline(line, result.detail);
        result.outcome = outcomeOf(outcome);
        results.push_back(result);
    }
    return results;
}

}  // namespace ffglhost
