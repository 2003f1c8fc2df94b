// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine/stage.h"

#include <gtest/gtest.h>

namespace cifernok {
namespace {

constexpr Operation kOperations[] = {Operation::Addition, Operation::Subtraction,
                                     Operation::Multiplication, Operation::Division};

TEST(Operations, SignTextReadsBackAsItsOperation)
{
    for (const Operation operation : kOperations) {
        EXPECT_EQ(operationOfSign(signText(operation)), operation)
            << signText(operation).toStdString();
        EXPECT_EQ(operationOf(stageOf(operation)), operation);
    }
    EXPECT_EQ(operationOfSign(u":"), Operation::Division);
}

TEST(Operations, AnyOtherTextIsNoSign)
{
    // Near misses a hand-edited report may hold: the typographic minus, the
    // division sign, a blank beside the sign, two signs.
    for (const char16_t* text :
         {u"", u" ", u"/", u"x", u"\u2212", u"\u00f7", u" +", u"+ ", u"++", u"=", u"."}) {
        EXPECT_EQ(operationOfSign(text), std::nullopt) << QString::fromUtf16(text).toStdString();
    }
}

} // namespace
} // namespace cifernok
