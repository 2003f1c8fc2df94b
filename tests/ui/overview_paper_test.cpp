// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper_refusals.h"
#include "platform/simulated_time.h"
#include "support/file_bytes.h"
#include "support/fixed_rows.h"
#include "ui/frame/elided_label.h"
#include "ui/parent/class_mistakes_view.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QApplication>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

const QDateTime kNow(QDate(2027, 1, 3), QTime(10, 0));

// Long names of two words each, every word its own, so that a word cut on
// paper is a word missing from it.
QString longName(int i)
{
    return u"Александра%1 Константинопольская%1"_s.arg(i, 2, 10, QChar(u'0'));
}

// Thirty children, all of whom keep making slips; every second one carry
// errors too, every third one a misplaced point.
std::vector<ChildRow> aClassOfThirty()
{
    std::vector<ChildRow> rows;
    for (int i = 0; i < 30; ++i) {
        ChildRow row;
        row.name = longName(i);
        row.folder = row.name + u" (pc)"_s;
        row.computer = u"pc"_s;
        row.lastStart = kNow.addDays(-1);
        row.lastCopy = kNow.addDays(-1);
        row.starts = 40 + i;
        row.kindsLastMonth[std::size_t(ErrorKind::Slip)] = 5;
        if (i % 2 == 0)
            row.kindsLastMonth[std::size_t(ErrorKind::CarryError)] = 3;
        if (i % 3 == 0)
            row.kindsLastMonth[std::size_t(ErrorKind::MisplacedPoint)] = 4;
        rows.push_back(row);
    }
    return rows;
}

QString kindName(ErrorKind kind)
{
    return QString::fromUtf16(errorKindInfo(kind).name);
}

// The words of a text, its blanks and punctuation dropped.
QSet<QString> wordsOf(const QString& text)
{
    const QStringList words =
        text.split(QRegularExpression(u"[\\s,;:()«»]+"_s), Qt::SkipEmptyParts);
    return {words.begin(), words.end()};
}

// The words of expected the text lacks, as a failure prints them: a word
// broken on paper is one.
std::string missingWords(const QSet<QString>& text, const QString& expected)
{
    QStringList missing;
    for (const QString& word : wordsOf(expected))
        if (!text.contains(word))
            missing << word;
    return missing.join(u", "_s).toStdString();
}

class OverviewPaper : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(elsewhere.isValid());
    }

    std::unique_ptr<OverviewWindow> open(std::vector<ChildRow> rows)
    {
        ChildRowSource source = test::fixedRows(std::move(rows));
        const auto chooser = [this](int& asked) {
            return [this, &asked](QWidget*, const std::function<void(const QString&)>& chosen) {
                ++asked;
                chosen(chosenPath);
            };
        };
        auto window = std::make_unique<OverviewWindow>(
            folder.path(), OverviewServices{.time = time,
                                            .rows = std::move(source),
                                            .choosePdf = chooser(tableDialogs),
                                            .chooseClassMistakesPdf = chooser(classDialogs)});
        window->show();
        return window;
    }

    static QString status(const OverviewWindow& window)
    {
        return window.findChild<ElidedLabel*>(u"Label2"_s)->text() +
               window.findChild<ElidedLabel*>(u"Label3"_s)->text();
    }

    static QString pdfText(const QString& path)
    {
        QProcess pdftotext;
        pdftotext.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
        if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
            return {};
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    SimulatedTime time{kNow};
    QString chosenPath;
    int tableDialogs = 0;
    int classDialogs = 0;
};

#define SKIP_WITHOUT_PDFTOTEXT()                                                                   \
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())                                  \
    GTEST_SKIP() << "pdftotext (poppler-utils) is missing"

// Saved through the button and printed to a file alike.
struct ClassPaperWay
{
    const char* name;
    void (*put)(OverviewWindow& window, const QString& path);
};

const ClassPaperWay kClassPaperWays[] = {
    {"saved", [](OverviewWindow& window,
                 const QString&) { window.findChild<QPushButton*>(u"Command4"_s)->click(); }},
    {"printed_to_a_file",
     [](OverviewWindow& window, const QString& path) {
         QPrinter printer(QPrinter::HighResolution);
         printer.setOutputFileName(path);
         window.printOn(printer);
     }},
};

class OverviewClassPaper : public OverviewPaper, public ::testing::WithParamInterface<ClassPaperWay>
{
};

