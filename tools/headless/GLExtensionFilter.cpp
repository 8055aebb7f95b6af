// Linked into an executable, this definition of glGetString takes the place of libGL's for
// every caller in the process (the executable's symbols come first, shared modules loaded
// later included). It answers what libGL answers, except that GL_EXTENSIONS loses every name
// listed, separated by spaces, in the environment variable FROSTMIRTH_HIDE_GL_EXTENSIONS.
// This is how tests run real GL as if an extension were missing.
#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

using GetStringFn = const GLubyte* (*)(GLenum);

GetStringFn realGetString() {
    static GetStringFn fn = reinterpret_cast<GetStringFn>(dlsym(RTLD_NEXT, "glGetString"));
    return fn;
}

std::set<std::string> hiddenNames() {
    std::set<std::string> names;
    if (const char* list = std::getenv("FROSTMIRTH_HIDE_GL_EXTENSIONS")) {
        std::istringstream words(list);
        for (std::string name; words >> name;) names.insert(name);
    }
    return names;
}

// Each distinct filtered text is kept for the life of the process, as GL keeps its own
// strings: callers may hold the pointer they were given.
const GLubyte* filtered(const char* extensions) {
    static std::set<std::string> answers;
    const std::set<std::string> hidden = hiddenNames();
    std::istringstream words(extensions);
    std::string kept;
    for (std::string name; words >> name;) {
        if (hidden.count(name)) continue;
        if (!kept.empty()) kept += ' ';
        kept += name;
    }
    return reinterpret_cast<const GLubyte*>(answers.insert(kept).first->c_str());
}

}  // namespace

extern "C" const GLubyte* glGetString(GLenum name) {
    GetStringFn real = realGetString();
    if (!real) return nullptr;
    const GLubyte* answer = real(name);
    if (name != GL_EXTENSIONS || !answer || !std::getenv("FROSTMIRTH_HIDE_GL_EXTENSIONS"))
        return answer;
    return filtered(reinterpret_cast<const char*>(answer));
}
