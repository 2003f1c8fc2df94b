// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/case_names.h"
#include "support/file_bytes.h"
#include "ui/desktop/toolkit_translation.h"
#include "ui/parent/file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::PrintTo;

// One row of the size table. The test reads shown only from 1024 bytes up; below that it prints
// bytes itself as a whole number.
struct SizeCase
{
    // Ends the name of the test, so GoogleTest needs it unique in the table and made of plain
    // letters and digits.
    const char* name;
    qint64 bytes;
    double shown; // in the unit
    const char16_t* unit;
};

// The rows stand on both sides of the change of unit: 1023 stays in bytes, 1024 turns into 1.0 of
// the next unit, and 2560 / 1024 gives 2.5. The 3LL makes the last product 64-bit, as 3221225472
// does not fit a 32-bit int.
const SizeCase kSizes[] = {
    {"Nothing", 0, 0, u"байт"},
    {"BelowAKilobyte", 1023, 1023, u"байт"},
    {"AKilobyte", 1024, 1.0, u"КБ"},
    {"AndAHalf", 2560, 2.5, u"КБ"},
    {"FiveMegabytes", 5 * 1024 * 1024, 5.0, u"МБ"},
    {"ThreeGigabytes", 3LL * 1024 * 1024 * 1024, 3.0, u"ГБ"},
};

class FileSize : public testing::TestWithParam<SizeCase>
{
};

TEST_P(FileSize, InRussianUnitsWithTheRegionalNumbers)
{
    const SizeCase& c = GetParam();
    // The expected number comes from the default locale, so the test holds under a decimal point
    // and a comma alike, while the unit stays Russian.
    const QString number =
        c.bytes < 1024 ? QLocale().toString(c.bytes) : QLocale().toString(c.shown, 'f', 1);
    EXPECT_EQ(fileSizeText(c.bytes), number + u' ' + QString::fromUtf16(c.unit));
}

INSTANTIATE_TEST_SUITE_P(FileDialog, FileSize, testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

class FileDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // A text left to the default locale now comes out in English and fails the Russian checks.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // Translators owned by the application would outlive the test. A QTranslator uninstalls
        // itself when destroyed, so the next test starts without it.
        qDeleteAll(
            QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly));
        QLocale::setDefault(QLocale::system());
    }

    // A file of size bytes last changed at when.
    QString file(const QString& name, qsizetype size, const QDateTime& when) const
    {
        const QString path = dir.filePath(name);
        writeFileBytes(path, QByteArray(size, 'x'));
        QFile changed(path);
        // ReadWrite keeps the bytes just written, where WriteOnly alone would empty the file. The
        // time is set after the writing, which would move it again. The checks are EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(changed.open(QIODevice::ReadWrite));
        EXPECT_TRUE(changed.setFileTime(when, QFileDevice::FileModificationTime));
        return path;
    }

    QTemporaryDir dir;
};

// On an English desktop, where the toolkit would say "Folder", "KiB" and
// "Jan".
TEST_F(FileDialogTest, TheColumnsSpeakRussian)
{
    // The one-digit day and month show the padding with zeros, and the 20 seconds must be dropped:
    // 03.01.2027 11:53.
    const QDateTime when(QDate(2027, 1, 3), QTime(11, 53, 20));
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"Отчёты"_s));
    // A folder, a file with an extension and a file without one; their order gives the row numbers
    // used below.
    const QStringList paths{dir.filePath(u"Отчёты"_s), file(u"лист.pdf"_s, 2560, when),
                            file(u"ошибки"_s, 10, when)};
    QStandardItemModel files(int(paths.size()), 4);
    for (int row = 0; row < paths.size(); ++row) {
        files.setData(files.index(row, 0), QFileInfo(paths[row]).fileName());
        // The item model knows nothing of sizes, kinds or dates, so the right texts can only be
        // had from the file at this path. The "English" in the other columns shows up if it is
        // passed through.
        files.setData(files.index(row, 0), paths[row], QFileSystemModel::FilePathRole);
        for (int column = 1; column < 4; ++column)
            files.setData(files.index(row, column), u"English"_s);
    }
    RussianFileColumns shown;
    shown.setSourceModel(&files);
    const auto text = [&](int row, int column) {
        return shown.index(row, column).data().toString();
    };
    EXPECT_EQ(text(0, RussianFileColumns::Name), u"Отчёты"_s);
    EXPECT_EQ(text(0, RussianFileColumns::Size), QString());
    EXPECT_EQ(text(0, RussianFileColumns::Kind), u"Папка"_s);
    EXPECT_EQ(text(1, RussianFileColumns::Size), fileSizeText(2560));
    EXPECT_EQ(text(1, RussianFileColumns::Kind), u"Файл PDF"_s);
    EXPECT_EQ(text(1, RussianFileColumns::Modified), u"03.01.2027 11:53"_s);
    EXPECT_EQ(text(2, RussianFileColumns::Kind), u"Файл"_s);
}

