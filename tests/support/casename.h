// Test names for tables of parameterised cases.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace parabola::testsupport {

// Names each case after its `name`; characters GoogleTest does not accept in
// a test name become '_', so a case may be named in plain words.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        std::string name = info.param.name;
        for (char& character : name) {
            if (!std::isalnum(static_cast<unsigned char>(character)))
                character = '_';
        }
        return name;
    }
};

}  // namespace parabola::testsupport
