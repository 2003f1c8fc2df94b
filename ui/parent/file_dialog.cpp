// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_dialog.h"

#include "ui/frame/window_place.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <array>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Opens the toolkit's file dialog for a folder or for a file to save, and rewords and widens its
// detail columns. openFileDialog puts RussianFileColumns between the file system model and the
// list, so that data() words each size, kind and date as the list asks for it. ColumnWidener waits
// for the first show and then measures sample texts against the columns. The samples are made with
// the same date format and the same fileSizeText that data() uses, so a change to either carries
// over to the widths.
const QString kDateFormat = u"dd.MM.yyyy hh:mm"_s;

// The widest texts the columns show, and room for the sort arrow and the
// margins beside them.
constexpr int kColumnRoom = 36; // pixels

int widthFor(const QFontMetrics& metrics, std::initializer_list<QString> texts)
{
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest + kColumnRoom;
}

// The dialog's list in details, each column at least as wide as its widest
// value can be, and the dialog wide enough for the list.
void widenTheColumns(QFileDialog& dialog)
{
    // The list is found by the object name the toolkit gives it; when there is no such child, the
    // dialog keeps its widths.
    auto* tree = dialog.findChild<QTreeView*>(u"treeView"_s);
    if (!tree)
        return;
    const QFontMetrics metrics(tree->font());
    QHeaderView* header = tree->header();
    const QString modified =
        header->model()->headerData(RussianFileColumns::Modified, Qt::Horizontal).toString();
    // The size sample is 1048575 bytes, one short of the next unit: divided by 1024 it is
    // 1023.999, still under the limit, and one decimal rounds it to 1024.0 КБ, the longest number
    // a size can show below the last unit.
    const std::array<std::pair<int, int>, 4> wanted{{
        {RussianFileColumns::Name, widthFor(metrics, {u"Работа над ошибками — Александра.pdf"_s})},
        {RussianFileColumns::Size, widthFor(metrics, {fileSizeText(1023 * 1024 + 1023)})},
        {RussianFileColumns::Kind, widthFor(metrics, {u"Папка"_s, u"Файл JPEG"_s})},
        {RussianFileColumns::Modified,
         widthFor(metrics,
                  {QDateTime(QDate(2000, 12, 28), QTime(20, 58)).toString(kDateFormat), modified})},
    }};
    int total = 0;
    for (const auto& [column, width] : wanted) {
        // Columns are only ever widened here. The total is summed from what the header reports
        // afterwards, not from the width asked for.
        header->resizeSection(column, std::max(header->sectionSize(column), width));
        total += header->sectionSize(column);
    }
    // What the list lacks: with columns of 700 in all, a scroll bar of 15 and a frame of 1 on both
    // sides, 717 are needed, so a list 600 wide makes the dialog grow by 117. A list with room to
    // spare gives a negative number and changes nothing.
    const int grow = total + tree->verticalScrollBar()->sizeHint().width() +
                     2 * tree->frameWidth() - tree->width();
    if (grow > 0)
        dialog.resize(dialog.width() + grow, dialog.height());
}

// Widens the columns as the dialog is first shown: only then is the list
// laid out, and its room known. Installed after the dialog's placer, it acts
// first, so that the dialog is placed at its new width.
class ColumnWidener final : public QObject
{
public:
    explicit ColumnWidener(QFileDialog& dialog)
        : QObject(&dialog)
        , m_dialog(dialog)
    {
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_dialog && event->type() == QEvent::Show) {
            // Once only, so that showing the dialog again leaves the widths as they are by then.
            m_dialog.removeEventFilter(this);
            widenTheColumns(m_dialog);
        }
        // False lets the show event go on to the other filters and to the dialog.
        return false;
    }

private:
    QFileDialog& m_dialog;
};

} // namespace

QString fileSizeText(qint64 bytes)
{
    constexpr std::array<const char16_t*, 4> kUnits{u"КБ", u"МБ", u"ГБ", u"ТБ"};
    if (bytes < 1024)
        return u"%1 байт"_s.arg(QLocale().toString(bytes));
    double value = double(bytes) / 1024;
    std::size_t unit = 0;
    // 1536 bytes leave the loop at once as 1.5 КБ; 3145728 become 3072, then 3.0 МБ. The second
    // condition stops at the last unit, so larger sizes just get longer numbers in it.
    while (value >= 1024 && unit + 1 < kUnits.size()) {
        value /= 1024;
        ++unit;
    }
    return QLocale().toString(value, 'f', 1) + u' ' + QString::fromUtf16(kUnits[unit]);
}

QVariant RussianFileColumns::data(const QModelIndex& index, int role) const
{
    // Names, icons, alignment and the other roles pass through untouched. The source model is
    // tested here because the path below is asked of it directly.
    if (role != Qt::DisplayRole || index.column() == Name || !sourceModel())
        return QIdentityProxyModel::data(index, role);
    const QString path =
        sourceModel()
            ->data(mapToSource(index).siblingAtColumn(Name), QFileSystemModel::FilePathRole)
            .toString();
    if (path.isEmpty())
        return QIdentityProxyModel::data(index, role);
    const QFileInfo info(path);
    switch (index.column()) {
    case Size:
        return info.isDir() ? QString() : fileSizeText(info.size());
    case Kind:
        if (info.isDir())
            return info.isRoot() ? u"Диск"_s : u"Папка"_s;
        // The suffix is what follows the last dot: "a.tar.gz" is shown as "Файл GZ".
        return info.suffix().isEmpty() ? u"Файл"_s : u"Файл "_s + info.suffix().toUpper();
    case Modified:
        return info.lastModified().toString(kDateFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

QFileDialog* openFileDialog(QWidget* window, const FileRequest& request,
                            const std::function<void(const QString&)>& chosen)
{
    auto* dialog = new QFileDialog(window, request.title, request.start, request.filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (request.filter.isEmpty()) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setDefaultSuffix(request.suffix);
    }
    dialog->setProxyModel(new RussianFileColumns(dialog));
    dialog->setViewMode(QFileDialog::Detail);
    placeWindow(*dialog, window);
    new ColumnWidener(*dialog);
    // The window is the context of the connection, so chosen is not called once the window is
    // destroyed.
    QObject::connect(dialog, &QFileDialog::fileSelected, window, chosen);
    dialog->open();
    return dialog;
}

} // namespace cifernok
