// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/class_mistakes.h"

#include "support/case_names.h"

#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;
using enum ErrorKind;

// Checks how the children's rows become a table of error kinds, and how that table is put into
// words. The rows are built in memory by childRow() from lists of KindTimes, a kind with its count
// for the month. The policy cases give them to classMistakes() and compare the kinds, the totals,
// the children named and the assignments done. The table tests pass its result on to
// classMistakesRows(), and check the wording for one child through classKindChildText() with
// values written by hand.
struct KindTimes
{
    ErrorKind kind;
    qsizetype times;
};

// A child's row with the month's counts given; done: the kinds of the
// newest assignment, done, when there is one.
ChildRow childRow(const QString& name, std::initializer_list<KindTimes> kinds,
                  std::optional<std::vector<ErrorKind>> done = std::nullopt)
{
    ChildRow row;
    row.name = name;
    row.folder = name;
    // The kind's number is the index into the row's counts. Kinds not listed keep the count of a
    // new row, and a kind listed twice would keep its last count, not the sum.
    for (const KindTimes& k : kinds)
        row.kindsLastMonth[std::size_t(k.kind)] = k.times;
    // Without a value the row has no assignment at all; an empty list would still give a done one,
    // only without kinds.
    if (done) {
        AssignmentShown shown;
        // Every assignment made here is done; a case that needs an unfinished one clears the flag
        // afterwards.
        shown.done = true;
        shown.kinds = *done;
        row.assignment = shown;
    }
    return row;
}

// What a case expects of one kind of the table, in its order.
struct ExpectedKind
{
    ErrorKind kind;
    // The total over all children, with those too few times to be named: 2, 1 and 2 slips give 5
    // although only one child is listed.
    qsizetype wrongAnswers;
    // Children with equal times go by name whatever the case of its letters: «аня», «Борис»,
    // «Вера».
    std::vector<QString> names; // most times first
    // Counts only children named for this kind whose done assignment includes it.
    qsizetype assignmentsDone;
};

struct ClassCase
{
    const char* name;
    std::vector<ChildRow> rows;
    // Holds only kinds with at least one wrong answer; rows without mistakes give an empty list.
    std::vector<ExpectedKind> kinds;
};

class ClassMistakesPolicy : public ::testing::TestWithParam<ClassCase>
{
};

TEST_P(ClassMistakesPolicy, ListsEachKindWithTheChildrenWhoKeepMakingIt)
{
    const ClassCase& c = GetParam();
    const std::vector<ClassKind> kinds = classMistakes(c.rows);
    // Stops the test on different sizes, as the loop uses one index for both lists.
    ASSERT_EQ(kinds.size(), c.kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // Adds the index of the kind to the message of any failure below.
        SCOPED_TRACE(i);
        EXPECT_EQ(kinds[i].kind, c.kinds[i].kind);
        EXPECT_EQ(kinds[i].wrongAnswers, c.kinds[i].wrongAnswers);
        // Only the names and their order are compared here, not each child's number of times.
        std::vector<QString> names;
        for (const ClassKindChild& child : kinds[i].children)
            names.push_back(child.name);
        EXPECT_EQ(names, c.kinds[i].names);
        EXPECT_EQ(kinds[i].assignmentsDone, c.kinds[i].assignmentsDone);
    }
}

