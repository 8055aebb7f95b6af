// The entry point of a module whose factory throws: no exception reaches the host, which
// gets FF_FAIL (0 for a name), while the description still answers.
#include <gtest/gtest.h>

#include <new>

#include "ffgl/FFGLPluginInfo.h"

namespace {

FFResult throwingFactory(CFreeFrameGLPlugin**) {
    throw std::bad_alloc();
}

CFFGLPluginInfo PluginInfo(throwingFactory, "THRW", "Throwing", 1, 500, 1, 0, FF_EFFECT, "", "");

uint64_t answer(FFUInt32 code, FFWord input = ffNumber(0)) {
    return reinterpret_cast<uintptr_t>(plugMain(code, input, nullptr).address);
}

TEST(PlugMain, FactoryExceptionsBecomeFailures) {
    const FFGLViewportStruct viewport = {0, 0, 64, 64};
    EXPECT_EQ(answer(FF_INITIALISE), uint64_t(FF_FAIL));
    EXPECT_EQ(answer(FF_GETNUMPARAMETERS), uint64_t(FF_FAIL));
    EXPECT_EQ(answer(FF_GETPARAMETERNAME), 0u);
    EXPECT_EQ(answer(FF_INSTANTIATEGL, ffAddress(&viewport)), uint64_t(FF_FAIL));
    EXPECT_EQ(answer(FF_GETINFO), reinterpret_cast<uintptr_t>(PluginInfo.GetPluginInfo()));
}

}  // namespace
