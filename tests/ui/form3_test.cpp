// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_check.h"
#include "main_window_fixture.h"
#include "plain_text_check.h"
#include "platform/file_attributes.h"
#include "platform/text_file.h"
#include "records/progress_file.h"
#include "support/file_bytes.h"
#include "ui/windows/form3.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <cerrno>
#include <cstring>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Counts how often a window was shown, even for a moment.
class ShowCounter : public QObject
{
public:
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QObject::eventFilter(watched, event);
    }
};

class StartUpTest : public ::testing::Test
{
protected:
    StartUpTest()
        : time(QDateTime(QDate(2003, 12, 5), QTime(10, 0)))
        , random(additionFractions())
    {
    }

    void start()
    {
        startup = std::make_unique<Form3>(data, time, messages, [this] {
            return std::make_unique<Form1>(DrillServices{time, random, processes, data, [] {}},
                                           links.factory(), messages);
        });
        startup->installEventFilter(&shows);
        startup->start();
    }
    QLineEdit* passwordBox() const { return startup->findChild<QLineEdit*>(u"Text1"_s); }
    void typeAndAccept(const QString& password)
    {
        QTest::keyClicks(passwordBox(), password);
        QTest::mouseClick(startup->findChild<QWidget*>(u"Command1"_s), Qt::LeftButton);
    }
    QString report() const { return fromWindows1251(fileBytes(data.reportPath())); }

    QTemporaryDir dir;
    DataDirectory data{dir.path()};
    SimulatedTime time;
    ScriptedRandom random;
    ScriptedProcessList processes;
    LinkLog links;
    MessageLog messages;
    ShowCounter shows;
    std::unique_ptr<Form3> startup;
};

const QString kStartRecord = u"\r\nЗапуск программы  5 декабря 2003 г. в 10:00:00\r\n\r\n"_s;

TEST_F(StartUpTest, ANormalStartNeverShowsTheStartUpWindow)
{
    ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\" 4 декабря 2003 г.\",\"secret\""_s}));
    start();
    EXPECT_EQ(shows.shows, 0);
    ASSERT_NE(startup->mainWindow(), nullptr);
    EXPECT_TRUE(startup->mainWindow()->isVisible());
    // The password in clear is replaced before the drill begins.
    EXPECT_EQ(report(), u"\r\nОткрытый пароль доступа заменён защищённым в 10:00:00\r\n\r\n"_s +
                            kStartRecord);
    EXPECT_EQ(startup->mainWindow()->findChild<QLabel*>(u"Label10"_s)->text(),
              u" 4 декабря 2003 г."_s);
}

class FirstRun : public StartUpTest, public ::testing::WithParamInterface<QByteArray>
{
};

TEST_P(FirstRun, AsksForThePasswordBeforeAnythingElse)
{
    if (!GetParam().isNull())
        writeFileBytes(data.progressPath(), GetParam());
    start();
    EXPECT_TRUE(startup->isVisible());
    EXPECT_EQ(startup->mainWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(data.reportPath()));
    EXPECT_EQ(startup->size(), QSize(244, 136));
    QApplication::setActiveWindow(startup.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(startup.get()));
    EXPECT_EQ(QApplication::focusWidget(), passwordBox());
}

INSTANTIATE_TEST_SUITE_P(Records, FirstRun,
                         ::testing::Values(QByteArray(), QByteArray(""),
                                           QByteArray("\"ni razu\"\r\n")));

TEST_F(StartUpTest, ItsTextsFitTheirLabels)
{
    start();
    expectWholeCaption(startup->findChild<QLabel*>(u"Label1"_s), u"Введите пароль доступа"_s);
    expectWholeCaption(startup->findChild<QLabel*>(u"Label2"_s),
                       u"Учтите, что в данной версии программы системы восстановления "
                       u"забытого пароля нет. Поэтому хорошенько запомните пароль, "
                       u"который Вы введёте."_s);
    expectWholeCaption(startup->findChild<QPushButton*>(u"Command1"_s), u"Ok"_s);
}

TEST_F(StartUpTest, NoLabelTakesItsTextForMarkup)
{
    start();
    expectEveryLabelPlain(startup.get());
}

TEST_F(StartUpTest, AnEmptyPasswordIsRefusedByOkAndByEnterAlike)
{
    start();
    QTest::mouseClick(startup->findChild<QWidget*>(u"Command1"_s), Qt::LeftButton);
    EXPECT_EQ(messages.told, QStringList{u"Введённый пароль не содержит ни одного символа"_s});

    QTest::keyClick(passwordBox(), Qt::Key_Return);
    EXPECT_EQ(messages.told, QStringList(2, u"Введённый пароль не содержит ни одного символа"_s));

    EXPECT_TRUE(startup->isVisible());
    EXPECT_FALSE(QFile::exists(data.progressPath()));
    EXPECT_FALSE(QFile::exists(data.reportPath()));
}

