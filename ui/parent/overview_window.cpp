// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview_window.h"

#include "assignment_window.h"
#include "class_mistakes_view.h"
#include "file_dialog.h"
#include "oversight/overview_export.h"
#include "oversight/overview_folder.h"
#include "oversight/report_snapshot.h"
#include "oversight/report_text.h"
#include "oversight/sharing_folder_rule.h"
#include "overview_model.h"
#include "overview_table.h"
#include "platform/interval_timer.h"
#include "platform/random_generator.h"
#include "records/assignment_status.h"
#include "records/worksheet.h"
#include "summary_window.h"
#include "ui/frame/controls.h"
#include "ui/frame/elided_label.h"
#include "ui/frame/window_frame.h"
#include "ui/frame/window_place.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <algorithm>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

// Shows the teacher a sortable, searchable table of children and turns its rows into summaries,
// worksheets, assignments and a CSV file. The constructor settles the class and its folders,
// builds the widgets, reads the folders and then sizes the window by what was read. Rows live in
// m_model and reach the table through m_sorted, so an index from the view is mapped back before it
// picks a row. Work on one child reads that child's copies again through m_copies, and saving
// tells its outcome through showStatus.
constexpr int kWidestColumn = 280; // pixels
// A class's rows, all in sight at the first opening where the screen has
// the room.
constexpr int kClassRows = 30;

// The computer is named only where the row has one, which tells apart the summaries of one child's
// rows from several computers: "… — Name (PC-2)" against plain "… — Name".
QString summaryTitle(const ChildRow& row)
{
    QString title = u"Сводка ошибок — "_s + row.name;
    if (!row.computer.isEmpty())
        title += u" ("_s + row.computer + u')';
    return title;
}

} // namespace

SavePathChooser csvSaveDialog()
{
    // Opened, not run: the window stays live under it, and its rows may
    // change while the parent picks a name.
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Сохранить обзор как CSV"_s,
                        QDir::home().filePath(u"Обзор учеников.csv"_s), u"CSV (*.csv)"_s, u"csv"_s},
                       chosen);
    };
}

OverviewWindow::OverviewWindow(const QString& folder, OverviewServices services, QWidget* parent)
    : OverviewWindow(QStringList{folder}, std::move(services), parent)
{
}

OverviewWindow::OverviewWindow(const QStringList& folders, OverviewServices services,
                               QWidget* parent)
    : QWidget(parent, designWindowFlags(TitleButtons::MinimizeAndClose))
    , m_given(overviewFolders(folders))
    , m_services(std::move(services))
{
    shapeWindow(*this, {u"overview"_s, u"Обзор учеников"_s, QSize()});

    m_model = new OverviewModel(this);
    m_model->setClock([this] { return now(); });
    m_sorted = new SortedRows(*m_model, this);
    // Comes before the widgets because the class picker is filled from m_classes and m_class, and
    // the folder row stands for m_folders.
    startOn(m_services.startClass);

    m_folderState = plainLabel(u"Label1"_s, this);
    m_folderState->setWordWrap(false);
    m_folderState->setWordWrap(true);
    m_folderState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_search = makeSearch();
    makeTable();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(makeFolderRow());
    layout->addWidget(m_search);
    layout->addWidget(makeTabs(), 1);
    layout->addWidget(makeApart());
    layout->addLayout(makeStatusLine());
    layout->addLayout(makeButtons());
    // From the top down: the folders' button, the search, the table, then
    // the buttons; the window opens in the table, where Enter opens the
    // selected row.
    // Of the two tabs' tables only the shown one takes the focus.
    setTabOrder(m_search, m_table);
    // The tab order can be set only now: the mistakes view, the apart table and the worksheet
    // button are made by the calls that fill the layout above.
    setTabOrder(m_table, m_classMistakes->table());
    setTabOrder(m_classMistakes->table(), m_classMistakes->children());
    setTabOrder(m_classMistakes->children(), m_apartTable);
    setTabOrder(m_apartTable, m_worksheet);
    m_table->setFocus();

    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    addSortKeys();

    m_roster = rosterOf(m_class);
    readTheFolders();
    showFolderState();
    // The widths are settled before showApart, which copies them to the apart table, and showApart
    // runs before fitToAClass, so that the height asked of the layout counts the apart block when
    // it is shown.
    fitToTheColumns();
    showApart();
    // A text already in the status line tells of something that went wrong, such as a list that
    // could not be read; the count of children must not overwrite it.
    if (m_status->text().isEmpty())
        tellRoster();
    fitToAClass();
    selectARow();
    // Last, so that neither of the two fits can undo the size or place decided here. Without
    // settings there is no store for a PlaceMemory to refer to, so none is passed.
    placeWindow(*this, parent,
                m_services.settings
                    ? std::optional<PlaceMemory>(PlaceMemory{*m_services.settings, u"overview"_s})
                    : std::nullopt);
}

