/*
 * Compares the names of a render's outputs with each other and then with its inputs. Each name is
 * resolved once into a Named, and sameFile() compares two of these as patterns, as resolved text
 * or as existing files. The first clash found ends the check with a message.
 */
#include "OutputNames.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "FramePattern.h"

namespace ffglhost {

namespace {

namespace fs = std::filesystem;

struct Named {
    std::string what;  // "the video"
    std::string path;  // as given
    std::string resolved;
    bool pattern;      // a PNG pattern, which names every frame's file
};

std::string resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    if (error) return path;
    // weakly_canonical() accepts a path whose last parts do not exist yet, as is usual for an
    // output. Should it fail, "." and ".." are at least removed textually.
    const fs::path canonical = fs::weakly_canonical(absolute, error);
    return (error ? absolute.lexically_normal() : canonical).string();
}

bool sameFile(const Named& a, const Named& b) {
    if (a.pattern) return patternNames(a.resolved, b.resolved);
    if (b.pattern) return patternNames(b.resolved, a.resolved);
    std::error_code error;
    // equivalent() also finds two hard links to one file; if it fails, as for files not yet there,
    // it gives false.
    return a.resolved == b.resolved || fs::equivalent(a.path, b.path, error);
}

}  // namespace

bool checkOutputNames(const Options& options, std::string& error) {
    std::vector<Named> outputs;
    const auto add = [&outputs](const char* what, const std::string& path, bool pattern) {
        // An output not asked for and standard output ("-") name no file, so they cannot clash.
        if (!path.empty() && path != "-") outputs.push_back({what, path, resolved(path), pattern});
    };
    add("the PNG files", options.outputPattern, hasFrameNumber(options.outputPattern));
    add("the video", options.videoPath, false);
    add("the sheet", options.sheetPath, false);
    for (size_t i = 0; i < outputs.size(); ++i)
        for (size_t j = i + 1; j < outputs.size(); ++j)
            if (sameFile(outputs[i], outputs[j])) {
                error = outputs[i].what + " (" + outputs[i].path + ") and " + outputs[j].what + " (" +
                        outputs[j].path + ") name the same file: give each output a name of its own";
                return false;
            }
    for (const std::string& path : options.inputPaths) {
        if (path == "-") continue;
        const Named input{"the input", path, resolved(path), false};
        for (const Named& output : outputs)
            if (sameFile(output, input)) {
                error = output.what + " (" + output.path + ") would overwrite the input " + path +
                        ": give the output another name";
                return false;
            }
    }
    return true;
}

}  // namespace ffglhost