// The kinds in the tab's order, with every column and every child's name
// whole, under a heading that says what they are.
TEST_P(OverviewClassPaper, HoldsTheKindsAndEveryChildsNameWhole)
{
    SKIP_WITHOUT_PDFTOTEXT();
    auto window = open(aClassOfThirty());
    window->tabs()->setCurrentWidget(window->classMistakes());
    chosenPath = elsewhere.filePath(u"ошибки.pdf"_s);
    GetParam().put(*window, chosenPath);
    EXPECT_EQ(status(*window), u"Ошибки класса сохранены в файл ошибки.pdf"_s);
    EXPECT_EQ(tableDialogs, 0);
    const QString text = pdfText(chosenPath);
    ASSERT_FALSE(text.isEmpty());
    const QSet<QString> words = wordsOf(text);
    EXPECT_TRUE(text.contains(u"Ошибки класса: "_s)) << text.toStdString();
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(missingWords(words, longName(i)), std::string()) << text.toStdString();
    const QAbstractItemModel& kinds = *window->classMistakes()->table()->model();
    for (int column = 0; column < kinds.columnCount(); ++column)
        EXPECT_EQ(missingWords(words, kinds.headerData(column, Qt::Horizontal).toString()),
                  std::string())
            << text.toStdString();
    for (const ErrorKind kind : {ErrorKind::Slip, ErrorKind::CarryError, ErrorKind::MisplacedPoint})
        EXPECT_EQ(missingWords(words, kindName(kind)), std::string()) << text.toStdString();
    // Most children first, as the tab shows them; none of the table's
    // columns.
    const QString first = kindName(ErrorKind::Slip).split(u' ').front();
    const QString last = kindName(ErrorKind::MisplacedPoint).split(u' ').front();
    EXPECT_LT(text.indexOf(first), text.indexOf(last)) << text.toStdString();
    EXPECT_FALSE(words.contains(u"Внимание"_s)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Ways, OverviewClassPaper, ::testing::ValuesIn(kClassPaperWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverviewPaper, TheClassTabProposesItsOwnFile)
{
    auto window = open(aClassOfThirty());
    chosenPath = elsewhere.filePath(u"обзор.pdf"_s);
    auto* pdf = window->findChild<QPushButton*>(u"Command4"_s);
    window->tabs()->setCurrentWidget(window->classMistakes());
    pdf->click();
    EXPECT_EQ(classDialogs, 1);
    EXPECT_EQ(tableDialogs, 0);
    // Back on the table, its own dialog and its own paper as before.
    window->tabs()->setCurrentWidget(window->table());
    pdf->click();
    EXPECT_EQ(classDialogs, 1);
    EXPECT_EQ(tableDialogs, 1);
    EXPECT_EQ(status(*window), u"Обзор сохранён в файл обзор.pdf"_s);
}

// The table's PDF keeps its own heading and columns beside the class's tab.
TEST_F(OverviewPaper, TheTableTabPutsTheTableOnPaper)
{
    SKIP_WITHOUT_PDFTOTEXT();
    auto window = open(aClassOfThirty());
    window->tabs()->setCurrentWidget(window->classMistakes());
    window->tabs()->setCurrentWidget(window->table());
    chosenPath = elsewhere.filePath(u"обзор.pdf"_s);
    window->findChild<QPushButton*>(u"Command4"_s)->click();
    const QString text = pdfText(chosenPath);
    EXPECT_TRUE(text.contains(u"Обзор учеников: "_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"Ошибки класса"_s)) << text.toStdString();
    EXPECT_TRUE(wordsOf(text).contains(u"Внимание"_s)) << text.toStdString();
}

class OverviewClassPaperRefusal : public OverviewPaper,
                                  public ::testing::WithParamInterface<test::PaperRefusal>
{
};

TEST_P(OverviewClassPaperRefusal, IsToldWithItsReasonAndWritesNothing)
{
    const test::PaperRefusal& c = GetParam();
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Аня (pc)"_s));
    auto window = open(aClassOfThirty());
    window->tabs()->setCurrentWidget(window->classMistakes());
    const QString path = c.path(folder.path(), elsewhere.path());
    window->savePdfTo(path);
    const QString told = status(*window);
    const QString failed = u"Не удалось сохранить ошибки класса в файл итог.pdf: "_s;
    EXPECT_TRUE(told.startsWith(failed)) << told.toStdString();
    EXPECT_GT(told.size(), failed.size());
    EXPECT_TRUE(told.endsWith(QString::fromUtf16(c.reason))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

// Names of the lengths a class has, and longer.
struct TableOnPaper
{
    const char* name;
    QString (*childName)(int i);
    // Words that stand on one line of the reasons, where the names leave
    // the reasons their room; empty: none asked.
    const char16_t* aLine = u"";
};

const TableOnPaper kTablesOnPaper[] = {
    {"short_names", [](int i) { return u"Аня%1 Петрова"_s.arg(i, 2, 10, QChar(u'0')); },
     u"Нет запусков за 7 дней; «описка:"},
    {"long_names", longName},
    {"a_word_longer_than_its_column_has_room_for",
     [](int i) {
         return u"Александра%1 Константинопольскаяяяяяяяяяяяяяяяяяяяяяяяяяяя%1"_s.arg(i, 2, 10,
                                                                                      QChar(u'0'));
     }},
};

class OverviewTableOnPaper : public OverviewPaper,
                             public ::testing::WithParamInterface<TableOnPaper>
{
};

// Every heading and every name on landscape A4 with its words whole: a
// heading broken inside a word reads as two words.
TEST_P(OverviewTableOnPaper, KeepsEveryWordOfTheHeadingsAndTheNamesWhole)
{
    SKIP_WITHOUT_PDFTOTEXT();
    std::vector<ChildRow> rows = aClassOfThirty();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = GetParam().childName(int(i));
        rows[i].folder = rows[i].name + u" (pc)"_s;
        // Reasons to look at the child, and what the columns hold at their
        // longest.
        rows[i].commonKindLastMonth = ErrorKind::Slip;
        rows[i].commonKindLastMonthCount = 5;
        rows[i].calculatorLastMonth = qsizetype(i % 4);
        rows[i].fastStagesLastMonth = qsizetype(i % 5);
        if (i % 3 == 0)
            rows[i].lastStart = kNow.addDays(-12);
    }
    auto window = open(rows);
    chosenPath = elsewhere.filePath(u"обзор.pdf"_s);
    window->savePdfTo(chosenPath);
    const QString text = pdfText(chosenPath);
    ASSERT_FALSE(text.isEmpty());
    const QSet<QString> words = wordsOf(text);
    const QAbstractItemModel& shown = *window->table()->model();
    for (int column = 0; column < shown.columnCount(); ++column)
        EXPECT_EQ(missingWords(words, shown.headerData(column, Qt::Horizontal).toString()),
                  std::string())
            << text.toStdString();
    for (const ChildRow& row : rows)
        EXPECT_EQ(missingWords(words, row.name), std::string()) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf16(GetParam().aLine))) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, OverviewTableOnPaper, ::testing::ValuesIn(kTablesOnPaper),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Cases, OverviewClassPaperRefusal,
                         ::testing::ValuesIn(test::kPaperRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The widgets Tab reaches from the search on, and Shift+Tab back, by name.
QStringList tabbedNames(int presses, bool back)
{
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

// In the order they are read, each tab's own from the search to the
// buttons, and back.
TEST_F(OverviewPaper, TabGoesThroughEachTabInReadingOrder)
{
    auto window = open(aClassOfThirty());
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->search()->setFocus();
    EXPECT_EQ(tabbedNames(3, false), QStringList({u"Table1"_s, u"Command2"_s, u"Command6"_s}));
    window->tabs()->setCurrentWidget(window->classMistakes());
    window->search()->setFocus();
    EXPECT_EQ(tabbedNames(4, false),
              QStringList({u"Table2"_s, u"List1"_s, u"Command2"_s, u"Command6"_s}));
    EXPECT_EQ(tabbedNames(4, true),
              QStringList({u"Command2"_s, u"List1"_s, u"Table2"_s, u"Text1"_s}));
    EXPECT_EQ(window->classMistakes()->children()->accessibleName(),
              u"Ученики, которые делают эту ошибку"_s);
}

// The keys that switch the tabs take the focus from one tab's table to the
// other's, never to a control out of sight.
TEST_F(OverviewPaper, CtrlTabTakesTheFocusToTheOtherTabsTable)
{
    auto window = open(aClassOfThirty());
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->table()->setFocus();
    QTest::keyClick(window->table(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->classMistakes()->table());
    window->classMistakes()->children()->setFocus();
    QTest::keyClick(window->classMistakes()->children(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->table());
}

// Listed, the first child is the current one, where the arrows and a
// screen reader begin.
TEST_F(OverviewPaper, AKindListedHasItsFirstChildCurrent)
{
    auto window = open(aClassOfThirty());
    QTableView* kinds = window->classMistakes()->table();
    kinds->setCurrentIndex(kinds->model()->index(0, 0));
    emit kinds->activated(kinds->currentIndex());
    QListWidget* list = window->classMistakes()->children();
    ASSERT_EQ(list->count(), 30);
    EXPECT_EQ(list->currentRow(), 0);
}

// Every button's text whole on a 1024 × 768 screen.
TEST_F(OverviewPaper, TheButtonsFitWholeOnASmallScreen)
{
    auto window = open(aClassOfThirty());
    EXPECT_LE(window->minimumSizeHint().width(), 1024 - 40);
    window->resize(window->minimumSizeHint());
    window->layout()->activate();
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
}

} // namespace
} // namespace cifernok
