// Two plug-ins built on the support library in one host process: each keeps its own
// description, prototype and statics, also when the first one's symbols are in the global
// scope (as when a host or another library loads it with RTLD_GLOBAL).
#include <dlfcn.h>

#include <cstring>

#include "HostFixture.h"
#include "ffglhost/HostSession.h"

namespace hosttest {
namespace {

std::string pluginName(ffglhost::PluginLibrary& plugin) {
    const PluginInfoStruct* info = plugin.info();
    return info != nullptr ? std::string(info->PluginName, strnlen(info->PluginName, 16)) : "(none)";
}

class PluginIsolation : public HostFixture {
protected:
    void TearDown() override {
        twin.unload();
        HostFixture::TearDown();
    }
    ffglhost::PluginLibrary twin;
};

TEST_F(PluginIsolation, TwoPluginsKeepTheirOwnDescriptionsAndInstances) {
    ASSERT_TRUE(twin.load(TINT_TEST_TWIN_PLUGIN)) << twin.error();
    EXPECT_EQ(pluginName(library), "Tint Test");
    EXPECT_EQ(pluginName(twin), "Tint Test Twin");

    auto first = instantiate();
    ffglhost::PluginInstance second(twin);
    ASSERT_TRUE(second.instantiate({0, 0, 64, 64}));
    ASSERT_TRUE(first->setParameter(TINT, 0.0f));
    EXPECT_FLOAT_EQ(ffFloatOf(second.getParameter(TINT)), 0.75f);
    const char* journalText = second.getParameterDisplay(JOURNAL);
    ASSERT_NE(journalText, nullptr);
    // Each module numbers its own instances: prototype 1, then instance 2.
    EXPECT_EQ(journalField(journalText, "number"), "2") << journalText;
    EXPECT_EQ(journalField(journal(*first), "number"), "2");
}

TEST_F(PluginIsolation, SymbolsOfAGloballyLoadedPluginDoNotCapture) {
    void* global = dlopen(TINT_TEST_PLUGIN, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE(global, nullptr) << dlerror();
    ASSERT_TRUE(twin.load(TINT_TEST_TWIN_PLUGIN)) << twin.error();
    EXPECT_EQ(pluginName(twin), "Tint Test Twin")
        << "the twin's entry point reads the other plug-in's description";
    EXPECT_EQ(pluginName(library), "Tint Test")
        << "loading the twin replaced the first plug-in's description";
    EXPECT_EQ(twin.call(FF_GETNUMPARAMETERS, ffNumber(0)).number, announcedParameters);
    twin.unload();
    dlclose(global);
}

}  // namespace
}  // namespace hosttest
