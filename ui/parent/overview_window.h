// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_folder_watch.h"
#include "oversight/class_roster.h"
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
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPagedPaintDevice;
class QPrinter;
class QModelIndex;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;

namespace cifernok {

class AssignmentWindow;
class ClassMistakesView;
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
// The desktop's save dialog for the table on paper, as a PDF.
SavePathChooser overviewPdfDialog();
// The same for the class's mistakes on paper.
SavePathChooser classMistakesPdfDialog();
// The desktop's dialog for a folder to add to the overview.
SavePathChooser folderDialog();
// The folders as the overview reads them: each once, clean and absolute,
// in the order given.
QStringList overviewFolders(const QStringList& folders);
// The desktop's save dialog for the class's worksheets in one PDF.
SavePathChooser classWorksheetsDialog();
// The desktop's dialog for the text file of a class's list.
SavePathChooser rosterDialog();

struct OverviewServices
{
    TimeSource& time;
    ChildRowSource rows = copiedReports();
    SavePathChooser chooseCsv = csvSaveDialog();
    SavePathChooser choosePdf = overviewPdfDialog();
    SavePathChooser chooseClassMistakesPdf = classMistakesPdfDialog();
    WorksheetPathChooser chooseWorksheet = worksheetSaveDialog();
    SavePathChooser chooseFolder = folderDialog();
    SavePathChooser chooseClassWorksheets = classWorksheetsDialog();
    SavePathChooser chooseRoster = rosterDialog();
    // Where the windows keep their sizes and places, and the teacher's
    // assignments folder is remembered; none kept without.
    std::optional<ProgramSettings> settings{};
    std::function<void(QWidget*, const QString&, const std::function<void(const QString&)>&)>
        chooseAssignmentsFolder{};
    // The class the command line started the window with: --class NAME's as
    // the teacher keeps it, its list replaced by --roster's; for a --roster
    // without --class, a class without a name or folders of its own, of that
    // list. The folders given beside it are the window's own folders.
    std::optional<TeacherClass> startClass{};
};

// "Обзор учеников": a row for every child in the teacher's folders, made of
// all the child's copies (oversight/class_overview.h), kept up to date as
// copies arrive, sortable by every column and opened with the children who
// need the teacher most on top, filtered by a search for a name (Ctrl+F);
// the table as shown goes on paper or into a PDF; a row opens that child's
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
    const QString& folder() const { return m_folders.isEmpty() ? m_noFolder : m_folders.front(); }
    const QStringList& folders() const { return m_folders; }
    QTableView* table() const { return m_table; }
    QLineEdit* search() const { return m_search; }
    // "Ученики" with the table, then "Ошибки класса".
    QTabWidget* tabs() const { return m_tabs; }
    ClassMistakesView* classMistakes() const { return m_classMistakes; }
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
    // The tab in front as shown, the table sorted and filtered or the
    // class's mistakes, as a PDF at path; told in the window as saveCsvTo
    // tells.
    void savePdfTo(QString path);
    // The tab in front as shown on printer's pages; a printer that writes a
    // file writes it as savePdfTo does.
    void printOn(QPrinter& printer);
    // The worksheet of the selected row's child, from the copy as it is now,
    // to the path the parent chooses; told in the window as saveCsvTo tells.
    void makeWorksheet();
    // The teacher's classes ("Класс:"): the folders kept without a class
    // first, then each class the teacher keeps (teacherClasses).
    QComboBox* classPicker() const { return m_classPicker; }
    // The class shown, by its place among the teacher's classes; kNoClass
    // for the folders without a class.
    static constexpr int kNoClass = -1;
    int shownClass() const { return m_class; }
    // Reads the class's folders anew, each child a row within this class
    // only, applies its list and tells it in the title.
    void showClass(int index);
    // Keeps a new class of that name, without folders, and shows it; why
    // not when the name is empty or another class's.
    std::optional<QString> addClass(const QString& name);
    // Reads the list of children at path, keeps it as the list of the class
    // shown and applies it; a list that cannot be read changes nothing and
    // says why.
    void useRoster(const QString& path);
    // The copies of children not on the class's list, under its heading;
    // hidden while there are none.
    QTableView* apartTable() const { return m_apartTable; }
    const OverviewModel& apartModel() const { return *m_apartModel; }

