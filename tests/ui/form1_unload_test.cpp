// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_fixture.h"
#include "platform/random_generator.h"
#include "platform/text_file.h"
#include "support/file_bytes.h"

#include "support/case_names.h"
#include <QCoreApplication>
#include <QPointer>
#include <QTest>

namespace cifernok {
namespace {

using test::PrintTo;

using namespace Qt::Literals::StringLiterals;

// The main window closes itself, after the farewell or after ten hours, while
// a message of the report window or of its own is open. The unload closes the
// message first, writes the exit record once, and deletes the report window
// only after its message has returned.
enum class OpenMessage
{
    WrongPassword, // the report window's "Ok" with a wrong password
    ClearQuestion, // the report window's "Очистить отчёт"
    LinkFailure,   // the main window's e-mail link, which cannot be opened
};

struct UnloadUnderMessage
{
    const char* name;
    bool allSolved; // the farewell's close, or else the ten hours'
    OpenMessage open;
    const char16_t* message;
};

class UnloadUnderMessages : public MainWindowTest,
                            public ::testing::WithParamInterface<UnloadUnderMessage>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(rewriteLines(data().progressPath(), {u"\"ни разу не решены\",\"secret\""_s}));
        MainWindowTest::SetUp();
        // Enough fractions for the three sheets after addition.
        RandomGenerator generator(20031205);
        std::vector<float> fractions(200000);
        for (float& f : fractions)
            f = generator.nextFraction();
        random.push(std::move(fractions));
    }

    DataDirectory data() const { return DataDirectory(dataDir.path()); }
    QString report() const { return fromWindows1251(fileBytes(data().reportPath())); }
    void solveSheet()
    {
        QTest::mouseClick(find(u"Label11"_s), Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseClick(find(u"Command1"_s), Qt::LeftButton);
        time.advance(6000); // the blinking and the hold
    }
};

TEST_P(UnloadUnderMessages, CloseTheMessageFirstAndEndWithTheExitRecord)
{
    const UnloadUnderMessage& u = GetParam();
    const QString message = QString::fromUtf16(u.message);
    for (int stage = 0; stage < 3; ++stage)
        solveSheet();
    // Opened before the last sheet: "Отчёт" is gone with the farewell.
    QTest::mouseClick(find(u"Command2"_s), Qt::LeftButton);
    QPointer<QWidget> reportWindow = form->findChild<QWidget*>(u"Form2"_s);
    ASSERT_FALSE(reportWindow.isNull());
    QWidget* password = reportWindow->findChild<QWidget*>(u"Text4"_s);
    if (u.open == OpenMessage::ClearQuestion) {
        QTest::keyClicks(password, u"secret"_s);
        QTest::keyClick(password, Qt::Key_Return);
    } else {
        QTest::keyClicks(password, u"wrong"_s);
    }

    if (u.allSolved) {
        solveSheet();
        ASSERT_TRUE(report().contains(u"Все примеры решены правильно"_s));
        time.advance(9000);
        messages.whileNextOpen = [this] { time.advance(1000); };
    } else {
        time.advance(35999250 - 18000);
        messages.whileNextOpen = [this] { time.advance(250); };
    }
    ASSERT_TRUE(form->isVisible()) << "not yet closed";
    const QString before = report();
    switch (u.open) {
    case OpenMessage::WrongPassword:
        QTest::keyClick(password, Qt::Key_Return);
        break;
    case OpenMessage::ClearQuestion:
        // Were it answered, it would be "Да": the unload answers "Нет".
        messages.answer = true;
        QTest::mouseClick(reportWindow->findChild<QWidget*>(u"Command2"_s), Qt::LeftButton);
        break;
    case OpenMessage::LinkFailure:
        links.failing = true;
        QTest::mouseClick(find(u"Label18"_s), Qt::LeftButton);
        break;
    }

    EXPECT_EQ(messages.told + messages.asked, QStringList{message});
    EXPECT_EQ(messages.closedByProgram, QStringList{message});
    EXPECT_EQ(messages.windowDeletedUnder, QStringList());
    EXPECT_FALSE(form->isVisible());
    if (u.open != OpenMessage::LinkFailure) {
        ASSERT_FALSE(reportWindow.isNull()) << "deleted only by the event loop that showed it";
        EXPECT_FALSE(reportWindow->isVisible());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(reportWindow.isNull()) << "the report window is unloaded";

    const QString text = report();
    EXPECT_TRUE(text.startsWith(before)) << "nothing cleared, only the exit record added";
    EXPECT_EQ(text.count(u"Выход из программы в "_s), 1);
    EXPECT_EQ(text.contains(u"Примеры решены не все"_s), !u.allSolved);
    EXPECT_TRUE(text.endsWith(u"\r\n\r\n--------------------------------------------------\r\n"_s));
}

INSTANTIATE_TEST_SUITE_P(
    FarewellAndTenHours, UnloadUnderMessages,
    ::testing::Values(UnloadUnderMessage{"FarewellUnderAWrongPassword", true,
                                         OpenMessage::WrongPassword, u"Введён неверный пароль"},
                      UnloadUnderMessage{"TenHoursUnderAWrongPassword", false,
                                         OpenMessage::WrongPassword, u"Введён неверный пароль"},
                      UnloadUnderMessage{"FarewellUnderTheClearQuestion", true,
                                         OpenMessage::ClearQuestion,
                                         u"Очистить отчёт? Восстановить его будет нельзя."},
                      UnloadUnderMessage{"FarewellUnderALinkFailure", true,
                                         OpenMessage::LinkFailure,
                                         u"Не удалось открыть адрес mailto:mail@example.org"}),
    test::byName);

} // namespace
} // namespace cifernok
