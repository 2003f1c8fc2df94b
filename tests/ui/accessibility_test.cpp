// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_fixture.h"
#include "platform/text_file.h"
#include "ui/desktop/accessibility.h"
#include "ui/windows/form3.h"

#include "support/case_names.h"
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;

// Tests what a screen reader is told about the program. The wording of an example is checked on
// its own with literal texts; names, descriptions and label relations are then read from the live
// windows through Qt's accessibility interfaces, as a reader would get them. The main window tests
// lead the sheet through its four operations by feeding the fixture's random numbers and advancing
// its simulated time. The last fixture stores a password first, so that the password boxes and
// their reveal toggles can be examined.
SheetRow row(const QString& first, const QString& sign, const QString& second)
{
    SheetRow texts;
    texts.first = first;
    texts.sign = sign;
    texts.second = second;
    return texts;
}

// One wording case. The row counts from 0 while the spoken number counts from 1, so row 9 is heard
// as example 10.
struct Spoken
{
    const char* name;
    int row;
    SheetRow texts;
    const char16_t* expected;
};

class SpokenExamples : public ::testing::TestWithParam<Spoken>
{
};

TEST_P(SpokenExamples, SayTheExampleInWords)
{
    EXPECT_EQ(spokenExample(GetParam().row, GetParam().texts),
              QString::fromUtf16(GetParam().expected));
}

// Covers the four signs and the empty row. With no texts in the row only its number is spoken,
// with no colon or sign word after it.
INSTANTIATE_TEST_SUITE_P(
    Signs, SpokenExamples,
    ::testing::Values(
        Spoken{"Plus", 2, row(u"87,404"_s, u"+"_s, u"337,711"_s), u"Пример 3: 87,404 плюс 337,711"},
        Spoken{"Minus", 0, row(u"5"_s, u"-"_s, u"0,25"_s), u"Пример 1: 5 минус 0,25"},
        Spoken{"Times", 9, row(u"1,5"_s, u"*"_s, u"2"_s), u"Пример 10: 1,5 умножить на 2"},
        Spoken{"Divided", 4, row(u"123456,7891"_s, u":"_s, u"3"_s),
               u"Пример 5: 123456,7891 разделить на 3"},
        Spoken{"BetweenSheets", 3, row(QString(), QString(), QString()), u"Пример 4"}),
    test::byName);

// An object the accessibility layer does not know yields a marker text, so the failure message
// shows that instead of a crash on null.
QString nameOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : u"(no interface)"_s;
}

QString descriptionOf(QObject* object)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Description) : u"(no interface)"_s;
}

// Builds the object name of a control in an array: "Text1" and 3 give "Text1_3".
QString indexed(const char16_t* control, int index)
{
    return QString::fromUtf16(control) + u'_' + QString::number(index);
}

// Compares what the layer reports for the answer boxes with what the labels show, so stale names
// are noticed after the sheet changes.
class ScreenReader : public MainWindowTest
{
protected:
    // The name each answer box has, as the accessibility layer gives it.
    QStringList answerNames() const
    {
        QStringList names;
        for (int r = 0; r < kSheetRows; ++r)
            names << nameOf(find(indexed(u"Text1", r)));
        return names;
    }
    // The same from the labels on the screen.
    QStringList examplesShown(const QString& sign) const
    {
        QStringList names;
        // The first arg() fills in the row number, and the second puts its three strings into the
        // places left in one pass. The sign comes in as a word, because the label on the screen
        // holds only the symbol.
        for (int r = 0; r < kSheetRows; ++r)
            names << u"Пример %1: %2 %3 %4"_s.arg(r + 1).arg(
                find<QLabel>(indexed(u"Label1", r))->text(), sign,
                find<QLabel>(indexed(u"Label2", r))->text());
        return names;
    }
    // Gets the present sheet accepted and leaves the next one on the screen. The sign is read
    // before the clicks, since it decides which numbers the coming sheet needs: after "*" comes
    // division.
    void solveTheSheet()
    {
        // The next sheet: 200 and 100 in every row, 100000 and 100 for division.
        const float first = find<QLabel>(u"Label3_0"_s)->text() == u"*" ? 0.0625f : 0.5f;
        // One pair for each row, queued before the clicks so that the numbers are there when the
        // new sheet draws its operands.
        for (int r = 0; r < kSheetRows; ++r)
            random.push({first, 0.25f});
        QTest::mouseClick(find(u"Label11"_s), Qt::LeftButton);
        QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
        // Simulated time, so nothing really waits; on return the new sheet is in place and its
        // names can be read.
        time.advance(6000);
    }
};

TEST_F(ScreenReader, HearsEachAnswerBoxAsItsExample)
{
    // A literal for the first box, so the test does not rest only on two computed lists agreeing.
    EXPECT_EQ(nameOf(find(u"Text1_0"_s)), u"Пример 1: 12,5 плюс 100"_s);
    EXPECT_EQ(answerNames(), examplesShown(u"плюс"_s));
}

TEST_F(ScreenReader, HearsTheNewExamplesOfEverySheet)
{
    solveTheSheet();
    // Makes sure the sheet really changed. Without it, names and labels that both stayed on the
    // old sheet would fail with a less telling message.
    ASSERT_EQ(find<QLabel>(u"Label3_0"_s)->text(), u"-"_s);
    EXPECT_EQ(answerNames(), examplesShown(u"минус"_s));
    solveTheSheet();
    EXPECT_EQ(answerNames(), examplesShown(u"умножить на"_s));
    solveTheSheet();
    EXPECT_EQ(answerNames(), examplesShown(u"разделить на"_s));
}

TEST_F(ScreenReader, FindsTheRowsLabelsAsTheAnswerBoxsLabels)
{
    // Row 1's sign and equals labels are numbered from the bottom.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(find(u"Text1_1"_s));
    ASSERT_NE(box, nullptr);
    QStringList labels;
    for (const auto& [label, relation] : box->relations(QAccessible::Label))
        labels << label->object()->objectName();
    // The order of relations is not part of what is tested, so the names are sorted before
    // comparing.
    labels.sort();
    EXPECT_EQ(labels, QStringList({u"Label1_1"_s, u"Label2_1"_s, u"Label3_9"_s, u"Label4_9"_s}));
}

// No answer was entered, so all ten rows count as mistakes. The verdict goes into the description
// of the focused button and leaves its name alone.
TEST_F(ScreenReader, HearsTheVerdictOnTheControlWithTheFocus)
{
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    ASSERT_EQ(focusName(), u"Command1"_s);
    EXPECT_EQ(descriptionOf(QApplication::focusWidget()),
              u"Допушено 10 ошибок. Проверяйте примеры и исправляйте ошибки."_s);
    EXPECT_EQ(nameOf(find(u"Command1"_s)), u"Сдать примеры на проверку"_s) << "its name stays";

    time.advance(6000);
    EXPECT_EQ(descriptionOf(find(u"Command1"_s)), QString()) << "gone with the verdict";
}

// The second press comes 1000 ms after the first, well within the 6000 ms that clear a verdict in
// the test above, so the same text is set while it is still showing.
TEST_F(ScreenReader, HearsASecondVerdictThatSaysTheSame)
{
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    time.advance(1000);
    QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
    EXPECT_EQ(descriptionOf(find(u"Command1"_s)),
              u"Допушено 10 ошибок. Проверяйте примеры и исправляйте ошибки."_s);
}

class PasswordBoxes : public ScreenReader
{
protected:
    void SetUp() override
    {
        // The record with the password is written before the base SetUp, so that the program finds
        // it as it starts.
        ASSERT_TRUE(rewriteLines(DataDirectory(dataDir.path()).progressPath(),
                                 {u"\"ни разу не решены\",\"secret\""_s}));
        ScreenReader::SetUp();
    }
    // The eye at the end of a password box, as a screen reader finds it.
    static QAccessibleInterface* revealToggle(QWidget* box)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        for (int i = 0; face && i < face->childCount(); ++i) {
            // The toggle is told from the box's other children by being checkable. A null
            // interface ends the loop at once and gives null.
            if (face->child(i)->state().checkable)
                return face->child(i);
        }
        return nullptr;
    }
};

TEST_F(PasswordBoxes, AreNamedByTheirPromptsAndTheEyeToo)
{
    QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
    auto* report = form->findChild<QWidget*>(u"Form2"_s);
    ASSERT_NE(report, nullptr);
    auto* access = report->findChild<QLineEdit*>(u"Text4"_s);
    auto* fresh = report->findChild<QLineEdit*>(u"Text3"_s);
    EXPECT_EQ(nameOf(access), u"Введите пароль доступа"_s);
    EXPECT_EQ(nameOf(fresh), u"Введите новый пароль"_s);

    // Built directly, with a callback that returns nothing, because only its controls are
    // examined.
    const Form3 startup(DataDirectory(dataDir.path()), time, messages, [] { return nullptr; });
    auto* first = startup.findChild<QLineEdit*>(u"Text1"_s);
    EXPECT_EQ(nameOf(first), u"Введите пароль доступа"_s);

    for (QLineEdit* box : {fresh, first}) {
        QAccessibleInterface* eye = revealToggle(box);
        ASSERT_NE(eye, nullptr) << box->objectName().toStdString();
        EXPECT_EQ(eye->text(QAccessible::Name), u"Показать пароль"_s);
        // Presses the toggle through the accessibility action, the way a reader does. The echo
        // mode then proves that the interface found works on this very box.
        eye->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(box->echoMode(), QLineEdit::Normal) << "the eye a reader finds is the one";
        EXPECT_EQ(eye->text(QAccessible::Name), u"Показать пароль"_s) << "pressed, same name";
        // The pressed state is carried by the checked flag. The name stays the same, so the two do
        // not contradict each other when read out together.
        EXPECT_TRUE(eye->state().checked);
    }
}

} // namespace
} // namespace cifernok