void OverviewWindow::addSortKeys()
{
    for (int column = 0; column < SortedRows::kSortKeys && column < m_sorted->columnCount();
         ++column) {
        // The digit keys have consecutive codes, so place 0 gets Ctrl+1 and place 2 gets Ctrl+3.
        // The place is captured by value, as the loop variable is gone when the key is pressed.
        auto* key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + column)), this);
        connect(key, &QShortcut::activated, this, [this, column] { sortByKey(column); });
    }
}

void OverviewWindow::sortByKey(int place)
{
    const QHeaderView* header = m_table->horizontalHeader();
    // The key counts columns as they stand on the screen, while sorting needs the model's number.
    // With the model's column 4 dragged to the front, Ctrl+1 asks for place 0 and gets 4.
    const int column = header->logicalIndex(place);
    // Descending only when this very column is already sorted ascending; a column sorted
    // descending, or another column, starts at ascending. Pressing the same key three times from
    // another column gives ascending, descending, ascending.
    const Qt::SortOrder order = header->sortIndicatorSection() == column &&
                                        header->sortIndicatorOrder() == Qt::AscendingOrder
                                    ? Qt::DescendingOrder
                                    : Qt::AscendingOrder;
    m_table->sortByColumn(column, order);
    // The selected row stays selected; it is brought into sight.
    m_table->scrollTo(m_table->currentIndex());
}

void OverviewWindow::selectARow()
{
    // A selection the teacher made is left alone, and an empty table has no index to select. A
    // search may filter the selected row away, which also removes it from the selection, so this
    // is called again after each change of the search text.
    if (m_table->selectionModel()->hasSelection() || m_sorted->rowCount() == 0)
        return;
    // The Rows flag matters: the selection model's selectedRows, on which the buttons depend,
    // counts a row only when it is selected in every column.
    m_table->selectionModel()->setCurrentIndex(
        m_sorted->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void OverviewWindow::makeTable()
{
    m_table = new QTableView(this);
    m_table->setObjectName(u"Table1"_s);
    m_table->setAccessibleName(u"Ученики"_s);
    // m_sorted is declared as the plain proxy class, but the constructor puts a SortedRows into it
    // before calling this, which is what makes the cast valid.
    shapeOverviewTable(*m_table, static_cast<SortedRows&>(*m_sorted));
    // Activated by a double click and by Enter alike.
    connect(m_table, &QAbstractItemView::activated, this, &OverviewWindow::activate);
}

// How the last save went, on a line of its own: beside a row of buttons a
// narrow window would leave it no room.
QHBoxLayout* OverviewWindow::makeStatusLine()
{
    m_status = new ElidedLabel(this);
    m_status->setObjectName(u"Label2"_s);
    m_reason = new ElidedLabel(this);
    m_reason->setObjectName(u"Label3"_s);
    auto* line = new QHBoxLayout;
    line->addWidget(m_status);
    // The stretch gives the reason the spare width, so that it follows directly after the status
    // text.
    line->addWidget(m_reason, 1);
    return line;
}

// The row of buttons under the table, on the right.
QHBoxLayout* OverviewWindow::makeButtons()
{
    auto* csv = new QPushButton(u"Сохранить как CSV…"_s, this);
    csv->setObjectName(u"Command1"_s);
    connect(csv, &QPushButton::clicked, this, [this] {
        m_services.chooseCsv(this, [this](const QString& path) { saveCsvTo(path); });
    });

    m_worksheet = new QPushButton(u"Лист для работы над ошибками…"_s, this);
    m_worksheet->setObjectName(u"Command2"_s);
    m_worksheet->setEnabled(false);
    connect(m_worksheet, &QPushButton::clicked, this, &OverviewWindow::makeWorksheet);
    m_assignment = new QPushButton(u"Задание…"_s, this);
    m_assignment->setObjectName(u"Command5"_s);
    m_assignment->setEnabled(false);
    connect(m_assignment, &QPushButton::clicked, this, &OverviewWindow::openAssignment);
    // A worksheet needs exactly one selected row, an assignment at least one: with three rows
    // selected the first button is off and the second on. The signal comes from the selection
    // model the table has now; setting another model on the table later would replace it and cut
    // the buttons off, so makeTable has to run first.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_worksheet->setEnabled(selectedRow() != nullptr);
        m_assignment->setEnabled(!selectedRows().empty());
    });

    QPushButton* classSheets = makeClassSheetsButton();

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_worksheet);
    buttons->addWidget(classSheets);
    buttons->addWidget(m_assignment);
    buttons->addWidget(csv);
    // In the order they are read: the table, then the buttons from the left.
    setTabOrder(m_table, m_worksheet);
    setTabOrder(m_worksheet, classSheets);
    setTabOrder(classSheets, m_assignment);
    setTabOrder(m_assignment, csv);
    addPaperButtons(*buttons, csv);
    return buttons;
}

