// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include <gtest/gtest.h>

using namespace cifernok;

namespace {

std::optional<CommandLineOutcome> run(QStringList arguments)
{
    arguments.prepend(QStringLiteral("/usr/bin/cifernok"));
    return readCommandLine(arguments, QStringLiteral("2.2"));
}

} // namespace

TEST(CommandLine, NoArgumentsOpenTheWindows)
{
    EXPECT_FALSE(run({}).has_value());
}

struct ExitCase
{
    QStringList arguments;
    int exitCode;
    bool onStdout;
    const char16_t* expected; // a part of what is printed
};

class CommandLineExit : public ::testing::TestWithParam<ExitCase>
{
};

TEST_P(CommandLineExit, PrintsAndEnds)
{
    const ExitCase& c = GetParam();
    const auto outcome = run(c.arguments);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->exitCode, c.exitCode);
    const QString& printed = c.onStdout ? outcome->out : outcome->err;
    const QString& silent = c.onStdout ? outcome->err : outcome->out;
    EXPECT_TRUE(printed.contains(QString::fromUtf16(c.expected))) << printed.toStdString();
    EXPECT_TRUE(silent.isEmpty()) << silent.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineExit,
    ::testing::Values(
        ExitCase{{QStringLiteral("--version")}, 0, true, u"cifernok 2.2\n"},
        ExitCase{{QStringLiteral("-v")}, 0, true, u"cifernok 2.2\n"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"Использование: cifernok"},
        ExitCase{{QStringLiteral("-h")}, 0, true, u"--version"},
        // Help wins over a toolkit option beside it.
        ExitCase{{QStringLiteral("-style"), QStringLiteral("fusion"), QStringLiteral("--help")},
                 0,
                 true,
                 u"--help"},
        ExitCase{{QStringLiteral("--bogus")}, 2, false, u"неизвестный параметр «--bogus»"},
        ExitCase{{QStringLiteral("-x")}, 2, false, u"неизвестный параметр «-x»"},
        // An unknown option is an error even next to --version.
        ExitCase{{QStringLiteral("--version"), QStringLiteral("--bogus")},
                 2,
                 false,
                 u"Использование: cifernok"},
        ExitCase{{QStringLiteral("report.txt")}, 2, false, u"лишний аргумент «report.txt»"}));

// A session manager restarts the program with -session, a user may choose a
// style: the toolkit's own options open the windows as usual.
class ToolkitOptions : public ::testing::TestWithParam<QStringList>
{
};

TEST_P(ToolkitOptions, OpenTheWindows)
{
    EXPECT_FALSE(run(GetParam()).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Options, ToolkitOptions,
    ::testing::Values(QStringList{QStringLiteral("-session"), QStringLiteral("1a2b3c")},
                      QStringList{QStringLiteral("-style=fusion")},
                      QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")},
                      QStringList{QStringLiteral("--reverse")}));
