// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"
#include "support/case_names.h"

#include <gtest/gtest.h>

using namespace cifernok;

namespace {

// Lets each case list only what a user types after the program's name. The list is taken by value,
// so the prepend below changes this copy and leaves the shared test parameter as it was.
CommandLineRequest request(QStringList arguments)
{
    // The reader gets the list in the shape QCoreApplication::arguments() gives it, program first.
    // Without this line the first real argument would stand in the program's place.
    arguments.prepend(QStringLiteral("/usr/bin/cifernok"));
    // The version is fixed here, and the --version cases expect it back as "cifernok 2.2" with a
    // line break; the two have to change together.
    return readCommandLine(arguments, QStringLiteral("2.2"));
}

// What is printed and the exit status; nothing when the windows open or a
// command runs.
std::optional<CommandLineOutcome> run(QStringList arguments)
{
    // The result needs a name of its own: std::get_if takes the address of the variant, and the
    // pointer it returns is valid only while that variant lives.
    const CommandLineRequest read = request(std::move(arguments));
    // std::get_if gives nullptr when the variant holds another alternative, so the windows and
    // every command fall through to the empty result. The outcome is returned as a copy and
    // outlives the local variant.
    if (const auto* outcome = std::get_if<CommandLineOutcome>(&read))
        return *outcome;
    return std::nullopt;
}

} // namespace

// An empty list here still reaches the reader as one element, the program's path, so this is the
// plain start from a menu or a shell.
TEST(CommandLine, NoArgumentsOpenTheWindows)
{
    EXPECT_TRUE(std::holds_alternative<OpenWindows>(request({})));
}

// One accepted command line and the table file expected from it. The output is a UTF-16 literal,
// so Cyrillic names can be written as they are and turned into a QString in the test.
struct MistakesCase
{
    QStringList arguments;
    const char16_t* output;
};

class MistakesOption : public ::testing::TestWithParam<MistakesCase>
{
};

// Shows that the arguments give a MistakesCommand and that the file name arrives unchanged. Any
// other alternative, a printed refusal included, leaves the pointer null.
TEST_P(MistakesOption, NamesTheTableFile)
{
    const CommandLineRequest read = request(GetParam().arguments);
    const auto* command = std::get_if<MistakesCommand>(&read);
    // ASSERT rather than EXPECT, because it leaves the test at once; going on would read through a
    // null pointer.
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->output, QString::fromUtf16(GetParam().output));
}

// The value may be the next argument or follow an equals sign in the same one. In
// "--mistakes=Ошибки 1.csv" everything after the sign is the name, space included, since the shell
// has already split the words. In the last case "xcb" has to be taken as the value of -platform;
// left over, it would be a stray word and the line would be refused.
INSTANTIATE_TEST_SUITE_P(
    Options, MistakesOption,
    ::testing::Values(
        MistakesCase{{QStringLiteral("--mistakes"), QStringLiteral("out.csv")}, u"out.csv"},
        MistakesCase{{QStringLiteral("--mistakes=Ошибки 1.csv")}, u"Ошибки 1.csv"},
        // A file whose name starts with a dash is still the option's value.
        MistakesCase{{QStringLiteral("--mistakes"), QStringLiteral("-a.csv")}, u"-a.csv"},
        // The toolkit's options beside it are the toolkit's.
        MistakesCase{{QStringLiteral("-platform"), QStringLiteral("xcb"),
                      QStringLiteral("--mistakes"), QStringLiteral("/tmp/x.csv")},
                     u"/tmp/x.csv"}));

// One accepted overview command line with all it should yield. The fields are filled by position,
// so the ones few cases need stand last and have defaults; a new field put in the middle would
// shift the values of the cases below.
struct OverviewCase
{
    const char* name;
    QStringList arguments;
    // Expected in the order typed, repeats included. Empty when the class alone says whom to look
    // at, as in the case "a class alone".
    QStringList folders;
    const char16_t* csv;                // nullptr: the window
    const char16_t* kindsCsv = nullptr; // nullptr: no table of the class's mistakes
    // Both this and the roster compare as optionals: an option left out must give std::nullopt,
    // which is not equal to an empty string.
    std::optional<QString> className = std::nullopt;
    std::optional<QString> roster = std::nullopt;
};

