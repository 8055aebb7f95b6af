#include "JingleBells.h"

#include "LoopedSound.h"

#include "util/ModulePath.h"

JingleBells::JingleBells() : JingleBells(defaultResourcePath()) {}

JingleBells::JingleBells(const std::string& resourcePath) {
    if (!resourcePath.empty()) sound = std::make_unique<LoopedSound>(resourcePath);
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
    const std::string folder = QV::moduleFolderOf(reinterpret_cast<const void*>(&JingleBells::defaultResourcePath));
    return folder.empty() ? std::string() : folder + "/Frostmirth/jingle-bells.wav";
}
