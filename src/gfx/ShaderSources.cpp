// Shader files: reading with the defaultPath fallback and `#include` expansion. No GL calls.
#include "gfx/ShaderSources.h"

#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "gfx/ShaderProgram.h"
#include "util/Debug.h"
#include "util/Files.h"
#include "util/Paths.h"

namespace RAVav {

std::string ShaderProgram::defaultPath = "/data/shaders";

namespace {

bool readRegularFile(ShaderFile& file, const std::string& path) {
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream) return false;
    // A folder opens as well; getFileSize answers -1 for it.
    struct stat status {};
    const int size = fstat(fileno(stream), &status) == 0 ? QV::getFileSize(stream) : -1;
    bool read = size >= 0;
    if (read) {
        file.text.assign(static_cast<size_t>(size), '\0');
        file.text.resize(std::fread(file.text.data(), 1, file.text.size(), stream));
        read = !std::ferror(stream);
        file.device = status.st_dev;
        file.inode = status.st_ino;
    }
    std::fclose(stream);
    return read;
}

// Expands the include directives of one top file; remembers the files being expanded so that a
// file including itself, directly or through others, fails instead of recursing without end.
// Files that include others many times over need no cycle to grow without bound (three files of
// 200 directives each make 8 million inclusions): every inclusion counts its file's whole text,
// and the expansion fails once the count passes expandedTextLimit. That bounds the output, the
// text scanned and the directives followed, whatever the files hold.
class IncludeExpander {
public:
    static constexpr size_t expandedTextLimit = 4 << 20;

    explicit IncludeExpander(const char* topPath) : topPath(topPath) {}

    // Appends `file`'s text to `out` with every directive replaced by the named file's expansion.
    bool expand(std::string& out, const ShaderFile& file) {
        expandedText += file.text.size();
        if (expandedText > expandedTextLimit) {
            QV::debugPrint("QVShader:: preprocessor error the includes of %s expand to more than %zu bytes\n",
                           topPath, expandedTextLimit);
            return false;
        }
        openFiles.emplace_back(file.device, file.inode);
        const bool expanded = expandText(out, file.text);
        openFiles.pop_back();
        return expanded;
    }

private:
    bool expandText(std::string& out, const std::string& text) {
        static const std::string keyword = "#include";
        size_t copied = 0;
        size_t search = 0;
        for (size_t directive; (directive = text.find(keyword, search)) != std::string::npos;) {
            if (isCommentedOut(text, directive)) {
                QV::debugPrint("found comment\n");
                search = directive + keyword.size();
                continue;
            }
            out.append(text, copied, directive - copied);
            const size_t open = text.find('"', directive);
            if (open == std::string::npos) {
                QV::debugPrint("QVShader:: preprocessor error expected \" after #include 'n");
                return false;
            }
            const size_t close = text.find('"', open + 1);
            if (close == std::string::npos) {
                QV::debugPrint("QVShader:: preprocessor error expected \" \n");
                return false;
            }
            const size_t lineEnd = text.find('\n', close);
            if (lineEnd == std::string::npos) {
                QV::debugPrint("QVShader:: preprocessor error expected new line \n");
                return false;
            }
            if (!expandInclude(out, text.substr(open + 1, close - open - 1))) return false;
            copied = search = lineEnd;
        }
        if (copied < text.size()) {
            const std::string rest = text.substr(copied);
            QV::debugPrint("%s\n", rest.c_str());
            out += rest;
        }
        return true;
    }

    // A "/" between the line's start and the keyword puts the directive in a comment.
    static bool isCommentedOut(const std::string& text, size_t directive) {
        const size_t slash = text.rfind('/', directive);
        if (slash == std::string::npos) return false;
        const size_t lineFeed = text.rfind('\n', directive);
        return lineFeed == std::string::npos || slash > lineFeed;
    }

    // A name read once is not read again: the same name finds the same file throughout one
    // expansion, and a file included thousands of times is opened once.
    bool expandInclude(std::string& out, const std::string& name) {
        auto known = readFiles.find(name);
        if (known == readFiles.end()) {
            ShaderFile read;
            if (!readShaderFile(read, name.c_str())) return false;
            known = readFiles.emplace(name, std::move(read)).first;
        }
        const ShaderFile& file = known->second;
        for (const auto& open : openFiles) {
            if (open == std::make_pair(file.device, file.inode)) {
                QV::debugPrint("QVShader:: preprocessor error %s includes itself\n", name.c_str());
                return false;
            }
        }
        return expand(out, file);
    }

    const char* topPath;
    size_t expandedText = 0;
    std::map<std::string, ShaderFile> readFiles;
    std::vector<std::pair<unsigned long long, unsigned long long>> openFiles;
};

}  // namespace

bool readShaderFile(ShaderFile& file, const char* path) {
    if (path && (readRegularFile(file, path) ||
                 readRegularFile(file, ShaderProgram::defaultPath + "/" + QV::getFilenameFromPath(path)))) {
        return true;
    }
    QV::debugPrint("Could not open file %s\n", path ? path : "(null)");
    return false;
}

bool ShaderProgram::createShaderString(std::string& out, const char* path) {
    ShaderFile file;
    if (!readShaderFile(file, path)) return false;
    out = shaderVersionPrefix;
    return IncludeExpander(path).expand(out, file);
}

}  // namespace RAVav
