#pragma once
// Names the instances of a parameterised test after the `name` field of their case row.
#include <gtest/gtest.h>

#include <string>

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}
