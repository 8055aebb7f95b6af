// The GL contract group: whatever the plug-in does inside FF_INSTANTIATEGL, FF_PROCESSOPENGL
// and FF_DEINSTANTIATEGL, the host reads every row of its state table as it was before.
#include <GL/gl.h>
#include <GL/glext.h>

#include "check/CheckGroups.h"
#include "check/PluginBench.h"
#include "ffglhost/GLStateSnapshot.h"

namespace ffglhost {
namespace {

struct Setting {
    const char* name;  // "GL defaults, HostFBO 0"
    bool hostState;
    bool windowSystem;
};

constexpr Setting settings[] = {
    {"GL defaults, HostFBO object", false, false},
    {"GL defaults, HostFBO 0", false, true},
    {"host state, HostFBO object", true, false},
    {"host state, HostFBO 0", true, true},
};

// The rows that changed since `before`, and a GL error left behind; empty when neither.
std::string changesSince(const GLStateSnapshot& before) {
    return GLStateSnapshot().differencesFrom(before) + glErrorLeft();
}

void checkOneSetting(PluginBench& bench, const Setting& setting, const HostTexture& hostTexture, CheckRecorder& recorder) {
    const HostFramebuffer& target = setting.windowSystem ? bench.windowTarget : bench.objectTarget;
    const std::string after = std::string("GL state after ");
    const std::string where = std::string(", ") + setting.name;
    // Save the host's state, so that what one setting leaks is not the next one's start; set
    // up GL defaults or the host's own state; restore at the end.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    resetHostState(bench.width(), bench.height());
    glUseProgram(0);
    target.bind();
    if (setting.hostState) setHostState(bench.width(), bench.height(), hostTexture.name());
    // The arrays of the host's vertex array object, which setHostState binds again in every
    // setting, saved with it bound.
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glGetError();

    GLStateSnapshot before;
    auto instance = instantiateAt(bench.library, bench.viewport());
    std::string changes = changesSince(before);
    if (!instance) changes = "FF_INSTANTIATEGL answered no instance\n" + changes;
    recorder.expect(after + "FF_INSTANTIATEGL" + where, changes.empty(), changes);
    if (instance) {
        bench.advanceClock();
        const GLStateSnapshot beforeFrame;
        const bool drawn = bench.process(*instance, target.id(), bench.inputs());
        changes = changesSince(beforeFrame);
        if (!drawn) changes = "FF_PROCESSOPENGL answered FF_FAIL\n" + changes;
        recorder.expect(after + "FF_PROCESSOPENGL" + where, changes.empty(), changes);

        const GLStateSnapshot beforeEnd;
        const bool ended = instance->deinstantiate();
        changes = changesSince(beforeEnd);
        if (!ended) changes = "FF_DEINSTANTIATEGL answered FF_FAIL\n" + changes;
        recorder.expect(after + "FF_DEINSTANTIATEGL" + where, changes.empty(), changes);
    }
    glPopClientAttrib();
    resetHostState(bench.width(), bench.height());
    glPopClientAttrib();
    glPopAttrib();
}

}  // namespace

void checkGLContract(const CheckOptions& options, CheckRecorder& recorder) {
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    // The host's own texture, enabled and bound on unit 0 in its state.
    HostTexture hostTexture;
    hostTexture.create(checkPicture(8, 8, 3), false);
    for (const Setting& setting : settings) checkOneSetting(bench, setting, hostTexture, recorder);
}

}  // namespace ffglhost