class OverviewOption : public ::testing::TestWithParam<OverviewCase>
{
};

// Compares each part of the OverviewCommand with its case, the absent parts too: a table file that
// nobody asked for fails the test just as a missing one does.
TEST_P(OverviewOption, NamesTheFoldersAndTheTableFile)
{
    const CommandLineRequest read = request(GetParam().arguments);
    const auto* command = std::get_if<OverviewCommand>(&read);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->folders, GetParam().folders);
    // A null pointer in the case means that the option was not given, so the command must hold no
    // value at all, not an empty name.
    if (GetParam().csv) {
        // Has to stop the test when it fails, since reading an empty optional on the next line
        // would be undefined behaviour.
        ASSERT_TRUE(command->csv.has_value());
        EXPECT_EQ(*command->csv, QString::fromUtf16(GetParam().csv));
    } else {
        EXPECT_FALSE(command->csv.has_value());
    }
    // Checked apart from the overview's own table, because each of the two can be asked for
    // without the other.
    if (GetParam().kindsCsv) {
        ASSERT_TRUE(command->kindsCsv.has_value());
        EXPECT_EQ(*command->kindsCsv, QString::fromUtf16(GetParam().kindsCsv));
    } else {
        EXPECT_FALSE(command->kindsCsv.has_value());
    }
    // Comparing two optionals covers both situations at once: they are equal when both are empty
    // or when both hold the same text.
    EXPECT_EQ(command->className, GetParam().className);
    EXPECT_EQ(command->roster, GetParam().roster);
}

// Folders gather over the whole line. In "the option repeated", A follows the first --overview,
// --csv and its file end that run, --overview=B opens another and C continues it, which gives A,
// B, C. The word right after --overview is a folder even with a dash in front, as "-shared" shows,
// while a later "--csv" is read as an option. Nothing is merged or trimmed: the folder A given
// twice stays twice, and the class "5 А" keeps its space. byName supplies the test names, and
// googletest wants these to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(
    Options, OverviewOption,
    ::testing::Values(
        OverviewCase{"one folder",
                     {QStringLiteral("--overview"), QStringLiteral("/srv/класс")},
                     {QStringLiteral("/srv/класс")},
                     nullptr},
        OverviewCase{"with its table",
                     {QStringLiteral("--overview=Класс 3б"), QStringLiteral("--csv"),
                      QStringLiteral("обзор.csv")},
                     {QStringLiteral("Класс 3б")},
                     u"обзор.csv"},
        // In either order, and a folder whose name starts with a dash.
        OverviewCase{"table first",
                     {QStringLiteral("--csv=o.csv"), QStringLiteral("--overview"),
                      QStringLiteral("-shared")},
                     {QStringLiteral("-shared")},
                     u"o.csv"},
        OverviewCase{"beside the toolkit's options",
                     {QStringLiteral("-platform"), QStringLiteral("xcb"),
                      QStringLiteral("--overview"), QStringLiteral("F")},
                     {QStringLiteral("F")},
                     nullptr},
        OverviewCase{
            "several folders after one option",
            {QStringLiteral("--overview"), QStringLiteral("/srv/pc1"), QStringLiteral("/srv/pc2"),
             QStringLiteral("/srv/pc3"), QStringLiteral("--csv"), QStringLiteral("o.csv")},
            {QStringLiteral("/srv/pc1"), QStringLiteral("/srv/pc2"), QStringLiteral("/srv/pc3")},
            u"o.csv"},
        OverviewCase{"the option repeated",
                     {QStringLiteral("--overview"), QStringLiteral("A"), QStringLiteral("--csv"),
                      QStringLiteral("o.csv"), QStringLiteral("--overview=B"), QStringLiteral("C")},
                     {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")},
                     u"o.csv"},
        OverviewCase{"the same folder twice",
                     {QStringLiteral("--overview"), QStringLiteral("A"), QStringLiteral("A")},
                     {QStringLiteral("A"), QStringLiteral("A")},
                     nullptr},
        // The class's mistakes alone, or beside the overview's table.
        OverviewCase{"the class's mistakes alone",
                     {QStringLiteral("--overview"), QStringLiteral("F"),
                      QStringLiteral("--kinds-csv"), QStringLiteral("ошибки.csv")},
                     {QStringLiteral("F")},
                     nullptr,
                     u"ошибки.csv"},
        OverviewCase{"both tables",
                     {QStringLiteral("--kinds-csv=k.csv"), QStringLiteral("--csv"),
                      QStringLiteral("o.csv"), QStringLiteral("--overview=F")},
                     {QStringLiteral("F")},
                     u"o.csv",
                     u"k.csv"},
        // A class's list, and a class of the teacher's alone or with more.
        OverviewCase{"a list",
                     {QStringLiteral("--overview"), QStringLiteral("A"), QStringLiteral("B"),
                      QStringLiteral("--roster"), QStringLiteral("5а.txt")},
                     {QStringLiteral("A"), QStringLiteral("B")},
                     nullptr,
                     nullptr,
                     std::nullopt,
                     QStringLiteral("5а.txt")},
        OverviewCase{"a class alone",
                     {QStringLiteral("--class"), QStringLiteral("5А")},
                     {},
                     nullptr,
                     nullptr,
                     QStringLiteral("5А")},
        OverviewCase{"a class with its tables, more folders and another list",
                     {QStringLiteral("--class=5 А"), QStringLiteral("--csv"),
                      QStringLiteral("o.csv"), QStringLiteral("--overview"), QStringLiteral("C"),
                      QStringLiteral("--kinds-csv"), QStringLiteral("k.csv"),
                      QStringLiteral("--roster=r.txt")},
                     {QStringLiteral("C")},
                     u"o.csv",
                     u"k.csv",
                     QStringLiteral("5 А"),
                     QStringLiteral("r.txt")}),
    cifernok::test::byName);

