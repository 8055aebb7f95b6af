// ffgl-host check run as a program on the test plug-in, on variants of it that each have one
// fault hosts meet on stage, on plug-ins written on plugMain alone that do what other people's
// plug-ins rightly do, and on the effect: every faulty variant fails exactly the checks of its
// fault, by name, the well-behaved plug-ins pass all of them (with the warnings and notes due),
// and the JSON document (read by python3's json module) says what the lines say.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ToolRun.h"

namespace hosttest {
namespace {

// Standard output only: the plug-ins print on standard error.
ToolRun runCheck(const std::string& arguments) {
    // The shell sees the arguments unquoted, which lets callers append a redirection of their own
    // such as "> report.json"; the returned output is then empty and only the status counts. Paths
    // with spaces would be split.
    return runShell(std::string(FFGL_HOST_TOOL) + " check " + arguments + " 2>/dev/null");
}

std::string variant(const char* name) {
    return std::string(TEST_PLUGIN_FOLDER) + "/" + name + ".so";
}

// A newline at the end of the text adds no empty line, while empty lines in between are kept:
// "a\n\nb\n" gives "a", "" and "b". The line counts compared in the tests depend on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A checked result as the JSON document has it, read by python3's json module.
struct JsonCheck {
    // result is ok, fail, warn, note or skip. line is the whole report line as the document stores
    // it, which lets the tests compare it with the text output.
    std::string result, group, name, detail, line;
};

// The defaults describe a document that could not be read: failed is -1 because 0 would look like
// a run without failures.
struct JsonReport {
    bool parsed = false;
    std::vector<JsonCheck> checks;
    std::string summaryLine;
    int failed = -1;
    bool passed = false;
};

// Lets python3 parse the document and print it flat, the three summary values first and then one
// line for each check, and splits that output again. A syntax error or a missing key makes the
// script exit with an error, which comes back as parsed == false.
JsonReport readJson(const std::string& file) {
    // One field per line, each line of a check separated by tabs (the tool's texts hold none).
    const char* reader =
        "import json, sys\n"
        "d = json.load(open(sys.argv[1]))\n"
        "print(d['summary']['line']); print(d['summary']['failed']); print(d['passed'])\n"
        "for c in d['checks']: print('\\t'.join([c['result'], c['group'], c['name'], c['detail'], c['line']]))\n";
    const std::string script = file + ".py";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the script before python3 opens it.
    std::ofstream(script) << reader;
    const ToolRun run = runShell("python3 " + script + " " + file);
    JsonReport report;
    const std::vector<std::string> lines = linesOf(run.output);
    // The three summary lines are printed even when there are no checks, so fewer of them means
    // the script did not finish its work.
    if (run.status != 0 || lines.size() < 3) return report;
    report.parsed = true;
    report.summaryLine = lines[0];
    report.failed = std::stoi(lines[1]);
    // Python prints its booleans as True and False, not in JSON's lower case.
    report.passed = lines[2] == "True";
    // The checks start after the three summary lines. An empty detail still has its tabs around
    // it, so the fields behind it keep their places.
    for (size_t i = 3; i < lines.size(); ++i) {
        std::istringstream fields(lines[i]);
        JsonCheck check;
        std::getline(fields, check.result, '\t');
        std::getline(fields, check.group, '\t');
        std::getline(fields, check.name, '\t');
        std::getline(fields, check.detail, '\t');
        // The last field has no tab after it and takes the rest of the line.
        std::getline(fields, check.line);
        report.checks.push_back(check);
    }
    return report;
}

// The checks of one result as "group: name" ("input textures: crashed" for a crash).
std::set<std::string> checksOf(const JsonReport& report, const std::string& result) {
    // A set drops order and repetition: the expected sets can be written in any order, and two
    // checks with the same group and name count once.
    std::set<std::string> checks;
    for (const JsonCheck& check : report.checks)
        if (check.result == result) checks.insert(check.group + ": " + check.name);
    return checks;
}

std::set<std::string> failedChecks(const JsonReport& report) {
    return checksOf(report, "fail");
}

std::string listed(const std::set<std::string>& checks) {
    std::string text;
    for (const std::string& check : checks) text += "  " + check + "\n";
    return text.empty() ? "  (none)\n" : text;
}

// A plug-in that leaves GL state changed after a frame is caught in all four settings: GL's
// defaults or the host's own state beforehand, each with a framebuffer object or framebuffer 0.
// This set and the next must stay above faultRows, since objects at namespace scope in one file
// are initialised in the order they are defined.
const std::set<std::string> stateAfterFrames = {
    "GL contract: GL state after FF_PROCESSOPENGL, GL defaults, HostFBO object",
    "GL contract: GL state after FF_PROCESSOPENGL, GL defaults, HostFBO 0",
    "GL contract: GL state after FF_PROCESSOPENGL, host state, HostFBO object",
    "GL contract: GL state after FF_PROCESSOPENGL, host state, HostFBO 0",
};

// The plug-ins written on plugMain put GL's default matrix mode back after a frame, not the
// host's own: a warning in the host's state.
const std::set<std::string> hostStateFrames = {
    "GL contract: GL state after FF_PROCESSOPENGL, host state, HostFBO object",
    "GL contract: GL state after FF_PROCESSOPENGL, host state, HostFBO 0",
};

// Takes the first set by value, so the shared constants passed in stay as they are.
std::set<std::string> joined(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// Builds the same four names as stateAfterFrames for another call, for plug-ins that disturb the
// state outside a frame as well.
std::set<std::string> inEverySetting(const char* call) {
    std::set<std::string> checks;
    for (const char* setting : {"GL defaults, HostFBO object", "GL defaults, HostFBO 0", "host state, HostFBO object",
                                "host state, HostFBO 0"})
        checks.insert(std::string("GL contract: GL state after ") + call + ", " + setting);
    return checks;
}

// A hang or a kill is reported once in each group that runs GL, under the name "hung" or
// "crashed". Only host 1's life cycle is listed because the fault test runs with --host 1.
std::set<std::string> inEveryGLGroup(const char* check) {
    std::set<std::string> checks;
    for (const char* group : {"life cycle (host 1)", "GL contract", "input textures", "instances", "cost"})
        checks.insert(std::string(group) + ": " + check);
    return checks;
}

// One plug-in with the complete outcome expected of it. The arguments are added to the --quick
// --host 1 --json that every row gets.
struct FaultRow {
    const char* name;
    std::string plugin;
    std::string arguments;
    std::set<std::string> failing;  // exactly these checks fail
    const char* detail;             // a part of every failing check's detail
    std::set<std::string> warning;  // exactly these checks warn
    const char* line;               // a part of one line of the report
};

// Gives GoogleTest a readable name for the row in its messages.
std::ostream& operator<<(std::ostream& out, const FaultRow& row) { return out << row.name; }

// The rows on TintHangs use the same plug-in with different limits. With a call limit of 1 s the
// stuck call is noticed and reported as hung; with 60 s for a call but 2 s in all, the time limit
// comes first and the group is reported as crashed. Leaves1DTextureBound fails eight checks, four
// after FF_INSTANTIATEGL and four after a frame. The Foreign rows expect no failure, only the
// warnings due to plug-ins that restore GL's defaults.
const FaultRow faultRows[] = {
    {"WellBehaved", TINT_TEST_PLUGIN, "", {}, "", {},
     "note input textures: alpha of a frame of an opaque input: 0.0% of the pixels below 1"},
    {"LeavesCurrentColour", variant("TintLeavesColour"), "", stateAfterFrames, "current colour was ", {}, ""},
    {"LeavesActiveUnit", variant("TintLeavesUnit"), "", stateAfterFrames, "active texture unit was GL_TEXTURE", {},
     "active texture unit was GL_TEXTURE0, is GL_TEXTURE3"},
    {"LeavesTextureBound", variant("TintLeavesTexture"), "", stateAfterFrames, "2D texture binding on unit ", {}, ""},
    {"LeavesClientArray", variant("TintLeavesClientArray"), "", stateAfterFrames, "colour array was 0, is 1", {}, ""},
    {"LeaksTexturePerInstance", variant("TintLeaksTexture"), "",
     {"instances: instance cycles leave no GL object behind", "instances: load and unload cycles leave no GL object behind"},
     "alive after the cycles: texture ", {}, ""},
    {"CrashesWithoutInput", variant("TintCrashesWithoutInput"), "", {"input textures: crashed"}, "", {}, ""},
    {"ContradictsItself", variant("TintContradicts"), "", {"description: capabilities consistent"},
     "at least 2 inputs but at most 1", {}, ""},
    {"HangsInFrame", variant("TintHangs"), "--call-limit 1", inEveryGLGroup("hung"),
     "FF_PROCESSOPENGL has not returned after 1 s", {}, "FAIL hung in cost: FF_PROCESSOPENGL has not returned after 1 s"},
    {"RunsPastTheTimeLimit", variant("TintHangs"), "--call-limit 60 --time-limit 2", inEveryGLGroup("crashed"),
     "not done within the time limit of 2 s, killed", {}, "FAIL crashed in cost: not done within the time limit of 2 s"},
    {"Leaves1DTextureBound", variant("TintLeaves1DTexture"), "", joined(inEverySetting("FF_INSTANTIATEGL"), stateAfterFrames),
     "1D texture binding on unit ", {}, ""},
    {"LeavesTextureCoordinates", variant("TintLeavesTexCoords"), "", stateAfterFrames,
     "current texture coordinates on unit 0 was ", {}, "current texture coordinates on unit 0 was 0 0 0 1, is 0.625 0 0 1"},
    {"LeavesLineWidth", variant("TintLeavesLineWidth"), "", stateAfterFrames, "line width was ", {}, ""},
    {"ResetsToDefaults", variant("ForeignResetsState"), "", {}, "",
     joined(hostStateFrames, {"GL contract: GL state after FF_INSTANTIATEGL, host state, HostFBO object",
                              "GL contract: GL state after FF_INSTANTIATEGL, host state, HostFBO 0"}),
     "WARN GL contract: GL state after FF_INSTANTIATEGL, host state, HostFBO 0: GL's default instead of the host's own: "
     "current program was "},
    {"RefusesCodesAfter15", variant("ForeignTimeRefuser"), "", {}, "", hostStateFrames,
     "note life cycle (host 1): FF_CONNECT and FF_DISCONNECT: answered FF_FAIL and FF_FAIL"},
    {"AnnouncesApi1000", variant("ForeignApi1000"), "", {}, "", hostStateFrames,
     "note description: API version 1.5: announces 1.000"},
    {"DrawsSlowly", variant("ForeignSlow"), "--time-limit 10", {}, "", hostStateFrames, "in the group's time limit"},
    {"FollowsSteadyClock", variant("ForeignSteadyClock"), "", {}, "", hostStateFrames,
     "ok   instances: four instances interleaved draw what lone instances draw"},
    {"DrawsSeeThrough", variant("ForeignSeeThrough"), "", {}, "", hostStateFrames,
     "note input textures: alpha of a frame of an opaque input: 100.0% of the pixels below 1: a host that composites "
     "by alpha shows them see-through"},
};

// ToolFolder supplies the test class and the file() paths, so the parameter comes in through the
// interface class; deriving from TestWithParam as well would bring in a second test base.
class CheckCommandFault : public ToolFolder, public ::testing::WithParamInterface<FaultRow> {};

TEST_P(CheckCommandFault, FailsExactlyTheChecksOfItsFault) {
    const FaultRow& row = GetParam();
    const std::string json = file("report.json");
    // --json writes the document to standard output, and the redirection at the end puts it into
    // the file that readJson opens.
    const ToolRun run = runCheck(row.plugin + " --quick --host 1 --json " + row.arguments + " > " + json);
    // Warnings do not change the exit status; only failed checks turn it into 1.
    EXPECT_EQ(run.status, row.failing.empty() ? 0 : 1);
    const JsonReport report = readJson(json);
    // Stops here because an unread report holds no checks, and its empty sets would match the rows
    // that expect no failures.
    ASSERT_TRUE(report.parsed) << "the JSON document does not parse";
    // Equality works both ways: a further failing check is as wrong as a missing one. The message
    // lists both sets one check to a line.
    EXPECT_EQ(failedChecks(report), row.failing) << "failed:\n" << listed(failedChecks(report)) << "expected:\n" << listed(row.failing);
    EXPECT_EQ(checksOf(report, "warn"), row.warning)
        << "warned:\n" << listed(checksOf(report, "warn")) << "expected:\n" << listed(row.warning);
    bool lineFound = false;
    for (const JsonCheck& check : report.checks) {
        if (check.result == "fail") {
            EXPECT_NE(check.detail.find(row.detail), std::string::npos) << check.line;
        }
        // Looks at checks of every result, since some rows ask for an ok line or a note and not
        // for a failure.
        lineFound = lineFound || check.line.find(row.line) != std::string::npos;
    }
    EXPECT_TRUE(lineFound) << "no line holds: " << row.line;
    // Guards the rows that expect nothing to fail: a run that stopped after a few checks could
    // otherwise look like a pass.
    EXPECT_GT(report.checks.size(), 30u) << "groups are missing";
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Plugins, CheckCommandFault, ::testing::ValuesIn(faultRows),
                         [](const auto& info) { return std::string(info.param.name); });

using CheckCommand = ToolFolder;

// The text and the document of two runs of the same check: the same checks in the same order,
// the same lines (the measured costs and memory aside), the same summary; with failures of
// state and a crash among them.
TEST_F(CheckCommand, JsonSaysWhatTheLinesSay) {
    for (const char* plugin : {"TintLeavesColour", "TintCrashesWithoutInput"}) {
        // Names the plug-in in each failure message, since both turns of the loop run the same
        // expectations.
        SCOPED_TRACE(plugin);
        const ToolRun text = runCheck(variant(plugin) + " --quick");
        const std::string json = file(std::string(plugin) + ".json");
        // A second, separate run of the tool, so values it measures can differ from those of the
        // first.
        const ToolRun document = runCheck(variant(plugin) + " --quick --json > " + json);
        EXPECT_EQ(text.status, 1);
        EXPECT_EQ(document.status, 1);
        const JsonReport report = readJson(json);
        ASSERT_TRUE(report.parsed);
        const std::vector<std::string> lines = linesOf(text.output);
        // Must be an assertion: the loop below reads lines[i + 1] for each check and would run
        // past the end of a shorter text.
        ASSERT_EQ(lines.size(), report.checks.size() + 2) << "a heading, one line per check and a summary:\n" << text.output;
        // rfind with position 0 matches only at the start of the line. With neither --host nor
        // --size given, the heading also pins the defaults of a quick run: hosts 1, 2 and 3 at
        // 320x180.
        EXPECT_EQ(lines.front().rfind("checking " + variant(plugin) + " at 320x180, hosts 1, 2, 3, quick", 0), 0u) << lines.front();
        int failedLines = 0;
        for (size_t i = 0; i < report.checks.size(); ++i) {
            const JsonCheck& check = report.checks[i];
            const std::string& line = lines[i + 1];
            // Each tag is padded to five characters. A result outside the five known ones would
            // get the skip tag and then fail the comparison of the document's line.
            const std::string tag = check.result == "ok"     ? "ok   "
                                    : check.result == "fail" ? "FAIL "
                                    : check.result == "warn" ? "WARN "
                                    : check.result == "note" ? "note "
                                                             : "skip ";
            // A crash has no check name to print and reads "FAIL crashed in GROUP: DETAIL". Lines
            // about cost or memory are compared only up to the measured value, which changes
            // between runs; the others must match in full.
            if (check.name == "crashed") EXPECT_EQ(line, "FAIL crashed in " + check.group + ": " + check.detail);
            else if (check.group == "cost" || check.name.find("memory") != std::string::npos) EXPECT_EQ(line.rfind(tag + check.group + ": " + check.name + ": ", 0), 0u) << line;
            else EXPECT_EQ(line, check.line);
            // Ties the result field to the line in the same document, which holds even where the
            // two runs differ in their measurements.
            EXPECT_EQ(check.line.rfind(tag, 0), 0u) << check.line;
            // Counts failures in the text run, so the total compared below comes from the other
            // run and not from the document itself.
            failedLines += line.rfind("FAIL ", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(lines.back(), report.summaryLine);
        EXPECT_EQ(report.failed, failedLines);
        EXPECT_FALSE(report.passed);
    }
    // The entry is printed with nine significant digits, enough to tell any two floats apart: 0.9
    // appears as 0.899999976, its nearest float. The values the plug-in left, such as 0.5 and
    // 0.125, are exact in binary and print short.
    EXPECT_NE(runCheck(variant("TintLeavesColour") + " --quick --host 1")
                  .output.find("FAIL GL contract: GL state after FF_PROCESSOPENGL, host state, HostFBO 0: current colour was "
                               "0.899999976 0.800000012 0.699999988 0.600000024, is 0.5 0.25 0.75 0.125\n"),
              std::string::npos)
        << "the failure does not name the entry with its values before and after";
}

// Each module of the effect passes the full check as its hosts run it, every host order (FFGL 1.5)
// or the FFGL 2 host's with its protocol's checks, at the default size.
struct ModuleRow {
    const char* name;
    const char* plugin;
    // The complete set of groups the report must hold; a group too many fails the test as well.
    std::set<std::string> groups;
};

std::ostream& operator<<(std::ostream& out, const ModuleRow& row) { return out << row.name; }

const ModuleRow moduleRows[] = {
    {"Frostmirth", FROSTMIRTH_PLUGIN,
     {"description", "parameters", "life cycle (host 1)", "life cycle (host 2)", "life cycle (host 3)", "GL contract",
      "input textures", "instances", "cost"}},
    {"FrostmirthFFGL2", FROSTMIRTH_FFGL2_PLUGIN,
     {"description", "parameters", "life cycle (FFGL 2 host)", "GL contract", "input textures", "instances", "cost",
      "FFGL 2 protocol"}},
};

class CheckCommandModule : public ToolFolder, public ::testing::WithParamInterface<ModuleRow> {};

TEST_P(CheckCommandModule, PassesEveryCheck) {
    const std::string json = file("report.json");
    // No --host is passed, so the life cycle groups in the report show which hosts the tool chose
    // for the module. Without --quick the run also covers the full amount of work.
    const ToolRun run = runCheck(std::string(GetParam().plugin) + " --json > " + json);
    const JsonReport report = readJson(json);
    ASSERT_TRUE(report.parsed);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(report.passed);
    EXPECT_EQ(failedChecks(report), std::set<std::string>{}) << "failed:\n" << listed(failedChecks(report));
    // Stricter than the exit status, which stays 0 when there are warnings: the effect's own
    // modules may not cause any.
    EXPECT_EQ(checksOf(report, "warn"), std::set<std::string>{}) << "warned:\n" << listed(checksOf(report, "warn"));
    std::set<std::string> groups;
    for (const JsonCheck& check : report.checks) groups.insert(check.group);
    EXPECT_EQ(groups, GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(Modules, CheckCommandModule, ::testing::ValuesIn(moduleRows),
                         [](const auto& info) { return std::string(info.param.name); });

// A command line that must be refused, with the text expected right after the "ffgl-host: "
// prefix.
struct UsageRow {
    const char* name;
    std::string arguments;
    const char* message;
};

std::ostream& operator<<(std::ostream& out, const UsageRow& row) { return out << row.name; }

// Options appear both as "--host=4" and as "--size 64", so both spellings are tested for refusal.
// The plug-in names need not exist, because the command line is judged before anything is loaded.
const UsageRow usageRows[] = {
    {"NoPlugin", "", "check wants a plug-in"},
    {"TwoPlugins", "a.so b.so", "check takes one plug-in, not a.so and b.so"},
    {"UnknownOption", "a.so --loud", "unknown option --loud of check"},
    {"BadSize", "a.so --size 64", "--size wants WIDTHxHEIGHT"},
    {"BadHost", "a.so --host=4", "--host wants 1, 2, 3 or all"},
    {"NoTimeLimit", "a.so --time-limit 0", "--time-limit wants a positive number of seconds"},
    {"NoCallLimit", "a.so --call-limit=-1", "--call-limit wants a positive number of seconds"},
    {"OptionWithoutValue", "a.so --size", "--size wants a value"},
    {"BadContextKind", "a.so --gl=es", "--gl wants core or compat"},
};

class CheckCommandUsage : public ::testing::TestWithParam<UsageRow> {};

TEST_P(CheckCommandUsage, ABadCommandLineExitsWithTwo) {
    // Uses runTool because runCheck throws away whatever is printed on standard error.
    const ToolRun run = runTool("check " + GetParam().arguments);
    // Status 2 sets a bad command line apart from a check that ran and failed, which exits with 1.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find(std::string("ffgl-host: ") + GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CheckCommandUsage, ::testing::ValuesIn(usageRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckCommand, APluginThatDoesNotLoadFailsTheFirstCheckAndNoGroupRuns) {
    // With a single host there is one life cycle group, which gives the seven lines below: one
    // failure and six skipped groups.
    const ToolRun run = runCheck("/nonexistent/Plugin.so --host 2");
    EXPECT_EQ(run.status, 1);
    const std::string notRun = ": not run: the module does not load\n";
    // Compares the whole output, so any further line, such as one from a group that did run, fails
    // the test. The heading also shows the default size without --quick, 1280x720.
    EXPECT_EQ(run.output, "checking /nonexistent/Plugin.so at 1280x720, host 2\n"
                          "FAIL description: the module loads and exports plugMain: cannot load /nonexistent/Plugin.so: not found\n"
                          "skip parameters" + notRun + "skip life cycle (host 2)" + notRun + "skip GL contract" + notRun +
                          "skip input textures" + notRun + "skip instances" + notRun + "skip cost" + notRun +
                          "7 checks: 0 ok, 1 failed, 0 warnings, 0 notes, 6 skipped\n");
}

// A FreeFrame 1.0 plug-in: its description is checked, the GL groups are not run.
TEST_F(CheckCommand, APluginWithoutFfglSupportFailsThatAndNoGlGroupRuns) {
    const ToolRun run = runCheck(std::string(CPU_ONLY_PLUGIN) + " --quick --host 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("FAIL description: FFGL supported: FF_CAP_PROCESSOPENGL answers 0, not 1\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("skip cost: not run: the plug-in does not process OpenGL frames\n"), std::string::npos)
        << run.output;
    // The name of this call would show up in the checks of a GL group, so its absence shows that
    // no such group ran.
    EXPECT_EQ(run.output.find("FF_INSTANTIATEGL"), std::string::npos) << "a GL group ran:\n" << run.output;
}

}  // namespace
}  // namespace hosttest