// Every word the dialog shows, bar the file names and the filter's own.
QStringList latinWords(const QFileDialog& dialog)
{
    // A run of two letters or more counts as a word; a single Latin letter passes.
    static const QRegularExpression latin(u"[A-Za-z]{2,}"_s);
    QStringList texts;
    // isVisible() also needs the parents shown, so call this on an open dialog: on a hidden one
    // the labels and buttons would all be skipped.
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible())
            texts << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible())
            texts << button->text() << button->toolTip();
    // Without a tree the headers are passed over silently; the caller checks separately that the
    // tree is there.
    const auto* tree = dialog.findChild<QTreeView*>(u"treeView"_s);
    for (int column = 0; tree && column < tree->model()->columnCount(); ++column)
        texts << tree->model()->headerData(column, Qt::Horizontal).toString();
    // The places on the left, bar the folders' own names.
    if (const auto* places = dialog.findChild<QListView*>(u"sidebar"_s))
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            // The sidebar keeps the address of a place in this role. The place at the bare "file:"
            // is named by the toolkit, the others after their folders, which may well be Latin.
            const QModelIndex place = places->model()->index(row, 0);
            if (place.data(Qt::UserRole + 1).toUrl() == QUrl(u"file:"_s))
                texts << place.data().toString();
        }
    QStringList found;
    for (const QString& text : texts)
        for (const auto& match : latin.globalMatch(text))
            found << match.captured();
    return found;
}

TEST_F(FileDialogTest, OpensOverItsWindowInRussianWithRoomForADateAndASize)
{
    // Comes before the dialog is opened, so that its texts are looked up in Russian.
    ASSERT_TRUE(installToolkitTranslation());
    QWidget window;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    // Half of 300 x 200 is taken off the centre, which puts the window mid-screen and leaves a
    // larger dialog room to share its centre without leaving the screen.
    window.setGeometry(QRect(room.center() - QPoint(150, 100), QSize(300, 200)));
    window.show();
    QString chosen;
    // The QPointer turns null when the dialog is destroyed, which the last check relies on.
    QPointer<QFileDialog> dialog = openFileDialog(
        &window, {u"Сохранить лист"_s, dir.filePath(u"лист.pdf"_s), u"Лист (*.pdf)"_s, u"pdf"_s},
        [&](const QString& path) { chosen = path; });
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(window.screen()->availableGeometry().contains(dialog->frameGeometry()));
    EXPECT_EQ(dialog->frameGeometry().center(), window.frameGeometry().center())
        << "over the window it came from";
    EXPECT_NE(dynamic_cast<RussianFileColumns*>(dialog->proxyModel()), nullptr);
    EXPECT_EQ(latinWords(*dialog), QStringList()) << latinWords(*dialog).join(u' ').toStdString();

    const auto* tree = dialog->findChild<QTreeView*>(u"treeView"_s);
    ASSERT_NE(tree, nullptr);
    // Measured in the tree's own font, so the widths hold at whatever font size the desktop has.
    const QFontMetrics metrics(tree->font());
    const QHeaderView* header = tree->header();
    EXPECT_GT(header->sectionSize(RussianFileColumns::Modified),
              metrics.horizontalAdvance(u"28.12.2000 20:58"_s));
    // 1048575 bytes, one short of a megabyte, where the number in kilobytes is at its longest.
    EXPECT_GT(header->sectionSize(RussianFileColumns::Size),
              metrics.horizontalAdvance(fileSizeText(1023 * 1024 + 1023)));

    // Emitted by hand in place of a press on the save button, to test just the way from the signal
    // to the callback.
    emit dialog->fileSelected(dir.filePath(u"лист.pdf"_s));
    EXPECT_EQ(chosen, dir.filePath(u"лист.pdf"_s));
    dialog->close();
    // A deferred deletion waits for the event loop, which does not run here, so it is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialog, nullptr);
}

} // namespace
} // namespace cifernok