// Has the same shape as MistakesCase, but a separate type keeps each suite tied to its own
// command.
struct WorksheetCase
{
    QStringList arguments;
    const char16_t* output;
};

class WorksheetOption : public ::testing::TestWithParam<WorksheetCase>
{
};

// Passes only when the variant holds a WorksheetCommand; a file name with the right text under
// another command would not do.
TEST_P(WorksheetOption, NamesThePdfFile)
{
    const CommandLineRequest read = request(GetParam().arguments);
    const auto* command = std::get_if<WorksheetCommand>(&read);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->output, QString::fromUtf16(GetParam().output));
}

// Follows the rules of --mistakes: the name as a separate word or after an equals sign, with
// spaces kept, with a leading dash allowed, and with a toolkit option and its value in front.
INSTANTIATE_TEST_SUITE_P(
    Options, WorksheetOption,
    ::testing::Values(
        WorksheetCase{{QStringLiteral("--worksheet"), QStringLiteral("лист.pdf")}, u"лист.pdf"},
        WorksheetCase{{QStringLiteral("--worksheet=Работа над ошибками.pdf")},
                      u"Работа над ошибками.pdf"},
        WorksheetCase{{QStringLiteral("--worksheet"), QStringLiteral("-w.pdf")}, u"-w.pdf"},
        WorksheetCase{{QStringLiteral("-platform"), QStringLiteral("offscreen"),
                       QStringLiteral("--worksheet"), QStringLiteral("/tmp/w.pdf")},
                      u"/tmp/w.pdf"}));

// One command line that ends the program with printed text. AssignUsage further down uses the same
// type, so a change here touches both suites.
struct ExitCase
{
    QStringList arguments;
    // In the cases of both suites 0 goes with help or the version and 2 with a refused command
    // line.
    int exitCode;
    // Picks the stream that must carry the text. It is true in the cases with exit code 0 and
    // false in those with 2, so a script can read the output without finding error text in it.
    bool onStdout;
    // Matched with contains(), so the rest of the text may change freely. It must not be empty,
    // because every string contains the empty one and the case would then check nothing.
    const char16_t* expected; // a part of what is printed
};

class CommandLineExit : public ::testing::TestWithParam<ExitCase>
{
};

