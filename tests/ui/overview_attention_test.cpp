// SPDX-License-Identifier: GPL-3.0-or-later

#include "paper_refusals.h"
#include "platform/simulated_time.h"
#include "support/file_bytes.h"
#include "support/fixed_rows.h"
#include "ui/frame/colours.h"
#include "ui/frame/elided_label.h"
#include "ui/frame/window_place.h"
#include "ui/parent/overview_model.h"
#include "ui/parent/overview_window.h"

#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

const QDateTime kNow(QDate(2027, 1, 3), QTime(10, 0));

// A child who started yesterday and needs nothing; each of the others one
// reason or more more than the one before.
ChildRow child(const QString& name, int reasons)
{
    ChildRow row;
    row.folder = name + u" (pc)"_s;
    row.name = name;
    row.computer = u"pc"_s;
    row.lastStart = kNow.addDays(-1);
    row.lastCopy = kNow.addDays(-1);
    if (reasons >= 1)
        row.calculatorLastMonth = 1;
    if (reasons >= 2)
        row.fastStagesLastMonth = 2;
    if (reasons >= 3)
        row.lastStart = kNow.addDays(-10);
    return row;
}

std::vector<ChildRow> aClass()
{
    return {child(u"Аня"_s, 0), child(u"борис"_s, 2), child(u"Вера"_s, 1), child(u"Галя"_s, 3),
            child(u"Алёша"_s, 2)};
}

QStringList shownNames(const QAbstractItemModel& shown)
{
    QStringList names;
    for (int row = 0; row < shown.rowCount(); ++row)
        names << shown.index(row, OverviewModel::Child).data().toString();
    return names;
}

// Keys typed one by one, Cyrillic too, which QTest::keyClicks takes only
// in ASCII.
void typeInto(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

std::string joined(const QStringList& list)
{
    return list.join(u", "_s).toStdString();
}

TEST(OverviewModelAttention, MostReasonsFirstThenByNameAndColouredByNeed)
{
    OverviewModel model;
    model.setClock([] { return kNow; });
    model.setRows(aClass());
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&model);
    sorted.setSortRole(OverviewModel::kSortRole);
    sorted.sort(OverviewModel::Attention, Qt::AscendingOrder);
    EXPECT_EQ(shownNames(sorted),
              QStringList({u"Галя"_s, u"Алёша"_s, u"борис"_s, u"Вера"_s, u"Аня"_s}))
        << joined(shownNames(sorted));
    EXPECT_EQ(model.headerData(OverviewModel::Attention, Qt::Horizontal).toString(), u"Внимание"_s);

    const QPalette palette;
    const auto background = [&](int row, int column) {
        return sorted.index(row, column).data(Qt::BackgroundRole);
    };
    // The whole row, not one cell; and the words beside the colour.
    for (const int column : {int(OverviewModel::Child), int(OverviewModel::Attention)}) {
        EXPECT_EQ(background(0, column).value<QBrush>().color(),
                  toQColor(Colour::MuchAttention, palette));
        EXPECT_EQ(background(3, column).value<QBrush>().color(),
                  toQColor(Colour::Attention, palette));
        EXPECT_FALSE(background(4, column).isValid());
    }
    EXPECT_EQ(sorted.index(3, OverviewModel::Attention).data().toString(), u"Калькулятор: 1"_s);
    EXPECT_EQ(sorted.index(4, OverviewModel::Attention).data().toString(), QString());
    // Readable: both backgrounds are far lighter than the text on them.
    for (const Colour colour : {Colour::Attention, Colour::MuchAttention})
        EXPECT_GT(toQColor(colour, palette).lightness(), 200);
}

// The reasons are told by the clock given: a week on, Аня too has not
// started for seven days.
TEST(OverviewModelAttention, TheReasonsFollowTheClock)
{
    OverviewModel model;
    QDateTime now = kNow;
    model.setClock([&now] { return now; });
    model.setRows({child(u"Аня"_s, 0)});
    EXPECT_EQ(model.index(0, OverviewModel::Attention).data().toString(), QString());
    now = kNow.addDays(7);
    EXPECT_EQ(model.index(0, OverviewModel::Attention).data().toString(),
              u"Нет запусков за 7 дней"_s);
    EXPECT_TRUE(model.index(0, OverviewModel::Child).data(Qt::BackgroundRole).isValid());
}

class OverviewAttentionWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(elsewhere.isValid());
    }

    std::unique_ptr<OverviewWindow> open(std::vector<ChildRow> rows,
                                         std::optional<ProgramSettings> settings = std::nullopt)
    {
        ChildRowSource source = test::fixedRows(std::move(rows));
        auto window = std::make_unique<OverviewWindow>(
            folder.path(), OverviewServices{.time = time,
                                            .rows = std::move(source),
                                            .choosePdf =
                                                [this](QWidget*, const auto& chosen) {
                                                    ++dialogs;
                                                    if (!chosenPath.isEmpty())
                                                        chosen(chosenPath);
                                                },
                                            .settings = std::move(settings)});
        window->show();
        return window;
    }

    static QString status(const OverviewWindow& window)
    {
        return window.findChild<ElidedLabel*>(u"Label2"_s)->text() +
               window.findChild<ElidedLabel*>(u"Label3"_s)->text();
    }

    // The PDF's text as poppler reads it back, its lines in their order.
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
    int dialogs = 0;
    QString chosenPath;
};

TEST_F(OverviewAttentionWindow, OpensSortedByNeedWithTheSelectionOnTop)
{
    auto window = open(aClass());
    EXPECT_EQ(shownNames(*window->table()->model()),
              QStringList({u"Галя"_s, u"Алёша"_s, u"борис"_s, u"Вера"_s, u"Аня"_s}));
    EXPECT_EQ(window->table()->horizontalHeader()->sortIndicatorSection(),
              OverviewModel::Attention);
    // Beside the name, in sight on a narrow screen too.
    EXPECT_EQ(window->table()->horizontalHeader()->visualIndex(OverviewModel::Attention), 1);
    EXPECT_EQ(window->table()->selectionModel()->selectedRows().value(0).data().toString(),
              u"Галя"_s);
}

// Typed, the search leaves the rows whose names hold it, in any case, in
// the order they had; a row stays selected among them.
TEST_F(OverviewAttentionWindow, TheSearchFiltersTheRowsByName)
{
    auto window = open(aClass());
    QLineEdit* search = window->search();
    ASSERT_NE(search, nullptr);
    typeInto(search, u"а"_s);
    EXPECT_EQ(shownNames(*window->table()->model()),
              QStringList({u"Галя"_s, u"Алёша"_s, u"Вера"_s, u"Аня"_s}));
    typeInto(search, u"Н"_s);
    EXPECT_EQ(shownNames(*window->table()->model()), QStringList({u"Аня"_s}));
    EXPECT_EQ(window->table()->selectionModel()->selectedRows().value(0).data().toString(),
              u"Аня"_s);
    search->setText(u"  БОР "_s);
    EXPECT_EQ(shownNames(*window->table()->model()), QStringList({u"борис"_s}));
    search->clear();
    EXPECT_EQ(window->table()->model()->rowCount(), 5);
}

TEST_F(OverviewAttentionWindow, CtrlFTakesTheKeysToTheSearch)
{
    auto window = open(aClass());
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The window opens in the table, where Enter opens a row.
    EXPECT_EQ(QApplication::focusWidget(), window->table());
    window->search()->setText(u"Вера"_s);
    QTest::keyClick(window->table(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), window->search());
    // All of it chosen, so that the next name typed takes its place.
    typeInto(window->search(), u"Галя"_s);
    EXPECT_EQ(shownNames(*window->table()->model()), QStringList({u"Галя"_s}));
}

std::vector<ChildRow> thirtyChildren()
{
    std::vector<ChildRow> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(child(u"Ученик %1"_s.arg(i, 2, 10, QChar(u'0')), i % 3));
    return rows;
}

// Every row of a class in sight where the screen has room for them, and
// never more than the screen's room.
TEST_F(OverviewAttentionWindow, OpensTallEnoughForAClassWithinTheScreen)
{
    auto window = open(thirtyChildren());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    const QMargins frame = frameMargins(*window);
    EXPECT_LE(window->height() + frame.top() + frame.bottom(), available.height());
    EXPECT_LE(window->width() + frame.left() + frame.right(), available.width());
    const QTableView* table = window->table();
    const bool allInSight =
        table->rowViewportPosition(29) + table->rowHeight(29) <= table->viewport()->height();
    // Before its first showing the window knows its frame only by a guess,
    // at most a title bar and borders.
    const bool asTallAsTheScreen = window->height() >= available.height() - 64;
    EXPECT_TRUE(allInSight || asTallAsTheScreen)
        << window->height() << " of " << available.height();
    // No column cuts a name or a count: each is as wide as its widest
    // cell. Long reasons keep their whole text in the cell's tooltip.
    const QAbstractItemModel& shown = *table->model();
    for (int column = 0; column < OverviewModel::Attention; ++column) {
        for (int row = 0; row < shown.rowCount(); ++row)
            EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(
                                                      shown.index(row, column).data().toString()))
                << "column " << column << ", row " << row;
    }
    const QModelIndex reasons = shown.index(0, OverviewModel::Attention);
    EXPECT_EQ(reasons.data(Qt::ToolTipRole), reasons.data());
}

