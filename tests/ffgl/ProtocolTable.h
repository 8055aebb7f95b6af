#pragma once
// What one generation of the interface answers, as a table of calls through plugMain: each row
// a function code, its input and whether it goes to a live instance, with the answer expected.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "ffgl/FFGL.h"

namespace protocoltest {

constexpr uint64_t fail = FF_FAIL;

enum class Input { Number, Record, NullRecord };

struct Answer {
    const char* behaviour;
    FFUInt32 code;
    Input input;
    FFUInt32 number;  // the input of Input::Number
    bool onInstance;
    uint64_t expected;  // the whole answer word
};

inline std::ostream& operator<<(std::ostream& out, const Answer& row) { return out << row.behaviour; }

inline std::string behaviourName(const ::testing::TestParamInfo<Answer>& info) { return info.param.behaviour; }

inline uint64_t word(FFWord answer) { return reinterpret_cast<uintptr_t>(answer.address); }

// A live instance of the module's test plug-in for each test, and the module deinitialised after it.
class ProtocolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const FFGLViewportStruct viewport = {0, 0, 64, 64};
        const FFWord answer = plugMain(FF_INSTANTIATEGL, ffAddress(&viewport), nullptr);
        ASSERT_NE(word(answer), uint64_t(FF_FAIL)) << "FF_INSTANTIATEGL failed";
        instance = answer.address;
    }
    void TearDown() override {
        if (instance != nullptr) {
            EXPECT_EQ(word(plugMain(FF_DEINSTANTIATEGL, ffNumber(0), instance)), uint64_t(FF_SUCCESS));
        }
        EXPECT_EQ(word(plugMain(FF_DEINITIALISE, ffNumber(0), nullptr)), uint64_t(FF_SUCCESS));
    }

    uint64_t call(const Answer& row) {
        alignas(8) unsigned char record[64] = {};
        FFWord input = ffNumber(row.number);
        if (row.input == Input::Record) input = ffAddress(record);
        if (row.input == Input::NullRecord) input = ffAddress(nullptr);
        return word(plugMain(row.code, input, row.onInstance ? instance : nullptr));
    }

    void* instance = nullptr;
};

// Instantiated with the table of the generation the test executable is linked for.
class GenerationAnswers : public ProtocolFixture, public ::testing::WithParamInterface<Answer> {};

TEST_P(GenerationAnswers, AsTheGenerationSays) {
    const Answer& row = GetParam();
    EXPECT_EQ(call(row), row.expected);
}

}  // namespace protocoltest