// Covers help, the version and refused lines. The cases also fix which of them wins: an unknown
// option beats --version, so "--version --bogus" ends with 2, while --help and --version beat a
// complete command, so "--mistakes a.csv -h" prints help and ends with 0.
TEST_P(CommandLineExit, PrintsAndEnds)
{
    const ExitCase& c = GetParam();
    const auto outcome = run(c.arguments);
    // An empty result means that the windows would open or a command would run; the lines below
    // need a real outcome to read from.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->exitCode, c.exitCode);
    // These are references into the outcome, not copies, which is fine as the outcome lives to the
    // end of the test.
    const QString& printed = c.onStdout ? outcome->out : outcome->err;
    const QString& silent = c.onStdout ? outcome->err : outcome->out;
    // The whole printed text is added to a failure, since a failed contains() by itself would show
    // only "false".
    EXPECT_TRUE(printed.contains(QString::fromUtf16(c.expected))) << printed.toStdString();
    // The other stream must be empty, so a message sent to both places fails as well.
    EXPECT_TRUE(silent.isEmpty()) << silent.toStdString();
}

// An option that needs a partner is refused without it, also beside another command: "--worksheet
// a.pdf --csv b.csv" is told that --csv goes only with --overview. Two commands together are
// refused in a fixed wording that does not follow the typing order: "--worksheet a.pdf --mistakes
// b.csv" still names --mistakes first. An empty word among the folders counts as a missing folder
// name, not as a stray argument. The case with two line breaks before "Использование" fixes the
// layout of a refusal: the reason, a blank line, then the usage text.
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
        ExitCase{{QStringLiteral("report.txt")}, 2, false, u"лишний аргумент «report.txt»"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--mistakes ФАЙЛ.csv"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"Код выхода"},
        ExitCase{{QStringLiteral("--mistakes")}, 2, false, u"после «--mistakes» нужно имя файла"},
        ExitCase{{QStringLiteral("--mistakes=")}, 2, false, u"после «--mistakes» нужно имя файла"},
        ExitCase{{QStringLiteral("--mistakes"), QStringLiteral("a.csv"), QStringLiteral("b.csv")},
                 2,
                 false,
                 u"лишний аргумент «b.csv»"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--overview ПАПКА [ПАПКА …] --csv ФАЙЛ.csv"},
        ExitCase{{QStringLiteral("--csv"), QStringLiteral("out.csv")},
                 2,
                 false,
                 u"«--csv» задаётся только вместе с «--overview»"},
        ExitCase{{QStringLiteral("--mistakes"), QStringLiteral("a.csv"), QStringLiteral("--csv"),
                  QStringLiteral("b.csv")},
                 2,
                 false,
                 u"«--csv» задаётся только вместе с «--overview»\n\nИспользование"},
        ExitCase{{QStringLiteral("--kinds-csv"), QStringLiteral("k.csv")},
                 2,
                 false,
                 u"«--kinds-csv» задаётся только вместе с «--overview»"},
        ExitCase{{QStringLiteral("--worksheet"), QStringLiteral("a.pdf"),
                  QStringLiteral("--kinds-csv"), QStringLiteral("k.csv")},
                 2,
                 false,
                 u"«--kinds-csv» задаётся только вместе с «--overview»"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--kinds-csv")},
                 2,
                 false,
                 u"после «--kinds-csv» нужно имя файла"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--overview ПАПКА --kinds-csv ФАЙЛ.csv"},
        ExitCase{{QStringLiteral("--overview")}, 2, false, u"после «--overview» нужно имя папки"},
        ExitCase{{QStringLiteral("--overview=")}, 2, false, u"после «--overview» нужно имя папки"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--csv")},
                 2,
                 false,
                 u"после «--csv» нужно имя файла"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--csv=")},
                 2,
                 false,
                 u"после «--csv» нужно имя файла"},
        // A word after the table's file is no folder: only an --overview's
        // folders go on.
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--csv"),
                  QStringLiteral("o.csv"), QStringLiteral("G")},
                 2,
                 false,
                 u"лишний аргумент «G»"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("")},
                 2,
                 false,
                 u"после «--overview» нужно имя папки"},
        ExitCase{{QStringLiteral("--mistakes"), QStringLiteral("a.csv"),
                  QStringLiteral("--overview"), QStringLiteral("F")},
                 2,
                 false,
                 u"«--mistakes» и «--overview» вместе не задаются"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--worksheet ФАЙЛ.pdf"},
        ExitCase{{QStringLiteral("--worksheet")}, 2, false, u"после «--worksheet» нужно имя файла"},
        ExitCase{
            {QStringLiteral("--worksheet=")}, 2, false, u"после «--worksheet» нужно имя файла"},
        ExitCase{{QStringLiteral("--worksheet"), QStringLiteral("a.pdf"), QStringLiteral("b.pdf")},
                 2,
                 false,
                 u"лишний аргумент «b.pdf»"},
        ExitCase{{QStringLiteral("--worksheet"), QStringLiteral("a.pdf"),
                  QStringLiteral("--mistakes"), QStringLiteral("b.csv")},
                 2,
                 false,
                 u"«--mistakes» и «--worksheet» вместе не задаются"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--worksheet"),
                  QStringLiteral("a.pdf")},
                 2,
                 false,
                 u"«--overview» и «--worksheet» вместе не задаются"},
        ExitCase{{QStringLiteral("--worksheet"), QStringLiteral("a.pdf"), QStringLiteral("--csv"),
                  QStringLiteral("b.csv")},
                 2,
                 false,
                 u"«--csv» задаётся только вместе с «--overview»"},
        // Help and the version come before a command.
        ExitCase{{QStringLiteral("--mistakes"), QStringLiteral("a.csv"), QStringLiteral("-h")},
                 0,
                 true,
                 u"Использование"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--csv"),
                  QStringLiteral("o.csv"), QStringLiteral("--version")},
                 0,
                 true,
                 u"cifernok 2.2\n"},
        ExitCase{{QStringLiteral("--worksheet"), QStringLiteral("a.pdf"), QStringLiteral("--help")},
                 0,
                 true,
                 u"Использование"}));

