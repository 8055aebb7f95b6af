// Parameter descriptions: numbers, names cut to 16 bytes with zeros after the terminator,
// private copies of text defaults, and the answers for a number without a description.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ffgl/FFGLPluginManager.h"

namespace {

// Republishes the setters as public members, so that a test can describe parameters on a bare
// manager instead of in a plug-in's constructor.
class Descriptions : public CFFGLPluginManager {
public:
    using CFFGLPluginManager::SetMaxInputs;
    using CFFGLPluginManager::SetMinInputs;
    using CFFGLPluginManager::SetParamDisplayName;
    using CFFGLPluginManager::SetParamGroup;
    using CFFGLPluginManager::SetParamInfo;
    using CFFGLPluginManager::SetParamRange;
    using CFFGLPluginManager::SetParamVisibility;
};

TEST(FFGLPluginManager, DescribesNumberParametersByNumber) {
    Descriptions descriptions;
    descriptions.SetParamInfo(0, "shake", FF_TYPE_EVENT, 0.0f);
    // Number 1 is left out on purpose: the count of 2 below is of descriptions, not the highest
    // number plus one.
    descriptions.SetParamInfo(2, "a name longer than sixteen", FF_TYPE_STANDARD, 0.75f);
    EXPECT_EQ(descriptions.GetNumParams(), 2u);
    // Both strings are built with an explicit length, because comparing them as C strings would
    // stop at the first zero. The 5 letters of "shake" and 11 zeros make up the 16 bytes.
    EXPECT_EQ(std::string(descriptions.GetParamName(0), 16), std::string("shake\0\0\0\0\0\0\0\0\0\0\0", 16));
    // Here the text fills all 16 bytes and leaves no room for a terminator, so a reader must bound
    // the length itself.
    EXPECT_EQ(std::string(descriptions.GetParamName(2), 16), "a name longer th");
    EXPECT_EQ(descriptions.GetParamType(2), FF_TYPE_STANDARD);
    EXPECT_EQ(ffFloatOf(descriptions.GetParamDefault(2)), 0.75f);
    EXPECT_EQ(descriptions.GetNumParameterElements(0), 1u);
    EXPECT_EQ(descriptions.GetParameterUsage(0), 0u);
}

TEST(FFGLPluginManager, KeepsACopyOfATextDefault) {
    Descriptions descriptions;
    char text[] = "hello";
    descriptions.SetParamInfo(0, "label", FF_TYPE_TEXT, text);
    // The cast gives the null a text pointer's type, which selects the text form of SetParamInfo.
    descriptions.SetParamInfo(1, "other", FF_TYPE_TEXT, static_cast<const char*>(nullptr));
    // Changes the caller's buffer after the call: a manager that had kept only the pointer would
    // now answer "Jello".
    text[0] = 'J';
    const FFWord answer = descriptions.GetParamDefault(0);
    EXPECT_NE(answer.address, static_cast<void*>(text));
    EXPECT_STREQ(static_cast<const char*>(answer.address), "hello");
    EXPECT_STREQ(static_cast<const char*>(descriptions.GetParamDefault(1).address), "")
        << "a null default text is the empty text";
}

TEST(FFGLPluginManager, NumberWithoutADescriptionAnswersFail) {
    Descriptions descriptions;
    descriptions.SetParamInfo(0, "shake", FF_TYPE_EVENT, 0.0f);
    EXPECT_FALSE(descriptions.HasParam(1));
    EXPECT_EQ(descriptions.GetParamName(1), nullptr);
    EXPECT_EQ(descriptions.GetParamType(1), FF_FAIL);
    const FFWord answer = descriptions.GetParamDefault(1);
    // Compares the whole pointer-sized word, so stray bits above the 32-bit code would show.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(answer.address), uintptr_t(FF_FAIL)) << "upper half not zero";
    EXPECT_EQ(descriptions.GetNumParameterElements(1), FF_FAIL);
    // The largest 32-bit number: a bounds check that added one to it would wrap to 0 and let it
    // through.
    EXPECT_EQ(descriptions.GetParameterUsage(0xFFFFFFFF), FF_FAIL);
}

TEST(FFGLPluginManager, WhatFfgl2ShowsHasDefaultsAndIsSetOnlyOnADescription) {
    Descriptions descriptions;
    descriptions.SetParamInfo(0, "a name longer than sixteen", FF_TYPE_STANDARD, 0.5f);
    // Starting values that differ from the expected 0 and 1, which proves that GetParamRange wrote
    // both.
    float min = -1.0f, max = -1.0f;
    ASSERT_TRUE(descriptions.GetParamRange(0, min, max));
    EXPECT_EQ(min, 0.0f);
    EXPECT_EQ(max, 1.0f);
    EXPECT_STREQ(descriptions.GetParamWholeName(0), "a name longer than sixteen");
    EXPECT_STREQ(descriptions.GetParamDisplayName(0), "a name longer than sixteen");
    EXPECT_STREQ(descriptions.GetParamGroup(0), "");
    EXPECT_EQ(descriptions.GetParamVisibility(0), FF_SUPPORTED);

    EXPECT_TRUE(descriptions.SetParamDisplayName(0, "short"));
    EXPECT_TRUE(descriptions.SetParamGroup(0, "Look"));
    EXPECT_STREQ(descriptions.GetParamDisplayName(0), "short");
    EXPECT_STREQ(descriptions.GetParamGroup(0), "Look");
    // Null is accepted and undoes an earlier setting, so these calls return true like those with a
    // text.
    EXPECT_TRUE(descriptions.SetParamDisplayName(0, nullptr));
    EXPECT_TRUE(descriptions.SetParamGroup(0, nullptr));
    EXPECT_STREQ(descriptions.GetParamDisplayName(0), "a name longer than sixteen") << "null is the whole name again";
    EXPECT_STREQ(descriptions.GetParamGroup(0), "") << "null is no group";

    // The setters change an existing description and never create one: after these four refusals
    // number 1 must still be unknown to the getters.
    EXPECT_FALSE(descriptions.SetParamRange(1, 0.0f, 10.0f));
    EXPECT_FALSE(descriptions.SetParamGroup(1, "Look"));
    EXPECT_FALSE(descriptions.SetParamVisibility(1, false));
    EXPECT_FALSE(descriptions.SetParamDisplayName(1, "other"));
    EXPECT_FALSE(descriptions.GetParamRange(1, min, max));
    EXPECT_EQ(descriptions.GetParamWholeName(1), nullptr);
    // A null group means no such parameter, while the empty text above means a parameter without a
    // group.
    EXPECT_EQ(descriptions.GetParamGroup(1), nullptr);
    EXPECT_EQ(descriptions.GetParamDisplayName(1), nullptr);
    EXPECT_EQ(descriptions.GetParamVisibility(1), FF_FAIL);
}

TEST(FFGLPluginManager, InputCountsAsSet) {
    Descriptions descriptions;
    EXPECT_EQ(descriptions.GetMinInputs(), 0);
    descriptions.SetMinInputs(1);
    descriptions.SetMaxInputs(3);
    EXPECT_EQ(descriptions.GetMinInputs(), 1);
    EXPECT_EQ(descriptions.GetMaxInputs(), 3);
    // Time support is off unless it is asked for, and nothing here does.
    EXPECT_FALSE(descriptions.GetTimeSupported());
}

}  // namespace