    // Reads the folder too from now on and keeps it among the folders of the
    // class shown; told in the window.
    void addFolder(const QString& folder);
    // Stops reading and watching the folder and forgets it among the
    // teacher's folders; told in the window. The last one too.
    void removeFolder(const QString& folder);
    // One PDF of the worksheets of the children of the selected rows, or of
    // every row shown while fewer than two are selected: each child's pages,
    // then all the keys, to the path the teacher chooses; told in the window
    // as saveCsvTo tells, with the children left without a sheet and why.
    void makeClassWorksheets();
    // The teacher's assignment for the children of the selected rows, each
    // preset to the kinds of that child's copies.
    AssignmentWindow* openAssignment();

private:
    void makeTable();
    // The table's tab and the class's mistakes', with Ctrl+Tab and
    // Ctrl+PgDown to the next one, Ctrl+Shift+Tab and Ctrl+PgUp back.
    QTabWidget* makeTabs();
    // Ctrl+1 to Ctrl+9 sort by the columns from the left, the keyboard's
    // way to the headings' clicks; again, the other way round.
    void addSortKeys();
    void sortByKey(int place);
    // The first row selected while none is, so that what works on the
    // selected row works at once.
    void selectARow();
    QLayout* makeFolderRow();
    // "Класс:", "Новый класс…" and "Список класса…" before the folders'
    // buttons.
    void addClassControls(QHBoxLayout& row);
    void fillClassPicker();
    // The heading and table of the rows apart from the list.
    QWidget* makeApart();
    void showApart();
    // The class the window opens on: the one the command line gave, or the
    // folders without a class; the folders given belong to it.
    void startOn(const std::optional<TeacherClass>& start);
    // "Обзор учеников", and the name of the class shown.
    void showClassTitle();
    // The folders and the list of a class as the window reads them.
    QStringList foldersOf(int index) const;
    QStringList keptFolders() const;
    [[nodiscard]] bool keepFolders(const QStringList& folders);
    [[nodiscard]] bool keepClasses() const;
    std::optional<ClassRoster> rosterOf(int index);
    void tellRoster();
    const ChildRow* rowOf(const QString& folder) const;
    QHBoxLayout* makeStatusLine();
    QHBoxLayout* makeButtons();
    QLineEdit* makeSearch();
    // "Печать…" and "Сохранить в PDF…", after the other buttons.
    void addPaperButtons(QHBoxLayout& buttons, QWidget* before);
    void print();
    // The tab in front, under its heading.
    void printPaper(QPagedPaintDevice& device) const;
    std::optional<QString> pdfFailure(const QString& path, const QPrinter* like) const;
    void tellPdf(const QString& path, const std::optional<QString>& failure);
    QString paperHeading() const;
    // The table's columns in the order the header shows them.
    std::vector<int> shownColumns() const;
    // Tall enough for a class's rows, where the screen has the room.
    void fitToAClass();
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
    std::vector<const ChildRow*> selectedRows() const;
    void showWritten();
    // The row with what the teacher's computer wrote for its child in the
    // assignments folder it remembers.
    ChildRow withWritten(ChildRow row) const;
    std::optional<QString> assignmentsFolder() const;
    void saveWorksheet(const Worksheet& sheet, QString path);
    QPushButton* makeClassSheetsButton();
    std::vector<const ChildRow*> classSheetsRows() const;
    void saveClassWorksheets(const std::vector<Worksheet>& sheets, const QString& leftOut,
                             QString path);
    std::shared_ptr<const ReportSnapshot> snapshotOf(const QString& folder) const;

    QStringList m_folders;
    std::vector<TeacherClass> m_classes;
    int m_class = kNoClass;
    // The class the window opened on, which the folders and the list given
    // belong to.
    int m_givenClass = kNoClass;
    QString m_givenRoster;
    std::optional<ClassRoster> m_roster;
    // Those given as the window opened, clean and absolute: read, never kept.
    QStringList m_given;
    const QString m_noFolder;
    OverviewServices m_services;
    OverviewModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_table = nullptr; // Table1
    QTabWidget* m_tabs = nullptr;
    ClassMistakesView* m_classMistakes = nullptr;
    QLabel* m_folderState = nullptr; // Label1
    QComboBox* m_classPicker = nullptr;
    OverviewModel* m_apartModel = nullptr;
    QSortFilterProxyModel* m_apartSorted = nullptr;
    QWidget* m_apart = nullptr;
    QLabel* m_apartHeading = nullptr;
    QTableView* m_apartTable = nullptr;
    QLabel* m_status = nullptr; // Label2, how the last save went
    QLabel* m_reason = nullptr; // Label3, why it failed

    QLineEdit* m_search = nullptr;         // Text1, the rows whose names hold it
    QPushButton* m_worksheet = nullptr;    // Command2, enabled while one row is selected
    QPushButton* m_assignment = nullptr;   // Command5, enabled while rows are selected
    QPushButton* m_removeFolder = nullptr; // enabled while a folder is read
    QPointer<AssignmentWindow> m_assignmentWindow;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<OverviewCopies> m_copies;
    std::map<QString, QPointer<SummaryWindow>> m_summaries;
};

} // namespace cifernok