// One accepted --assign line. Here the expected result is a whole command, not single fields, as
// an assignment has many parts that belong together.
struct AssignCase
{
    const char* name;
    QStringList arguments;
    // Filled by position in the order folder, children, kinds, count, overview folders, class,
    // roster. Trailing parts may be left out, but std::nullopt must hold the place of the class
    // when only a roster follows.
    AssignCommand expected;
};

using cifernok::test::PrintTo;

class AssignOption : public ::testing::TestWithParam<AssignCase>
{
};

// Compares the command part by part, so a failure names the part that differs. A field added to
// AssignCommand is not covered until it gets a line here.
TEST_P(AssignOption, NamesTheFolderTheChildrenAndWhatToPractise)
{
    const CommandLineRequest read = request(GetParam().arguments);
    const auto* command = std::get_if<AssignCommand>(&read);
    ASSERT_NE(command, nullptr);
    const AssignCommand& expected = GetParam().expected;
    EXPECT_EQ(command->folder, expected.folder);
    // Order matters in this comparison: the children are expected in the order of their first
    // mention. The list is empty when a class is named without --to.
    EXPECT_EQ(command->children, expected.children);
    // The kinds remain one optional string at this stage. "ошибка при переносе;перепутано
    // действие" comes through with its semicolon, neither split nor matched against known kinds in
    // the cases here.
    EXPECT_EQ(command->kinds, expected.kinds);
    // Without --count the cases expect 10, the smaller of the two sizes allowed; the first case
    // asks for 20 and gets it.
    EXPECT_EQ(command->count, expected.count);
    // Beside --assign the --overview option gives folders to the assignment and makes no
    // OverviewCommand of its own.
    EXPECT_EQ(command->overviewFolders, expected.overviewFolders);
    EXPECT_EQ(command->className, expected.className);
    EXPECT_EQ(command->roster, expected.roster);
}