QLineEdit* OverviewWindow::makeSearch()
{
    auto* search = new QLineEdit(this);
    search->setObjectName(u"Text1"_s);
    search->setPlaceholderText(u"Найти ученика по имени (Ctrl+F)"_s);
    search->setAccessibleName(u"Найти ученика по имени"_s);
    search->setClearButtonEnabled(true);
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Matched as plain text, so a dot or a bracket in a name has no special meaning, and
        // trimmed, so a stray space at either end does not hide rows. Both tables follow the one
        // search field.
        m_sorted->setFilterFixedString(text.trimmed());
        m_apartSorted->setFilterFixedString(text.trimmed());
        selectARow();
    });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, search, [search] {
        search->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces it instead of adding to it.
        search->selectAll();
    });
    return search;
}

// As wide as every column needs, where the screen has the room.
void OverviewWindow::fitToTheColumns()
{
    // Measured afresh from the contents, then cut to kWidestColumn: a column needing 412 pixels
    // gets 280, one needing 90 keeps 90.
    m_table->resizeColumnsToContents();
    // A long reason why a report was not read stays in its tooltip.
    QHeaderView* header = m_table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, std::min(header->sectionSize(column), kWidestColumn));
    const QMargins margins = layout()->contentsMargins();
    const int wanted = m_table->horizontalHeader()->length() + 2 * m_table->frameWidth() +
                       m_table->verticalScrollBar()->sizeHint().width() + margins.left() +
                       margins.right();
    // The lower bound is applied before the screen's, so a small screen wins. Columns and edges of
    // 935 pixels give 935 on a screen 1920 wide and 760 on one 800 wide; on one 640 wide even the
    // minimum shrinks to 600.
    int width = std::max(wanted, 640);
    if (const QScreen* screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() - 40);
    resize(width, height());
}

void OverviewWindow::fitToAClass()
{
    const int rows = kClassRows * m_table->verticalHeader()->defaultSectionSize() +
                     m_table->horizontalHeader()->sizeHint().height() + 2 * m_table->frameWidth();
    // The label, the search and the buttons as the layout wants them.
    const int around = layout()->sizeHint().height() - m_table->sizeHint().height();
    int height = rows + around;
    if (const QScreen* screen = this->screen()) {
        const QMargins frame = frameMargins(*this);
        // resize sets the size without the window's frame, so the frame is taken off the room
        // first. With 1040 pixels available and a frame of 30 above and 8 below, the height is at
        // most 1002.
        height =
            std::min(height, screen->availableGeometry().height() - frame.top() - frame.bottom());
    }
    resize(width(), height);
}

OverviewWindow::~OverviewWindow() = default;

// The clock given to both row models and the time handed to saveOverview, read through
// m_services.time so that they agree with the other parts using that source.
QDateTime OverviewWindow::now() const
{
    return QDateTime(m_services.time.today(), m_services.time.timeOfDay());
}

void OverviewWindow::activate(const QModelIndex& index)
{
    const QModelIndex source = m_sorted->mapToSource(index);
    if (!source.isValid())
        return;
    const ChildRow& row = m_model->rows()[std::size_t(source.row())];
    // Nothing came from the child to open.
    if (isNoCopyFolder(row.folder)) {
        showStatus(u"Сводку не открыть"_s, u"от ученика «%1» нет копии"_s.arg(row.name));
        return;
    }
    openSummary(row.folder);
}

