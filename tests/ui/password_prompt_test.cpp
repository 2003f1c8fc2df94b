// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_log.h"
#include "records/password_field.h"
#include "ui/windows/password_prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

// The prompt of a command without windows, with a password stored the old
// way so that no hash is computed.
class PasswordPromptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        qsizetype position = 0;
        auto field = readPasswordField(u"\"secret\""_s, position);
        ASSERT_TRUE(field);
        prompt = std::make_unique<PasswordPrompt>(*field, messages);
        prompt->answered = [this](PromptAnswer answer) { answers.push_back(answer); };
        prompt->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(prompt.get()));
    }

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

TEST_F(PasswordPromptTest, AWrongPasswordIsToldAsTheReportWindowTellsIt)
{
    type(u"Secret"_s);
    EXPECT_EQ(answers, std::vector{PromptAnswer::Wrong});
    EXPECT_EQ(messages.told, QStringList{u"Введён неверный пароль"_s});
    type(u"secret"_s);
    EXPECT_EQ(answers.size(), 1u) << "one answer, the first";
}

TEST_F(PasswordPromptTest, EscAndTheCloseBoxCancel)
{
    QTest::keyClick(prompt.get(), Qt::Key_Escape);
    EXPECT_EQ(answers, std::vector{PromptAnswer::Cancelled});
    prompt->close();
    EXPECT_EQ(answers.size(), 1u);
}

} // namespace
} // namespace cifernok