// The kind with more named children comes first: Slip with two children and 7 wrong answers stands
// before MisplacedPoint with one child and 40. Between equal numbers of children the order of the
// rules decides, so NoAnswer with 3 precedes Other with 5. Rows of one child are added before the
// bound is applied: «Аня» with 2 and « аня » with 1 make 3, enough to be named, while «Борис» with
// 2 is not.
INSTANTIATE_TEST_SUITE_P(Cases, ClassMistakesPolicy,
                         ::testing::Values(ClassCase{"no_rows", {}, {}},
                                           ClassCase{"no_mistakes", {childRow(u"Аня"_s, {})}, {}},
                                           ClassCase{"twice_is_shown_but_names_nobody",
                                                     {childRow(u"Аня"_s, {{CarryError,
                                                                           kClassKindTimes - 1}})},
                                                     {{CarryError, kClassKindTimes - 1, {}, 0}}},
                                           ClassCase{
                                               "three_times_names_the_child",
                                               {childRow(u"Аня"_s,
                                                         {{CarryError, kClassKindTimes}})},
                                               {{CarryError, kClassKindTimes, {u"Аня"_s}, 0}}},
                                           ClassCase{
                                               "most_children_first_whatever_the_wrong_answers",
                                               {childRow(u"Аня"_s,
                                                         {{Slip, 3}, {MisplacedPoint, 40}}),
                                                childRow(u"Борис"_s, {{Slip, 4}})},
                                               {{Slip, 7, {u"Борис"_s, u"Аня"_s}, 0},
                                                {MisplacedPoint, 40, {u"Аня"_s}, 0}}},
                                           ClassCase{"as_many_children_in_the_order_of_the_rules",
                                                     {childRow(u"Аня"_s, {{Other, 5},
                                                                          {NoAnswer, 3},
                                                                          {CarryError, 1}})},
                                                     {{NoAnswer, 3, {u"Аня"_s}, 0},
                                                      {Other, 5, {u"Аня"_s}, 0},
                                                      {CarryError, 1, {}, 0}}},
                                           ClassCase{
                                               "children_of_as_many_times_by_name",
                                               {childRow(u"Вера"_s, {{Slip, 3}}),
                                                childRow(u"аня"_s, {{Slip, 3}}),
                                                childRow(u"Борис"_s, {{Slip, 3}})},
                                               {{Slip, 9, {u"аня"_s, u"Борис"_s, u"Вера"_s}, 0}}},
                                           ClassCase{"one_childs_rows_are_added_up",
                                                     {childRow(u"Аня"_s, {{Slip, 2}}),
                                                      childRow(u" аня "_s, {{Slip, 1}}),
                                                      childRow(u"Борис"_s, {{Slip, 2}})},
                                                     {{Slip, 5, {u"Аня"_s}, 0}}},
                                           ClassCase{
                                               "a_done_assignment_counts_for_its_kinds_only",
                                               {childRow(u"Аня"_s, {{Slip, 3}, {CarryError, 3}},
                                                         {{Slip, OneDigit}}),
                                                childRow(u"Борис"_s, {{Slip, 4}})},
                                               {{Slip, 7, {u"Борис"_s, u"Аня"_s}, 1},
                                                {CarryError, 3, {u"Аня"_s}, 0}}},
                                           ClassCase{"an_assignment_begun_but_not_done_counts_not",
                                                     [] {
                                                         // Built in a lambda called on the spot, because
                                                         // childRow() alone cannot make an assignment that is
                                                         // not done.
                                                         ChildRow row = childRow(
                                                             u"Аня"_s, {{Slip, 3}}, {{Slip}});
                                                         // The row must have been given kinds for its
                                                         // assignment, or there would be nothing to point to.
                                                         // The child is still named for her 3 slips; only the
                                                         // count of assignments falls to 0.
                                                         row.assignment->done = false;
                                                         return std::vector{row};
                                                     }(),
                                                     {{Slip, 3, {u"Аня"_s}, 0}}},
                                           ClassCase{"an_assignment_done_by_a_child_below_the_"
                                                     "bound_counts_not",
                                                     {childRow(u"Аня"_s, {{Slip, 2}}, {{Slip}})},
                                                     {{Slip, 2, {}, 0}}},
                                           ClassCase{
                                               "one_childs_assignment_done_on_another_computer",
                                               {childRow(u"Аня"_s, {{Slip, 3}}),
                                                childRow(u"Аня"_s, {}, {{Slip}})},
                                               {{Slip, 3, {u"Аня"_s}, 1}}}),
                         test::byName);

TEST(ClassMistakesTable, TellsTheKindsChildrenAndAssignmentsInWords)
{
    // Slip gets 3 + 5 = 8 wrong answers from two children, one of whom did the assignment;
    // NoAnswer gets one, below the bound.
    const std::vector<ChildRow> rows{childRow(u"Аня"_s, {{Slip, 3}}, {{Slip}}),
                                     childRow(u"Борис"_s, {{Slip, 5}, {NoAnswer, 1}})};
    const std::vector<QStringList> table = classMistakesRows(classMistakes(rows));
    // The headings and one row for each of the two kinds. The size is asserted first because the
    // rows are then read by index.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], (QStringList{u"Вид ошибки"_s, u"Учеников (3 раза и больше)"_s, u"Ученики"_s,
                                     u"Выполнили задание"_s, u"Ошибок за 30 дней"_s}));
    // The kind's name is taken from errorKindInfo(), so a change of its wording there does not
    // break this test. «Борис» with 5 stands before «Аня» with 3.
    EXPECT_EQ(table[1], (QStringList{QString::fromUtf16(errorKindInfo(Slip).name), u"2"_s,
                                     u"Борис, Аня"_s, u"1"_s, u"8"_s}));
    // A kind that names nobody keeps its row: no children, an empty cell for the names, and the
    // wrong answer still counted.
    EXPECT_EQ(table[2], (QStringList{QString::fromUtf16(errorKindInfo(NoAnswer).name), u"0"_s,
                                     QString(), u"0"_s, u"1"_s}));
}

TEST(ClassMistakesTable, SaysEachChildsTimes)
{
    // The word after the number follows Russian grammar: 3 takes «раза», while 5 and 21 take
    // «раз». The last value adds the words about the assignment.
    EXPECT_EQ(classKindChildText({u"Аня"_s, 3, false}), u"Аня — 3 раза"_s);
    EXPECT_EQ(classKindChildText({u"Борис"_s, 5, true}), u"Борис — 5 раз, задание выполнено"_s);
    EXPECT_EQ(classKindChildText({u"Вера"_s, 21, false}), u"Вера — 21 раз"_s);
}

} // namespace
} // namespace cifernok
