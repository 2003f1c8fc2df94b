// SPDX-License-Identifier: GPL-3.0-or-later

#include "oversight/report_snapshot.h"
#include "ui/frame/elided_label.h"
#include "ui/parent/summary_window.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// The report box's text: the wrong-answer lines without their first blank.
const QString kShown = u"\nЗапуск программы  4 декабря 2003 г. в 16:00:00\n\n"
                       u"123.456    + 78.9     201.356        202.356\n"
                       u"52.3       - 7.8      54.5           44.5\n"_s;

// These tests feed a summary window a report with two wrong answers and check how it saves them as
// a CSV table. One test goes through the button as far as the save dialog; the others hand a path
// straight to saveMistakesTo and then compare the bytes on disk with what the window's two labels
// say. The fixture gives every test its own window and its own temporary folder.
class SummaryMistakesTest : public ::testing::Test
{
protected:
    QString label(const char16_t* name) const
    {
        return summary.findChild<QLabel*>(QString::fromUtf16(name))->text();
    }

    QTemporaryDir out;
    SummaryWindow summary{std::make_shared<const ReportSnapshot>(kShown), nullptr};
};

TEST_F(SummaryMistakesTest, TheButtonAsksWhereToSaveATable)
{
    auto* button = summary.findChild<QPushButton*>(u"Command3"_s);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), u"Сохранить ошибки как CSV…"_s);
    summary.show();
    QTest::mouseClick(button, Qt::LeftButton);
    // The click has returned with the dialog still open, so the dialog runs no loop of its own;
    // the test has to dismiss it itself.
    auto* dialog = summary.findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), u"csv"_s);
    dialog->reject();
}

TEST_F(SummaryMistakesTest, SavesTheSnapshotsWrongAnswersAndSaysSo)
{
    // The name goes in without a suffix; the label and the file below both have ".csv" added.
    summary.saveMistakesTo(out.filePath(u"ошибки"_s));
    EXPECT_EQ(label(u"Label1"), u"Ошибки сохранены в файл ошибки.csv"_s);
    EXPECT_EQ(label(u"Label2"), QString());
    QFile file(out.filePath(u"ошибки.csv"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Excel-style UTF-8 mark: three bytes, cut off by sliced(3) before the text is split.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(bytes.sliced(3)).split(u"\r\n"_s);
    ASSERT_EQ(rows.size(), 4); // the header, two answers, the last line end
    EXPECT_EQ(rows[0], u"Дата;Время запуска;Пример;Ответ;Верно;Вид ошибки;Лист"_s);
    EXPECT_TRUE(
        rows[1].startsWith(u"2003-12-04;16:00:00;\"123,456 + 78,9\";\"201,356\";\"202,356\";"_s))
        << rows[1].toStdString();
    // The report's hyphen comes out as a true minus sign (U+2212), and its points as commas.
    EXPECT_TRUE(rows[2].startsWith(u"2003-12-04;16:00:00;\"52,3 − 7,8\";\"54,5\";\"44,5\";"_s))
        << rows[2].toStdString();
}

TEST_F(SummaryMistakesTest, AFailureIsToldWithItsReason)
{
    // The folder "нет" was not made, so the file cannot be created there.
    summary.saveMistakesTo(out.filePath(u"нет/ошибки.csv"_s));
    EXPECT_EQ(label(u"Label1"), u"Не удалось сохранить ошибки в файл ошибки.csv"_s);
    // The reason's words depend on the system, so only its length is checked: more than the
    // leading ": ".
    EXPECT_GT(label(u"Label2").size(), 2);
    EXPECT_FALSE(QFile::exists(out.filePath(u"нет/ошибки.csv"_s)));
}

// However long the file's name, the window keeps its width: the name is cut
// in the line and whole in its tooltip.
TEST_F(SummaryMistakesTest, ALongNameNeverWidensTheWindow)
{
    summary.resize(640, 480);
    summary.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&summary));
    // 120 two-byte letters and ".csv" make 244 bytes, within the usual limit of 255 for a file
    // name.
    const QString name = QString(120, u'ш') + u".csv"_s;
    summary.saveMistakesTo(out.filePath(name));
    // Lets the layout settle after the new text before anything is measured.
    QCoreApplication::processEvents();
    const QString told = u"Ошибки сохранены в файл "_s + name;
    EXPECT_EQ(summary.width(), 640);
    const auto* status = summary.findChild<ElidedLabel*>(u"Label1"_s);
    EXPECT_EQ(status->text(), told);
    EXPECT_NE(status->shownText(), told);
    EXPECT_TRUE(status->shownText().contains(u'…'));
    EXPECT_LE(status->geometry().right(), summary.findChild<QPushButton*>(u"Command1"_s)->x());

    // A short name afterwards is shown whole again, so the cut is worked out anew for each text.
    summary.saveMistakesTo(out.filePath(u"а.csv"_s));
    EXPECT_EQ(status->shownText(), u"Ошибки сохранены в файл а.csv"_s);
}

} // namespace
} // namespace cifernok
