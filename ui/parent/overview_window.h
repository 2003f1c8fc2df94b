// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_folder_watch.h"
#include "overview_copies.h"
#include "platform/program_settings.h"
#include "records/child_overview.h"
#include "worksheet_file.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QHBoxLayout;
class QLabel;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace cifernok {

class OverviewModel;
class ReportSnapshot;
class SummaryWindow;
class TimeSource;

// Asks the parent where a file goes and calls chosen with the path; never
// when the parent gives none. It may return first and call later, as a
// dialog opened without an event loop of its own does.
using SavePathChooser =
    std::function<void(QWidget* window, const std::function<void(const QString&)>& chosen)>;
// The desktop's save dialog for a CSV table.
SavePathChooser csvSaveDialog();
// The desktop's dialog for a folder to add to the overview.
SavePathChooser folderDialog();

struct OverviewServices
{
    TimeSource& time;
    ChildRowSource rows = copiedReports();
    SavePathChooser chooseCsv = csvSaveDialog();
    WorksheetPathChooser chooseWorksheet = worksheetSaveDialog();
    SavePathChooser chooseFolder = folderDialog();
    // Where the windows keep their sizes and places; none kept without.
    std::optional<ProgramSettings> settings{};
};

// "Обзор учеников": a row for every child in the teacher's folders, made of
// all the child's copies (oversight/class_overview.h), kept up to date as
// copies arrive, sortable by every column; a row opens that child's
// summary, the table is saved as CSV, and the selected child's copies give a
// worksheet aimed at that child's mistakes. The folders are those given and
// those the teacher added ("Добавить папку…"), kept in the settings
// (overview/folders). It only reads the folders: nothing it does writes
// there, not even a file saved by the parent.
class OverviewWindow : public QWidget
{
    Q_OBJECT
public:
    OverviewWindow(const QStringList& folders, OverviewServices services,
                   QWidget* parent = nullptr);
    OverviewWindow(const QString& folder, OverviewServices services, QWidget* parent = nullptr);
    ~OverviewWindow() override;

    const OverviewModel& model() const { return *m_model; }
    // The first folder read, cleaned and absolute; and all of them.
    const QString& folder() const { return m_folders.front(); }
    const QStringList& folders() const { return m_folders; }
    QTableView* table() const { return m_table; }
    // What tells the window of the folder's changes; a test calls its
    // handler as the system's watcher would.
    ChildFolderWatch& watch() { return *m_copies->watchOf(folder()); }
    // The same for any folder read, a computer's folder in one among them;
    // nothing for one that is not.
    ChildFolderWatch* watchOf(const QString& folder) { return m_copies->watchOf(folder); }

    // The table by name, as a CSV file at path, telling in the window how it
    // went and, when it failed, why.
    void saveCsvTo(QString path);
    // The child's summary over the copied report as it is now; one window a
    // subfolder, brought to the front when it is open.
    SummaryWindow* openSummary(const QString& folder);
    // The worksheet of the selected row's child, from the copy as it is now,
    // to the path the parent chooses; told in the window as saveCsvTo tells.
    void makeWorksheet();
    // Reads the folder too from now on and keeps it among the teacher's
    // folders; told in the window.
    void addFolder(const QString& folder);

private:
    void makeTable();
    // Ctrl+1 to Ctrl+9 sort by the columns from the left, the keyboard's
    // way to the headings' clicks; again, the other way round.
    void addSortKeys();
    void sortByKey(int column);
    // The first row selected while none is, so that what works on the
    // selected row works at once.
    void selectARow();
    QHBoxLayout* makeFolderRow();
    QHBoxLayout* makeButtons();
    // The rows of every subfolder, and a watch on the folder and on each.
    void readTheFolders();
    QDateTime now() const;
    void showChanged(const std::set<QString>& rows);
    std::optional<QString> refusal(const QString& path) const;
    void showFolderState();
    void fitToTheColumns();
    void showStatus(const QString& text, const QString& reason = {});
    void activate(const QModelIndex& index);
    const ChildRow* selectedRow() const;
    void saveWorksheet(const Worksheet& sheet, QString path);
    std::shared_ptr<const ReportSnapshot> snapshotOf(const QString& folder) const;

    QStringList m_folders;
    OverviewServices m_services;
    OverviewModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_table = nullptr;   // Table1
    QLabel* m_folderState = nullptr; // Label1
    QLabel* m_status = nullptr;      // Label2, how the last save went
    QLabel* m_reason = nullptr;      // Label3, why it failed

    QPushButton* m_worksheet = nullptr; // Command2, enabled while a row is selected
    std::unique_ptr<OverviewCopies> m_copies;
    std::map<QString, QPointer<SummaryWindow>> m_summaries;
};

} // namespace cifernok