// Reads the child's copies anew on every call, so the result is the state at that moment and does
// not follow later changes. A folder m_copies has no child for gives the text of an empty report,
// not a null pointer.
std::shared_ptr<const ReportSnapshot> OverviewWindow::snapshotOf(const QString& folder) const
{
    const std::optional<ClassRow> child = m_copies->childOf(folder);
    return std::make_shared<const ReportSnapshot>(copiedReportBoxText(
        child ? readChildReports(*child, m_services.rows.readReport) : ReportItems{}));
}

SummaryWindow* OverviewWindow::openSummary(const QString& folder)
{
    // Looks in both tables' rows, so a child apart from the list can be opened too. An unknown
    // folder, or a row standing for a child without a copy, gives null and opens nothing.
    const ChildRow* row = rowOf(folder);
    if (!row || isNoCopyFolder(folder))
        return nullptr;
    const QString title = summaryTitle(*row);
    // The map's entry is created empty at a folder's first opening, and its QPointer turns null
    // again when the window is destroyed, so a stale pointer is never reused.
    return reopen(m_summaries[folder], [&] {
        auto* summary = new SummaryWindow(snapshotOf(folder), this, nullptr, &m_services.time);
        summary->setWindowTitle(title);
        placeWindow(*summary, this,
                    m_services.settings ? std::optional<PlaceMemory>(
                                              PlaceMemory{*m_services.settings, u"summary"_s})
                                        : std::nullopt);
        return summary;
    });
}

std::optional<QString> OverviewWindow::assignmentsFolder() const
{
    return m_services.settings ? m_services.settings->teacherAssignmentsFolder() : std::nullopt;
}

// Takes the row by value and hands back the changed one, so the model's row stays as it was until
// updateRow is called. Without a remembered folder the row comes back unchanged. The lookup goes
// by the child's name, not by the copy's folder.
ChildRow OverviewWindow::withWritten(ChildRow row) const
{
    if (const std::optional<QString> folder = assignmentsFolder())
        row.assignmentGiven = writtenAssignmentGiven(*folder, row.name);
    return row;
}

// A worksheet is one child's: with rows of several selected, none is.
const ChildRow* OverviewWindow::selectedRow() const
{
    const std::vector<const ChildRow*> rows = selectedRows();
    return rows.size() == 1 ? rows.front() : nullptr;
}

// In the order the view shows them.
std::vector<const ChildRow*> OverviewWindow::selectedRows() const
{
    QModelIndexList selected = m_table->selectionModel()->selectedRows();
    // The selection model promises no order. Sorting is by the view's row before the mapping,
    // since rows 4 and 1 of the view may well be 0 and 7 in the model. The pointers returned refer
    // to rows the model holds, so they must not be kept across a change of the rows.
    std::ranges::sort(selected, {}, &QModelIndex::row);
    std::vector<const ChildRow*> rows;
    for (const QModelIndex& index : selected) {
        const QModelIndex source = m_sorted->mapToSource(index);
        if (source.isValid())
            rows.push_back(&m_model->rows()[std::size_t(source.row())]);
    }
    return rows;
}

// A child's rows from several computers are one child, with the kinds of
// all of them, as the command takes them.
AssignmentWindow* OverviewWindow::openAssignment()
{
    std::vector<ChildChoice> children;
    for (const ChildRow* row : selectedRows()) {
        const QString name = row->name.trimmed();
        // The first row in view order stands for the child. Names are compared trimmed but with
        // their case: "Name" from one computer and "Name " from another become one choice, "name"
        // would be a second.
        if (std::ranges::find(children, name, &ChildChoice::child) != children.end())
            continue;
        // The kinds of all the child's copies, read as one report.
        const std::optional<ClassRow> child = m_copies->childOf(row->folder);
        children.push_back(
            {name, child ? worksheetKinds(readChildReports(*child, m_services.rows.readReport).text,
                                          m_services.time)
                         : std::vector<ErrorKind>{}});
    }
    if (children.empty())
        return nullptr;
    // One assignment window at a time: the open one was made for an earlier selection, and its
    // children are fixed when it is built.
    if (m_assignmentWindow)
        m_assignmentWindow->close();
    AssignmentServices services{m_services.time, m_services.settings};
    // Replaced only when a chooser was given; otherwise the one AssignmentServices starts with
    // stays. An empty function must not take its place.
    if (m_services.chooseAssignmentsFolder)
        services.chooseFolder = m_services.chooseAssignmentsFolder;
    services.sharingFolder = folder();
    m_assignmentWindow = new AssignmentWindow(std::move(children), std::move(services), this);
    connect(m_assignmentWindow, &AssignmentWindow::written, this, &OverviewWindow::showWritten);
    m_assignmentWindow->show();
    return m_assignmentWindow;
}

