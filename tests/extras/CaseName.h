#pragma once
// Names a parameterised test after the `name` field of its case.
#include <gtest/gtest.h>

#include <string>

namespace testsupport {

struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testsupport