TEST_F(OverviewAttentionWindow, OpensAtTheSizeItLastHad)
{
    const ProgramSettings settings(elsewhere.filePath(u"cifernok.conf"_s));
    {
        auto window = open(aClass(), settings);
        window->resize(window->width() - 50, window->height() - 60);
        window->close();
    }
    QSize kept;
    {
        auto first = open(aClass(), settings);
        kept = first->size();
        first->close();
    }
    auto window = open(aClass(), settings);
    EXPECT_EQ(window->size(), kept);
}

// The rows as the window shows them, sorted and filtered, with the
// headings, on landscape pages.
TEST_F(OverviewAttentionWindow, SavesTheTableAsShownAsAPdf)
{
    if (QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is missing";
    auto window = open(aClass());
    window->search()->setText(u"а"_s);
    chosenPath = elsewhere.filePath(u"обзор"_s);
    window->findChild<QPushButton*>(u"Command4"_s)->click();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(status(*window), u"Обзор сохранён в файл обзор.pdf"_s);
    const QString text = pdfText(elsewhere.filePath(u"обзор.pdf"_s));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.contains(u"Внимание"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Калькулятор:"_s)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"борис"_s)) << text.toStdString();
    const qsizetype galya = text.indexOf(u"Галя"_s);
    const qsizetype vera = text.indexOf(u"Вера"_s);
    const qsizetype anya = text.indexOf(u"Аня"_s);
    EXPECT_TRUE(galya >= 0 && galya < vera && vera < anya) << text.toStdString();
    // The columns as the header shows them: the reasons beside the name.
    const qsizetype heading = text.indexOf(u"Ученик"_s);
    EXPECT_TRUE(heading >= 0 && heading < text.indexOf(u"Внимание"_s) &&
                text.indexOf(u"Внимание"_s) < text.indexOf(u"Компьютер"_s))
        << text.toStdString();
    const QByteArray pdf = fileBytes(elsewhere.filePath(u"обзор.pdf"_s));
    // A4 the long side across.
    EXPECT_TRUE(pdf.contains("/MediaBox [0 0 841") || pdf.contains("/MediaBox [0 0 842"))
        << "not on landscape A4 pages";
}

class OverviewPdfFailure : public OverviewAttentionWindow,
                           public ::testing::WithParamInterface<test::PaperRefusal>
{
};

TEST_P(OverviewPdfFailure, IsToldWithItsReasonAndWritesNothing)
{
    const test::PaperRefusal& c = GetParam();
    ASSERT_TRUE(QDir(folder.path()).mkdir(u"Аня (pc)"_s));
    auto window = open(aClass());
    const QString path = c.path(folder.path(), elsewhere.path());
    window->savePdfTo(path);
    const QString told = status(*window);
    EXPECT_TRUE(told.startsWith(u"Не удалось сохранить обзор в файл итог.pdf: "_s))
        << told.toStdString();
    EXPECT_GT(told.size(), qsizetype(u"Не удалось сохранить обзор в файл итог.pdf: "_s.size()));
    EXPECT_TRUE(told.endsWith(QString::fromUtf16(c.reason))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Cases, OverviewPdfFailure, ::testing::ValuesIn(test::kPaperRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The print dialog's print to file, as the dialog leaves the printer.
TEST_F(OverviewAttentionWindow, APrinterThatWritesAFileWritesThePdf)
{
    auto window = open(aClass());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(elsewhere.filePath(u"печать.pdf"_s));
    window->printOn(printer);
    EXPECT_EQ(status(*window), u"Обзор сохранён в файл печать.pdf"_s);
    EXPECT_TRUE(fileBytes(elsewhere.filePath(u"печать.pdf"_s)).startsWith("%PDF-"));
}

} // namespace
} // namespace cifernok