// What was written now stands in the rows' column.
void OverviewWindow::showWritten()
{
    // A copy, because updateRow changes the model's rows while the loop is still going through
    // them.
    const std::vector<ChildRow> rows = m_model->rows();
    for (const ChildRow& row : rows)
        m_model->updateRow(withWritten(row));
}

// Drawn from the copy as it is at the press, and for the child whose row it
// is: the name on the page is the row's, never this computer's child's.
void OverviewWindow::makeWorksheet()
{
    const ChildRow* row = selectedRow();
    if (!row)
        return;
    // A row with a problem is answered with that problem, before its copies are read.
    if (!row->problem.isEmpty()) {
        showStatus(u"Лист не составлен"_s, row->problem);
        return;
    }
    // Seeded anew at each press, so two sheets drawn from the same copy need not be alike.
    RandomGenerator random = RandomGenerator::fromEntropy();
    const WorksheetPlan plan =
        planWorksheet(snapshotOf(row->folder)->shownText(), row->name, m_services.time, random);
    const auto* sheet = std::get_if<Worksheet>(&plan);
    if (!sheet) {
        const WorksheetOutcome nothing = nothingToPractiseOutcome();
        showStatus(nothing.status, nothing.reason);
        return;
    }
    // The sheet is captured by value: the chooser may return at once and call back after plan is
    // gone. The child's name travels in the sheet, so a row selected meanwhile does not change
    // whose sheet is saved.
    m_services.chooseWorksheet(this, sheet->childName, [this, sheet = *sheet](const QString& path) {
        saveWorksheet(sheet, path);
    });
}

void OverviewWindow::saveWorksheet(const Worksheet& sheet, QString path)
{
    // Done before the refusal is asked, so that the path checked is the one written. "sheet"
    // becomes "sheet.pdf", "sheet.PDF" stays, and "sheet.txt" becomes "sheet.txt.pdf".
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    if (const std::optional<QString> refused = refusal(path)) {
        showStatus(u"Не удалось сохранить лист в файл "_s + QFileInfo(path).fileName(), *refused);
        return;
    }
    const WorksheetOutcome outcome = saveWorksheetTo(sheet, path);
    showStatus(outcome.status, outcome.reason);
}

void OverviewWindow::saveCsvTo(QString path)
{
    if (!path.endsWith(u".csv"_s, Qt::CaseInsensitive))
        path += u".csv"_s;
    const QString name = QFileInfo(path).fileName();
    const QString failed = u"Не удалось сохранить обзор в файл "_s + name;
    // Asked with the suffix already in place and before anything is written, so a refused path is
    // left untouched.
    if (const std::optional<QString> refused = refusal(path)) {
        showStatus(failed, *refused);
        return;
    }
    // The children of the class's list, then those apart from it.
    const std::vector<ChildRow> rows = sortedByName(m_model->rows());
    const std::vector<ChildRow> apart = sortedByName(m_apartModel->rows());
    // Takes the models' rows, not the view's, so a search in progress leaves no child out of the
    // file. The rows apart go in only while a list is applied. An empty result means success, a
    // text says why it failed.
    if (const std::optional<QString> failure =
            m_roster ? saveOverview(rows, apart, now(), path) : saveOverview(rows, now(), path)) {
        showStatus(failed, *failure);
        return;
    }
    showStatus(u"Обзор сохранён в файл "_s + name);
}

// Replaces both labels at every call, so a success also clears the reason of an earlier failure.
// The colon joins the two into one sentence. Empty text leaves the line empty, which showClass
// relies on.
void OverviewWindow::showStatus(const QString& text, const QString& reason)
{
    m_status->setText(text);
    m_reason->setText(reason.isEmpty() ? QString() : u": "_s + reason);
}

} // namespace cifernok
