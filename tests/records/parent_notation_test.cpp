// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/parent_notation.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Checks how the plain text of a report becomes what a parent reads. Single numbers go through
// parentNumber, a whole row through parentExample, and the child's own input through parentAnswer,
// which changes less than the other two.
TEST(ParentNotation, NumbersGetTheirCommaAndLeadingZero)
{
    const struct
    {
        // A hyphen in front becomes a true minus sign before the missing zero is added: -.5 gives
        // −0,5.
        QStringView file;
        QString parent;
    } cases[] = {
        {u" .25", u"0,25"_s},
        {u" 123.456", u"123,456"_s},
        {u" 78", u"78"_s},
        {u"-1.5", u"−1,5"_s},
        {u"-.5", u"−0,5"_s},
        {u" 0.3 ", u"0,3"_s},
        {u"159999.200001", u"159999,200001"_s},
        {u"", u""_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parentNumber(c.file), c.parent) << c.file.toString().toStdString();
}

TEST(ParentNotation, AnExampleShowsTheDrillsSigns)
{
    const struct
    {
        Operation operation;
        QString shown;
    } cases[] = {
        {Operation::Addition, u"0,4 + 0,3"_s},
        {Operation::Subtraction, u"0,4 − 0,3"_s},
        {Operation::Multiplication, u"0,4 × 0,3"_s},
        {Operation::Division, u"0,4 : 0,3"_s},
    };
    for (const auto& c : cases) {
        // Neither answer, .1 or .7, may show in the example; only the sign differs between cases.
        const WrongAnswerTexts row{u" .4", c.operation, u" .3", u".1", u" .7"};
        EXPECT_EQ(parentExample(row), c.shown);
    }
}

TEST(ParentNotation, TheAnswerIsWhatTheChildTyped)
{
    EXPECT_EQ(parentAnswer(u"200.356"), u"200,356"_s);
    EXPECT_EQ(parentAnswer(u".3"), u",3"_s) << "as typed, with no zero put in front";
    // Each point is swapped, even where the text is no number.
    EXPECT_EQ(parentAnswer(u"1.2.3"), u"1,2,3"_s);
    EXPECT_EQ(parentAnswer(u"ответ не дан"), u"ответ не дан"_s);
}

} // namespace
} // namespace cifernok