// The value " Маша , Петя,,Маша" shows how names are read: cut at the commas it gives " Маша ", "
// Петя", an empty piece and "Маша"; the spaces around the names go, the empty piece is dropped and
// the second Маша is not repeated, which leaves Маша and Петя. Folders are gathered as for an
// overview, from several words after one --overview or from several --overview options. The
// options may come in any order: in the last case --roster stands before --assign.
INSTANTIATE_TEST_SUITE_P(
    Options, AssignOption,
    ::testing::Values(
        AssignCase{"kinds and count",
                   {QStringLiteral("--assign"), QStringLiteral("/srv/задания"),
                    QStringLiteral("--to"), QStringLiteral("Маша"), QStringLiteral("--kinds"),
                    QStringLiteral("ошибка при переносе;перепутано действие"),
                    QStringLiteral("--count"), QStringLiteral("20")},
                   {QStringLiteral("/srv/задания"),
                    {QStringLiteral("Маша")},
                    QStringLiteral("ошибка при переносе;перепутано действие"),
                    20,
                    {}}},
        AssignCase{"several folders after one --overview",
                   {QStringLiteral("--assign"), QStringLiteral("З"), QStringLiteral("--overview"),
                    QStringLiteral("/srv/pc1"), QStringLiteral("/srv/pc2"), QStringLiteral("--to"),
                    QStringLiteral("Маша")},
                   {QStringLiteral("З"),
                    {QStringLiteral("Маша")},
                    std::nullopt,
                    10,
                    {QStringLiteral("/srv/pc1"), QStringLiteral("/srv/pc2")}}},
        AssignCase{"a class from its copies",
                   {QStringLiteral("--assign=З"), QStringLiteral("--to= Маша , Петя,,Маша"),
                    QStringLiteral("--overview"), QStringLiteral("/srv/3а"),
                    QStringLiteral("--overview"), QStringLiteral("/srv/3б")},
                   {QStringLiteral("З"),
                    {QStringLiteral("Маша"), QStringLiteral("Петя")},
                    std::nullopt,
                    10,
                    {QStringLiteral("/srv/3а"), QStringLiteral("/srv/3б")}}},
        // Without --to, every child of the list.
        AssignCase{"a class of the teacher's",
                   {QStringLiteral("--assign"), QStringLiteral("З"), QStringLiteral("--class"),
                    QStringLiteral("5А")},
                   {QStringLiteral("З"), {}, std::nullopt, 10, {}, QStringLiteral("5А")}},
        AssignCase{"a list and more folders",
                   {QStringLiteral("--roster"), QStringLiteral("r.txt"), QStringLiteral("--assign"),
                    QStringLiteral("З"), QStringLiteral("--overview"), QStringLiteral("/srv/pc1"),
                    QStringLiteral("--to"), QStringLiteral("Маша")},
                   {QStringLiteral("З"),
                    {QStringLiteral("Маша")},
                    std::nullopt,
                    10,
                    {QStringLiteral("/srv/pc1")},
                    std::nullopt,
                    QStringLiteral("r.txt")}}),
    cifernok::test::byName);

// Kept apart from CommandLineExit so that the rules of --assign, --class and --roster stand
// together, though the cases have the same type.
class AssignUsage : public ::testing::TestWithParam<ExitCase>
{
};

// Takes the exit code and the stream from the case, so the help lines with code 0 can stand among
// the refusals.
TEST_P(AssignUsage, IsRefusedWithTheReason)
{
    const auto outcome = run(GetParam().arguments);
    // Fails when the reader accepts a line that it should refuse, because a command or the windows
    // give an empty result here.
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->exitCode, GetParam().exitCode);
    const QString& printed = GetParam().onStdout ? outcome->out : outcome->err;
    EXPECT_TRUE(printed.contains(QString::fromUtf16(GetParam().expected))) << printed.toStdString();
}

