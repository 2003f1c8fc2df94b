// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/practice_sheet.h"

#include "engine/number_text.h"
#include "platform/random_generator.h"
#include "platform/simulated_time.h"

#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// The rows as the end of a solved sheet leaves them: emptied and hidden, the
// typed answers still in the boxes.
ExerciseSheet emptiedSheet()
{
    ExerciseSheet sheet;
    for (SheetRow& row : sheet.rows) {
        // The first four texts are emptied, then come the old answer and its visibility.
        row = {QString(), QString(), QString(), QString(), u"12.5"_s, false};
    }
    return sheet;
}

TEST(PracticeSheet, EachRowShowsItsOwnExampleAndSign)
{
    // Ten examples fill the ten rows once. Their operations follow in a fixed round of four, which
    // lets the loop below take the expected sign from i % 4.
    const std::vector<AimedExample> examples{
        {Operation::Addition, {12.5, 3.125}},     {Operation::Subtraction, {9.6, 2.48}},
        {Operation::Multiplication, {1.5, 0.25}}, {Operation::Division, {7.5, 2.5}},
        {Operation::Addition, {0.75, 0.5}},       {Operation::Subtraction, {10, 0.001}},
        {Operation::Multiplication, {2.05, 3}},   {Operation::Division, {0.5, 4}},
        {Operation::Addition, {399.999, 0.001}},  {Operation::Subtraction, {1, 0.5}},
    };
    ExerciseSheet sheet;
    // Old text is put into every answer first, as the check for empty answers would otherwise pass
    // on a new sheet without any clearing.
    for (SheetRow& row : sheet.rows)
        row.answer = u"набрано раньше"_s;
    const RowOperations operations = layOutPracticeSheet(examples, sheet);
    const QString signs[] = {u"+"_s, u"-"_s, u"*"_s, u":"_s};
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const SheetRow& row = sheet.rows[i];
        EXPECT_EQ(operations[i], examples[i].operation) << i;
        EXPECT_EQ(row.first, displayForm(examples[i].operands.first)) << i;
        EXPECT_EQ(row.second, displayForm(examples[i].operands.second)) << i;
        EXPECT_EQ(row.sign, signs[i % 4]) << i;
        EXPECT_EQ(row.equals, u"="_s);
        EXPECT_TRUE(row.answer.isEmpty());
        EXPECT_TRUE(row.answerVisible);
    }
    // Two operands are also compared with literal texts, so the test does not rest on displayForm
    // alone.
    EXPECT_EQ(sheet.rows[1].first, u"9,6"_s);
    EXPECT_EQ(sheet.rows[1].second, u"2,48"_s);
    EXPECT_FALSE(sheet.focusFirstAnswer) << "the window's first showing takes the focus";
}

TEST(PracticeSheet, FewerExamplesAreRepeatedFromTheFirst)
{
    // With three examples, row i takes example i % 3: row 9 gets the first, 7.5 : 2.5, and row 5
    // the third, a subtraction.
    const std::vector<AimedExample> examples{{Operation::Division, {7.5, 2.5}},
                                             {Operation::Multiplication, {1.5, 0.25}},
                                             {Operation::Subtraction, {9.6, 2.48}}};
    ExerciseSheet sheet = emptiedSheet();
    const RowOperations operations = layOutPracticeSheet(examples, sheet);
    EXPECT_EQ(operations[9], Operation::Division);
    EXPECT_EQ(sheet.rows[9].first, u"7,5"_s);
    EXPECT_EQ(sheet.rows[5].sign, u"-"_s);
    // The sheet began with hidden answers, so the layout must have shown them again.
    EXPECT_TRUE(sheet.rows[9].answerVisible);
}

TEST(PracticeSheet, TheAdditionAfterItIsLaidOutAsALaterSheet)
{
    SimulatedTime time;
    RandomGenerator random(1205);
    ExerciseSheet sheet = emptiedSheet();
    // An addition laid out by layOutSheet writes only the operands and would leave this emptied
    // sheet without signs and with its answers hidden. After practice the whole row has to be
    // restored, as for the later stages.
    EXPECT_EQ(layOutAdditionAfterPractice(sheet, time, random), Operation::Addition);
    for (const SheetRow& row : sheet.rows) {
        EXPECT_TRUE(readDisplayForm(row.first).has_value()) << row.first.toStdString();
        EXPECT_TRUE(readDisplayForm(row.second).has_value()) << row.second.toStdString();
        EXPECT_EQ(row.sign, u"+"_s);
        EXPECT_EQ(row.equals, u"="_s);
        EXPECT_TRUE(row.answer.isEmpty());
        EXPECT_TRUE(row.answerVisible);
    }
    // The focus is asked for here, whereas layOutPracticeSheet leaves the flag unset on a new
    // sheet.
    EXPECT_TRUE(sheet.focusFirstAnswer);
}

} // namespace
} // namespace cifernok
