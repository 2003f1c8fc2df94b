// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

// How the cases of a table are named and printed. A table's case carries a
// `name`, which names the case in CTest's list and prints it in a failure, so a name read
// in a CI log runs that case again and is the same in every build. Without
// them GoogleTest shows a case as the bytes of its struct, heap addresses
// among them.
//
//     namespace {
//     using test::PrintTo; // where the case structs are declared
//     ...
//     INSTANTIATE_TEST_SUITE_P(Suite, Test, testing::ValuesIn(kCases), test::byName);
namespace cifernok::test {

template <class Case>
concept NamedCase = requires(const Case& c)
{
    std::string_view(c.name);
};

// GoogleTest finds a printer by argument-dependent lookup in the namespace of
// the case; a using-declaration there brings this one in.
template <NamedCase Case> void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P. A name may be written
// as words ("lone CR"): a blank becomes an underscore, and what GoogleTest
// does not allow in a name is left out.
inline constexpr auto byName = []<NamedCase Case>(const testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char c : std::string_view(info.param.name)) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (allowed || c == ' ')
            name += allowed ? c : '_';
    }
    return name;
};

} // namespace cifernok::test