// Enter and Space on the focused "Ok" give the password as a click does.
class StartUpOkKeys : public StartUpTest, public ::testing::WithParamInterface<Qt::Key>
{
};

TEST_P(StartUpOkKeys, PressTheFocusedButton)
{
    start();
    QTest::keyClicks(passwordBox(), u"secret"_s);
    QApplication::setActiveWindow(startup.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(startup.get()));
    QWidget* ok = startup->findChild<QWidget*>(u"Command1"_s);
    ok->setFocus();
    ASSERT_TRUE(ok->hasFocus());
    QTest::keyClick(ok, GetParam());
    EXPECT_TRUE(QFile::exists(data.progressPath()));
    ASSERT_NE(startup->mainWindow(), nullptr);
    EXPECT_TRUE(startup->mainWindow()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(EnterAndSpace, StartUpOkKeys,
                         ::testing::Values(Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space));

TEST_F(StartUpTest, TheBoxTakesTwentyFiveCharactersMasked)
{
    start();
    QTest::keyClicks(passwordBox(), QString(26, u'x'));
    EXPECT_EQ(passwordBox()->text(), QString(25, u'x'));
    EXPECT_EQ(passwordBox()->echoMode(), QLineEdit::Password);
    QAction* reveal = passwordBox()->findChild<QAction*>(u"Text1_reveal"_s);
    ASSERT_NE(reveal, nullptr);
    reveal->trigger();
    EXPECT_EQ(passwordBox()->echoMode(), QLineEdit::Normal);
    reveal->trigger();
    EXPECT_EQ(passwordBox()->echoMode(), QLineEdit::Password);
}

TEST_F(StartUpTest, ASingleBlankIsAPasswordAndStartsBothFiles)
{
    start();
    QTest::keyClicks(passwordBox(), u" "_s);
    QTest::keyClick(passwordBox(), Qt::Key_Enter);

    const ProgressRead read = readProgress(data);
    ASSERT_TRUE(std::holds_alternative<ProgressRecord>(read));
    const auto& record = std::get<ProgressRecord>(read);
    EXPECT_EQ(record.lastCompletion, u"ни разу не решены"_s);
    EXPECT_GT(record.passwordField.text().size(), 25);
    EXPECT_TRUE(passwordMatches(record.passwordField, u" "));
    EXPECT_FALSE(passwordMatches(record.passwordField, u""));
    EXPECT_EQ(fileBytes(data.progressPath()).count("\r\n"), 1);

    EXPECT_EQ(report(), u"\r\n"_s + kStartRecord);
    EXPECT_EQ(fileAttributes(data.reportPath()), FileAttribute::Hidden);
    EXPECT_EQ(fileAttributes(data.progressPath()), FileAttribute::Hidden);
    EXPECT_FALSE(startup->isVisible());
    ASSERT_NE(startup->mainWindow(), nullptr);
    EXPECT_TRUE(startup->mainWindow()->isVisible());
}

TEST_F(StartUpTest, APasswordThatCannotBeStoredIsSaidSoAndAskedForAgain)
{
    // A damaged record its owner may not write is replaced by nobody.
    ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\"x\""_s}));
    ASSERT_TRUE(QFile::setPermissions(data.progressPath(), QFileDevice::ReadOwner));
    start();
    ASSERT_TRUE(startup->isVisible());
    typeAndAccept(u"new one"_s);
    EXPECT_EQ(messages.told, QStringList{u"Не удалось записать пароль доступа"_s});
    EXPECT_EQ(messages.reasons, QStringList{u"Не удалось записать файл Setuptil.log: "_s +
                                            QString::fromLocal8Bit(std::strerror(EACCES))});
    EXPECT_TRUE(startup->isVisible());
    EXPECT_EQ(startup->mainWindow(), nullptr);
    EXPECT_FALSE(QFile::exists(data.reportPath()));

    ASSERT_TRUE(QFile::setPermissions(data.progressPath(),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QTest::mouseClick(startup->findChild<QWidget*>(u"Command1"_s), Qt::LeftButton);
    EXPECT_FALSE(startup->isVisible());
    ASSERT_NE(startup->mainWindow(), nullptr);
    EXPECT_EQ(report(), u"\r\n"_s + kStartRecord);
}

TEST_F(StartUpTest, ClosingTheMainWindowUnloadsTheStartUpWindowToo)
{
    ASSERT_TRUE(rewriteLines(data.progressPath(), {u"\"ни разу не решены\",\"secret\""_s}));
    start();
    startup->mainWindow()->close();
    EXPECT_FALSE(startup->isVisible());
    EXPECT_TRUE(report().endsWith(u"Примеры решены не все\r\n\r\nВыход из программы в "
                                  u"10:00:00\r\n\r\n"
                                  u"--------------------------------------------------\r\n"_s));
}

} // namespace
} // namespace cifernok
