// The GL contract group: whatever the plug-in does inside FF_INSTANTIATEGL, FF_PROCESSOPENGL
// and FF_DEINSTANTIATEGL, the host reads every row of its state table as it was before. An FFGL 2
// plug-in, or any plug-in in a core context, is read with the core profile's table; a core
// context has no attribute stack, so there every setting starts from, and ends with, the whole
// table put back to GL's defaults.
#include <GL/gl.h>
#include <GL/glext.h>

#include "check/CheckGroups.h"
#include "check/CoreHostState.h"
#include "check/PluginBench.h"
#include "ffglhost/CurrentGLProfile.h"
#include "ffglhost/FunctionCodes.h"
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

Changes changesSince(const std::vector<GLStateRow>& rows, const GLStateSnapshot& before, const GLStateSnapshot& host,
                     const GLStateSnapshot& defaults) {
    const GLStateSnapshot after(rows);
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

// The host's side of one table: its state saved, GL's defaults put back, its own state set,
// and what it saved restored.
struct HostSide {
    const std::vector<GLStateRow>& rows;
    bool core;
    GLuint hostTexture;  // bound on unit 0 in the compatibility table's host state
    GLuint sampler;      // bound on unit 1 in the core table's host state

    void save(int width, int height) const {
        if (core) return resetCoreState(width, height);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        resetHostState(width, height);
        glUseProgram(0);
    }
    void setUp(int width, int height) const {
        if (core) return setCoreHostState(width, height, sampler);
        setHostState(width, height, hostTexture);
    }
    // The arrays of the host's vertex array object, which setHostState binds again in every
    // setting, saved with it bound.
    void saveArrays() const {
        if (!core) glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    }
    void restore(int width, int height) const {
        if (core) return resetCoreState(width, height);
        glPopClientAttrib();
        resetHostState(width, height);
        glPopClientAttrib();
        glPopAttrib();
    }
};

void checkOneSetting(PluginBench& bench, const Setting& setting, const HostSide& side, CheckRecorder& recorder) {
    const HostFramebuffer& target = setting.windowSystem ? bench.windowTarget : bench.objectTarget;
    const std::string after = std::string("GL state after ");
    const std::string where = std::string(", ") + setting.name;
    const Generation generation = bench.generation();
    const auto call = [&](FFUInt32 code) { return functionCodeName(code, generation); };
    // Save the host's state, so that what one setting leaks is not the next one's start; set
    // up GL defaults or the host's own state; restore at the end.
    side.save(bench.width(), bench.height());
    target.bind();
    const GLStateSnapshot defaults(side.rows);
    if (setting.hostState) side.setUp(bench.width(), bench.height());
    side.saveArrays();
    glGetError();

    const GLStateSnapshot host(side.rows);
    auto instance = instantiateAt(bench.library, bench.viewport());
    record(recorder, after + call(FF_INSTANTIATEGL) + where,
           instance ? "" : call(FF_INSTANTIATEGL) + " answered no instance\n",
           changesSince(side.rows, host, host, defaults));
    if (instance) {
        bench.advanceClock();
        const GLStateSnapshot beforeFrame(side.rows);
        const bool drawn = bench.process(*instance, target.id(), bench.inputs());
        record(recorder, after + call(FF_PROCESSOPENGL) + where, drawn ? "" : call(FF_PROCESSOPENGL) + " answered FF_FAIL\n",
               changesSince(side.rows, beforeFrame, host, defaults));

        const GLStateSnapshot beforeEnd(side.rows);
        const bool ended = instance->deinstantiate();
        record(recorder, after + call(FF_DEINSTANTIATEGL) + where,
               ended ? "" : call(FF_DEINSTANTIATEGL) + " answered FF_FAIL\n",
               changesSince(side.rows, beforeEnd, host, defaults));
    }
    side.restore(bench.width(), bench.height());
}

}  // namespace

void checkGLContract(const CheckOptions& options, CheckRecorder& recorder) {
    PluginBench bench(options, *hostProfile(options.hosts.front()), recorder);
    if (!bench.open()) return;
    const bool core = options.generation == Generation::Ffgl2 || currentContextIsCore();
    // The host's own texture, enabled and bound on unit 0 in its compatibility state, and its
    // own sampler on unit 1 in its core state.
    HostTexture hostTexture;
    hostTexture.create(checkPicture(8, 8, 3), false);
    GLuint sampler = 0;
    if (core) glGenSamplers(1, &sampler);
    const HostSide side = {core ? coreStateRows() : compatibilityStateRows(), core, hostTexture.name(), sampler};
    for (const Setting& setting : settings) checkOneSetting(bench, setting, side, recorder);
    if (core) glDeleteSamplers(1, &sampler);
}

}  // namespace ffglhost
