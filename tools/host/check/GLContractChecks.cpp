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

// What a call changed: rows that now hold neither their value before nor GL's default, and a
// GL error left behind, fail; rows that held the host's own value and now hold GL's default
// warn (FFGL 1.5 hosts call with GL's defaults and plug-ins may leave them, but hosts that keep
// state of their own lose it); a row that a call before this one changed and this one puts
// back to GL's default is no fault of this call.
struct Changes {
    std::string faults;
    std::string resets;
};

Changes changesSince(const GLStateSnapshot& before, const GLStateSnapshot& host, const GLStateSnapshot& defaults) {
    const GLStateSnapshot after;
    Changes changes;
    for (size_t row : after.rowsDifferingFrom(before)) {
        if (!after.sameRow(row, defaults)) changes.faults += after.change(row, before) + "\n";
        else if (before.sameRow(row, host) && !host.sameRow(row, defaults)) changes.resets += after.change(row, before) + "\n";
    }
    changes.faults += glErrorLeft();
    return changes;
}

void record(CheckRecorder& recorder, const std::string& name, const std::string& refused, const Changes& changes) {
    const std::string resets = changes.resets.empty() ? "" : "GL's default instead of the host's own: " + changes.resets;
    if (!refused.empty() || !changes.faults.empty()) recorder.fail(name, refused + changes.faults + resets);
    else if (!resets.empty()) recorder.warn(name, resets);
    else recorder.ok(name);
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
    const GLStateSnapshot defaults;
    if (setting.hostState) setHostState(bench.width(), bench.height(), hostTexture.name());
    // The arrays of the host's vertex array object, which setHostState binds again in every
    // setting, saved with it bound.
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glGetError();

    const GLStateSnapshot host;
    auto instance = instantiateAt(bench.library, bench.viewport());
    record(recorder, after + "FF_INSTANTIATEGL" + where, instance ? "" : "FF_INSTANTIATEGL answered no instance\n",
           changesSince(host, host, defaults));
    if (instance) {
        bench.advanceClock();
        const GLStateSnapshot beforeFrame;
        const bool drawn = bench.process(*instance, target.id(), bench.inputs());
        record(recorder, after + "FF_PROCESSOPENGL" + where, drawn ? "" : "FF_PROCESSOPENGL answered FF_FAIL\n",
               changesSince(beforeFrame, host, defaults));

        const GLStateSnapshot beforeEnd;
        const bool ended = instance->deinstantiate();
        record(recorder, after + "FF_DEINSTANTIATEGL" + where, ended ? "" : "FF_DEINSTANTIATEGL answered FF_FAIL\n",
               changesSince(beforeEnd, host, defaults));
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
