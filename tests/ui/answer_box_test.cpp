// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/frame/answer_box.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Tests the answer box's limit and cleaning by each way text gets in: typed keys, the clipboard
// and setText(). Every test has a fresh box limited to 13 characters. Enter is watched through its
// signal, since it must leave the text alone.
class AnswerBoxTest : public ::testing::Test
{
protected:
    void paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        box.paste();
    }

    AnswerBox box{13};
};

// The extra key is tried in the middle too: a full box refuses it and does not push the last
// character out.
TEST_F(AnswerBoxTest, AFourteenthTypedCharacterHasNoEffect)
{
    QTest::keyClicks(&box, u"1234567890123"_s);
    ASSERT_EQ(box.text(), u"1234567890123"_s);
    box.setCursorPosition(5);
    QTest::keyClicks(&box, u"9"_s);
    EXPECT_EQ(box.text(), u"1234567890123"_s);
}

// The text and cursor before, what is pasted, and the text after. With "ab" and the cursor at 1,
// 11 of the 13 places are free, so "12345678901" goes in between the letters and the rest is
// dropped.
struct PasteCase
{
    const char16_t* before;
    int cursor;
    const char16_t* pasted;
    const char16_t* after;
};

class AnswerBoxPaste : public AnswerBoxTest, public ::testing::WithParamInterface<PasteCase>
{
};

TEST_P(AnswerBoxPaste, DropsControlCharactersThenCutsToTheLimit)
{
    box.setText(QString::fromUtf16(GetParam().before));
    box.setCursorPosition(GetParam().cursor);
    paste(QString::fromUtf16(GetParam().pasted));
    EXPECT_EQ(box.text(), QString::fromUtf16(GetParam().after));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AnswerBoxPaste,
    ::testing::Values(PasteCase{u"", 0, u"12345678901234567890", u"1234567890123"},
                      PasteCase{u"", 0, u"12,5\r\n", u"12,5"},
                      PasteCase{u"", 0, u"1\t2\n3\u0007 4\u0085", u"123 4"},
                      // thirteen digits after the control characters are gone
                      PasteCase{u"", 0, u"1\n2\n3\n4\n5\n6\n7\n8\n9\n0\n1\n2\n3\n4",
                                u"1234567890123"},
                      PasteCase{u"ab", 1, u"1234567890123", u"a12345678901b"},
                      PasteCase{u"1234567890123", 13, u"4", u"1234567890123"}));

TEST_F(AnswerBoxTest, ProgrammaticTextIsCleanedToo)
{
    box.setText(u"7\r\n8"_s);
    EXPECT_EQ(box.text(), u"78"_s);
}

// Qt has separate key codes for the main Enter key and the keypad's, and both must be reported.
TEST_F(AnswerBoxTest, EnterIsReportedAndNotTyped)
{
    QSignalSpy enters(&box, &AnswerBox::enterPressed);
    QTest::keyClicks(&box, u"5"_s);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Enter);
    EXPECT_EQ(enters.count(), 2);
    EXPECT_EQ(box.text(), u"5"_s);
}

} // namespace
} // namespace cifernok
