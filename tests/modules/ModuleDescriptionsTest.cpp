// What a host's browser shows of each module: the same effect, by the same name and texts, with
// the same event "shake"; told apart by the generation of the interface and by an ID of its own,
// so that a host that loads both generations never sees two plug-ins with one ID.
#include <gtest/gtest.h>

#include "ffglhost/HostSession.h"
#include "ffglhost/PluginLibrary.h"

namespace modulestest {
namespace {

ffglhost::PluginDescription describe(const char* module) {
    ffglhost::PluginLibrary library;
    EXPECT_TRUE(library.load(module) && library.identify()) << library.error();
    ffglhost::HostSession session(library, ffglhost::hostProfileFor(library.generation(), 2), 30.0, false);
    EXPECT_TRUE(session.open()) << module << " does not describe itself";
    return session.description();
}

TEST(ModuleDescriptions, BothDescribeTheSameEffectUnderIdsOfTheirOwn) {
    const ffglhost::PluginDescription ffgl15 = describe(FROSTMIRTH_PLUGIN);
    const ffglhost::PluginDescription ffgl2 = describe(FROSTMIRTH_FFGL2_PLUGIN);

    EXPECT_EQ(ffgl15.generation, ffglhost::Generation::Ffgl1);
    EXPECT_EQ(ffgl15.apiMajorVersion * 1000 + ffgl15.apiMinorVersion, 1500u) << "FFGL 1.5";
    EXPECT_EQ(ffgl2.generation, ffglhost::Generation::Ffgl2);
    EXPECT_EQ(ffgl2.apiMajorVersion * 1000 + ffgl2.apiMinorVersion, 2001u) << "FFGL 2.1";
    EXPECT_EQ(ffgl15.uniqueID, "V178");
    EXPECT_EQ(ffgl2.uniqueID, "V179");

    EXPECT_EQ(ffgl2.name, "Frostmirth");
    EXPECT_EQ(ffgl2.name, ffgl15.name);
    EXPECT_EQ(ffgl2.type, ffgl15.type);
    EXPECT_EQ(ffgl2.pluginMajorVersion, ffgl15.pluginMajorVersion);
    EXPECT_EQ(ffgl2.pluginMinorVersion, ffgl15.pluginMinorVersion);
    EXPECT_EQ(ffgl2.description, ffgl15.description);
    EXPECT_EQ(ffgl2.about, ffgl15.about);
    EXPECT_EQ(ffgl2.setTime, ffgl15.setTime);
    EXPECT_EQ(ffgl2.minInputs, ffgl15.minInputs);
    EXPECT_EQ(ffgl2.maxInputs, ffgl15.maxInputs);
    EXPECT_TRUE(ffgl15.processOpenGL && ffgl2.processOpenGL);

    ASSERT_EQ(ffgl2.parameters.size(), 1u);
    ASSERT_EQ(ffgl15.parameters.size(), 1u);
    const ffglhost::ParameterInfo &shake15 = ffgl15.parameters[0], &shake2 = ffgl2.parameters[0];
    EXPECT_EQ(shake2.name, "shake");
    EXPECT_EQ(shake2.name, shake15.name);
    EXPECT_EQ(shake2.type, FFUInt32(FF_TYPE_EVENT));
    EXPECT_EQ(shake2.type, shake15.type);
    EXPECT_EQ(shake2.defaultValue, shake15.defaultValue);
}

}  // namespace
}  // namespace modulestest
