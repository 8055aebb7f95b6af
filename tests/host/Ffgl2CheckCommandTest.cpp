// ffgl-host check on our FFGL 2 test plug-ins: the well-behaved effect, source and mixer pass
// every check, each faulty variant fails exactly the checks of its fault, by name, and a module
// whose API major no host knows fails that alone.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "ToolRun.h"

namespace hosttest {
namespace {

std::string ffgl2(const char* name) {
    return std::string(FFGL2_PLUGIN_FOLDER) + "/Ffgl2" + name + ".so";
}

// The report's lines of one kind ("FAIL ", "skip "), each as "group: name: detail".
std::vector<std::string> linesStarting(const std::string& report, const std::string& tag) {
    std::vector<std::string> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(tag, 0) == 0) lines.push_back(line.substr(tag.size()));
    return lines;
}

// Every failing check whose "group: name" is one of `expected`, and every expected one failing.
std::string mismatches(const std::vector<std::string>& failed, const std::set<std::string>& expected) {
    std::string text;
    std::set<std::string> seen;
    for (const std::string& line : failed) {
        bool known = false;
        for (const std::string& check : expected)
            if (line.rfind(check + ": ", 0) == 0) {
                known = true;
                seen.insert(check);
            }
        if (!known) text += "failed, not expected: " + line + "\n";
    }
    for (const std::string& check : expected)
        if (seen.count(check) == 0) text += "expected to fail, did not: " + check + "\n";
    return text;
}

std::set<std::string> afterFrames(const std::set<std::string>& more = {}) {
    std::set<std::string> checks = more;
    for (const char* setting : {"GL defaults, HostFBO object", "GL defaults, HostFBO 0", "host state, HostFBO object",
                                "host state, HostFBO 0"})
        checks.insert(std::string("GL contract: GL state after FF_PROCESS_OPENGL, ") + setting);
    return checks;
}

struct CheckRow {
    const char* name;
    std::string plugin;
    std::set<std::string> failing;  // exactly these checks fail
    const char* detail;             // a part of every failing check's line
};

std::ostream& operator<<(std::ostream& out, const CheckRow& row) { return out << row.name; }

const CheckRow rows[] = {
    {"EffectPasses", ffgl2("Effect"), {}, ""},
    {"SourcePasses", ffgl2("Source"), {}, ""},
    {"MixerPasses", ffgl2("Mixer"), {}, ""},
    // The program it leaves current outlives its deletion until the host binds another.
    {"LeavesProgramBound", ffgl2("LeavesProgram"),
     afterFrames({"instances: instance cycles leave no GL object behind",
                  "instances: load and unload cycles leave no GL object behind"}),
     "program"},
    {"LeavesVertexArrayBound", ffgl2("LeavesVertexArray"), afterFrames(), "vertex array object binding was 0, is "},
    {"LeavesArrayBufferBound", ffgl2("LeavesArrayBuffer"), afterFrames(), "array buffer binding was 0, is "},
    {"LeavesBlendingOn", ffgl2("LeavesBlending"), afterFrames(), "blending was 0, is 1"},
    {"AnswersTheOldInitialise", ffgl2("AnswersOldInitialise"), {"description: FF_INITIALISE answers FF_FAIL"},
     "answered 0: FFGL 1.x hosts would load the plug-in"},
    {"WritesPastMaxToWrite", ffgl2("WritesPastMaxToWrite"), {"FFGL 2 protocol: string copies stay within maxToWrite"},
     "with maxToWrite 1 wrote "},
    {"ApiMajorNoHostKnows", std::string(FOREIGN_API_MAJOR_3), {"description: protocol told by the API major"},
     "says it speaks FFGL API 3.500"},
};

class Ffgl2Check : public ::testing::TestWithParam<CheckRow> {};

TEST_P(Ffgl2Check, FailsExactlyTheChecksOfItsFault) {
    const CheckRow& row = GetParam();
    const ToolRun run = runShell(std::string(FFGL_HOST_TOOL) + " check " + row.plugin + " --quick 2>/dev/null");
    EXPECT_EQ(run.status, row.failing.empty() ? 0 : 1) << run.output;
    const std::vector<std::string> failed = linesStarting(run.output, "FAIL ");
    EXPECT_EQ(mismatches(failed, row.failing), "") << run.output;
    for (const std::string& line : failed) EXPECT_NE(line.find(row.detail), std::string::npos) << line;
    if (row.plugin.find("/Ffgl2") == std::string::npos) return;
    EXPECT_EQ(run.output.rfind("checking " + row.plugin + " at 320x180, an FFGL 2 host, quick\n", 0), 0u) << run.output;
    // A source's input textures are skipped, for it takes none.
    for (const char* group : {"description", "parameters", "life cycle (FFGL 2 host)", "GL contract", "input textures",
                              "instances", "cost", "FFGL 2 protocol"})
        EXPECT_TRUE(run.output.find(std::string("ok   ") + group + ": ") != std::string::npos ||
                    run.output.find(std::string("skip ") + group + ": " + group + ": a source takes no input") !=
                        std::string::npos)
            << group << " did not run";
}

INSTANTIATE_TEST_SUITE_P(Plugins, Ffgl2Check, ::testing::ValuesIn(rows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosttest
