// SPDX-License-Identifier: GPL-3.0-or-later

#include "focus_check.h"
#include "message_log.h"
#include "records/password_field.h"
#include "ui/windows/password_prompt.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// Drives the password prompt with real key presses and clicks and checks what it answers, tells
// and shows. The fixture opens one prompt for each test and collects its answers in a list and its
// messages in a log, so a test can see both that an answer came and that no second one followed.
// The layout tests compare the prompt's own geometry with text measured in the fonts in use.
const QString kPurpose = u"Пароль родителя для выгрузки ошибок"_s;

// The prompt of a command without windows, with a password stored the old
// way so that no hash is computed.
class PasswordPromptTest : public testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running, so no test has to check that the
    // prompt exists. The wait comes last because the keys and clicks need a window that is on the
    // screen.
    void SetUp() override
    {
        qsizetype position = 0;
        auto field = readPasswordField(u"\"secret\""_s, position);
        ASSERT_TRUE(field);
        prompt = std::make_unique<PasswordPrompt>(*field, kPurpose, messages);
        prompt->answered = [this](PromptAnswer answer) { answers.push_back(answer); };
        prompt->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt.get()));
    }

    // The text replaces what an earlier call left in the box, so a test may type twice; Return
    // then submits it without a click on a button.
    void type(const QString& text)
    {
        auto* box = prompt->findChild<QLineEdit*>(u"Text4"_s);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    MessageLog messages;
    std::unique_ptr<PasswordPrompt> prompt;
    std::vector<PromptAnswer> answers;
};

TEST_F(PasswordPromptTest, TheRightPasswordIsTheAnswerAndNoMessage)
{
    type(u"secret"_s);
    EXPECT_EQ(answers, std::vector{PromptAnswer::Right});
    EXPECT_TRUE(messages.told.isEmpty());
    EXPECT_FALSE(prompt->isVisible());
}

// The two passwords differ only in the case of the first letter, so this also holds the comparison
// to exact case.
TEST_F(PasswordPromptTest, AWrongPasswordIsToldAsTheReportWindowTellsIt)
{
    type(u"Secret"_s);
    EXPECT_EQ(answers, std::vector{PromptAnswer::Wrong});
    EXPECT_EQ(messages.told, QStringList{u"Введён неверный пароль"_s});
    // Even the right password changes nothing once the wrong one has been answered.
    type(u"secret"_s);
    EXPECT_EQ(answers.size(), 1u) << "one answer, the first";
}

// Esc has already answered when close() is called, so closing must not add a second Cancelled to
// the list.
TEST_F(PasswordPromptTest, EscAndTheCloseBoxCancel)
{
    QTest::keyClick(prompt.get(), Qt::Key_Escape);
    EXPECT_EQ(answers, std::vector{PromptAnswer::Cancelled});
    prompt->close();
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PasswordPromptTest, CancelIsNoAnswer)
{
    auto* cancel = prompt->findChild<QPushButton*>(u"Command6"_s);
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(answers, std::vector{PromptAnswer::Cancelled});
    EXPECT_FALSE(prompt->isVisible());
}

// Its title says what the password opens, whole in the title bar beside
// the title bar's buttons; its buttons speak Russian.
TEST_F(PasswordPromptTest, SaysWhatItOpensAndIsWideEnoughForIt)
{
    EXPECT_EQ(prompt->windowTitle(), kPurpose);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The title is measured in bold, as title bars often draw it; the 100 pixels are the room for
    // the title bar's buttons.
    EXPECT_GE(prompt->width(), QFontMetrics(bold).horizontalAdvance(kPurpose) + 100);
    QStringList buttons;
    for (const QString& name : {u"Command5"_s, u"Command6"_s}) {
        const auto* button = prompt->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr);
        buttons << button->text();
        EXPECT_TRUE(prompt->rect().contains(button->geometry())) << name.toStdString();
        EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text()) + 8)
            << name.toStdString();
    }
    EXPECT_EQ(buttons, QStringList({u"ОК"_s, u"Отмена"_s}));
    EXPECT_LT(prompt->findChild<QLineEdit*>(u"Text4"_s)->geometry().right(),
              prompt->findChild<QPushButton*>(u"Command5"_s)->geometry().left());
}

TEST_F(PasswordPromptTest, TheButtonsShowTheirFocus)
{
    for (const QString& name : {u"Command5"_s, u"Command6"_s})
        expectFocusShown(prompt->findChild<QPushButton*>(name));
}

// The third Tab must come back to the box, so nothing else in the prompt takes the focus. The
// window has to be active first, or there is no focus widget to send the keys to.
TEST_F(PasswordPromptTest, TabGoesFromTheBoxToTheButtonsFromTheLeft)
{
    QApplication::setActiveWindow(prompt.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(prompt.get()));
    auto* box = prompt->findChild<QLineEdit*>(u"Text4"_s);
    box->setFocus();
    QStringList reached;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(reached, QStringList({u"Command5"_s, u"Command6"_s, u"Text4"_s}))
        << reached.join(u", "_s).toStdString();
}

} // namespace
} // namespace cifernok