// Two mistakes with --to have different answers. With no word after it, the reader asks for a
// pupil's name; with " , " there is a word, but no name is left after cutting and trimming, so the
// answer is the same as for no --to at all. A count other than 10 or 20 is quoted back as typed,
// be it "15" or "десять". --csv and --kinds-csv are refused beside --assign even when --overview
// or --class is there too, as an assignment writes no overview table. --roster alone is refused,
// since it needs an overview, a class or an assignment to serve.
INSTANTIATE_TEST_SUITE_P(
    Options, AssignUsage,
    ::testing::Values(
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--assign ПАПКА --to ИМЯ[,ИМЯ…]"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F")}, 2, false, u"нужно «--to"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F"), QStringLiteral("--to"),
                  QStringLiteral(" , ")},
                 2,
                 false,
                 u"нужно «--to"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F"), QStringLiteral("--to")},
                 2,
                 false,
                 u"после «--to» нужно имя ученика"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F"), QStringLiteral("--to"),
                  QStringLiteral("Маша"), QStringLiteral("--count"), QStringLiteral("15")},
                 2,
                 false,
                 u"в задании может быть 10 или 20 примеров, а не «15»"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F"), QStringLiteral("--to"),
                  QStringLiteral("Маша"), QStringLiteral("--count"), QStringLiteral("десять")},
                 2,
                 false,
                 u"а не «десять»"},
        ExitCase{{QStringLiteral("--to"), QStringLiteral("Маша")},
                 2,
                 false,
                 u"«--to» задаётся только вместе с «--assign»"},
        ExitCase{{QStringLiteral("--overview"), QStringLiteral("F"), QStringLiteral("--kinds"),
                  QStringLiteral("перепутано действие")},
                 2,
                 false,
                 u"«--kinds» задаётся только вместе с «--assign»"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F"), QStringLiteral("--to"),
                  QStringLiteral("Маша"), QStringLiteral("--mistakes"), QStringLiteral("a.csv")},
                 2,
                 false,
                 u"«--mistakes» и «--assign» вместе не задаются"},
        ExitCase{{QStringLiteral("--assign"), QStringLiteral("F"), QStringLiteral("--to"),
                  QStringLiteral("Маша"), QStringLiteral("--overview"), QStringLiteral("G"),
                  QStringLiteral("--csv"), QStringLiteral("o.csv")},
                 2,
                 false,
                 u"«--assign» и «--csv» вместе не задаются"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--class КЛАСС"},
        ExitCase{{QStringLiteral("--help")}, 0, true, u"--roster ФАЙЛ.txt"},
        ExitCase{{QStringLiteral("--roster"), QStringLiteral("r.txt")},
                 2,
                 false,
                 u"«--roster» задаётся только вместе с «--overview», «--class» или «--assign»"},
        ExitCase{{QStringLiteral("--mistakes"), QStringLiteral("a.csv"), QStringLiteral("--roster"),
                  QStringLiteral("r.txt")},
                 2,
                 false,
                 u"«--roster» задаётся только вместе с"},
        ExitCase{{QStringLiteral("--roster")}, 2, false, u"после «--roster» нужно имя файла"},
        ExitCase{{QStringLiteral("--class=")}, 2, false, u"после «--class» нужно имя класса"},
        ExitCase{{QStringLiteral("--class"), QStringLiteral("5А"), QStringLiteral("--worksheet"),
                  QStringLiteral("a.pdf")},
                 2,
                 false,
                 u"«--worksheet» и «--class» вместе не задаются"},
        ExitCase{{QStringLiteral("--class"), QStringLiteral("5А"), QStringLiteral("--to"),
                  QStringLiteral("Маша")},
                 2,
                 false,
                 u"«--to» задаётся только вместе с «--assign»"},
        ExitCase{{QStringLiteral("--class"), QStringLiteral("5А"), QStringLiteral("--assign"),
                  QStringLiteral("F"), QStringLiteral("--kinds-csv"), QStringLiteral("k.csv")},
                 2,
                 false,
                 u"«--assign» и «--kinds-csv» вместе не задаются"}));

// A session manager restarts the program with -session, a user may choose a
// style: the toolkit's own options open the windows as usual.
class ToolkitOptions : public ::testing::TestWithParam<QStringList>
{
};

// The reader has to let these options pass without calling them unknown, or a desktop session
// could not restore the program.
TEST_P(ToolkitOptions, OpenTheWindows)
{
    // An empty optional says that no text was printed and no exit code chosen, so the start goes
    // on.
    EXPECT_FALSE(run(GetParam()).has_value());
}

// "-session 1a2b3c" and "-platform offscreen" show that the word after such an option is skipped
// with it; taken alone it would be refused as a stray argument, like "report.txt" above.
// "-style=fusion" carries its value in the same word, and "--reverse" has none and is written with
// two dashes.
INSTANTIATE_TEST_SUITE_P(
    Options, ToolkitOptions,
    ::testing::Values(QStringList{QStringLiteral("-session"), QStringLiteral("1a2b3c")},
                      QStringList{QStringLiteral("-style=fusion")},
                      QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")},
                      QStringList{QStringLiteral("--reverse")}));
