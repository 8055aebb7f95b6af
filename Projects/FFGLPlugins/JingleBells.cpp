#include "JingleBells.h"

#include "LoopedSound.h"

#include <dlfcn.h>

JingleBells::JingleBells() : JingleBells(defaultResourcePath()) {}

JingleBells::JingleBells(const std::string& resourcePath) {
    if (!resourcePath.empty()) sound = LoopedSound::load(resourcePath);
}

JingleBells::~JingleBells() = default;

void JingleBells::play() {
    // Without an output there is nothing to try again on the next shake.
    if (sound && !sound->play()) sound.reset();
}

void JingleBells::stop() {
    if (sound) sound->stop();
}

std::string JingleBells::defaultResourcePath() {
    // The module whose code this is: the plug-in, not the host that loaded it.
    Dl_info module;
    if (dladdr(reinterpret_cast<void*>(&JingleBells::defaultResourcePath), &module) == 0 || !module.dli_fname)
        return {};
    const std::string file = module.dli_fname;
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash);
    return folder + "/Frostmirth/jingle-bells.wav";
}
