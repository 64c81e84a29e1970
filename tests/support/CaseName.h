#pragma once
// Names of parameterised test cases made of words, so that a test's name is the same at every build and
// can be picked with a filter.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace TestSupport
{

/// A test name from free text: letters and digits are kept, every other run of characters becomes one
/// underscore ("HTTPS://Example.org" -> "HTTPS_Example_org"); an empty result is "empty".
inline std::string CaseNameFromText(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (const char c : text)
    {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0)
        {
            if (gap && !name.empty())
            {
                name += '_';
            }
            name += c;
            gap = false;
        }
        else
        {
            gap = true;
        }
    }
    return name.empty() ? "empty" : name;
}

/// The name generator of INSTANTIATE_TEST_SUITE_P for cases that carry a `name` (or a `what`) field.
struct CaseName
{
    template <typename Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        if constexpr (requires { info.param.name; })
        {
            return CaseNameFromText(info.param.name);
        }
        else
        {
            return CaseNameFromText(info.param.what);
        }
    }
};

} // namespace TestSupport
