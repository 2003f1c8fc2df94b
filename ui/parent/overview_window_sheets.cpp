// SPDX-License-Identifier: GPL-3.0-or-later

// The worksheets of the whole class, or of the children chosen, in one PDF.

#include "overview_window.h"

#include "file_dialog.h"
#include "oversight/class_worksheets.h"
#include "oversight/report_snapshot.h"
#include "oversight/sharing_folder_rule.h"
#include "overview_model.h"
#include "platform/interval_timer.h"
#include "platform/random_generator.h"
#include "worksheet_document.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

// Makes one PDF of worksheets for several children, from the button to the saved file. A press
// gathers the rows, turns each into a child whose report text is fetched through a function, and
// plans the sheets before any path is asked for. The finished plan waits in the chooser's
// callback, and the path chosen takes it on to the saving. The saving first checks that the path
// is not in a folder the overview reads. Failures and the count of sheets saved are told through
// showStatus.
SavePathChooser classWorksheetsDialog()
{
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window,
                       {u"Сохранить листы для всего класса"_s,
                        QDir::home().filePath(u"Работа над ошибками — класс.pdf"_s),
                        u"PDF (*.pdf)"_s, u"pdf"_s},
                       chosen);
    };
}

// Needs the table to have its model already: setting a model gives the view a new selection model,
// and the connection below would stay with the old one.
QPushButton* OverviewWindow::makeClassSheetsButton()
{
    auto* button = new QPushButton(u"Листы для всего класса…"_s, this);
    button->setObjectName(u"Command6"_s);
    connect(button, &QPushButton::clicked, this, &OverviewWindow::makeClassWorksheets);
    // The bound of two is the one classSheetsRows() uses, so the tip names the children the press
    // will take; change both together.
    const auto tellWhom = [this, button] {
        button->setToolTip(selectedRows().size() >= 2
                               ? u"Листы выбранных учеников в одном PDF, ответы в конце"_s
                               : u"Листы всех учеников таблицы в одном PDF, ответы в конце"_s);
    };
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, tellWhom);
    // The signal comes only with a change, so the first tip is set by hand.
    tellWhom();
    return button;
}

// The first row is selected as the window opens, and one child's worksheet
// has a button of its own: a single row selected still means the class.
std::vector<const ChildRow*> OverviewWindow::classSheetsRows() const
{
    if (std::vector<const ChildRow*> chosen = selectedRows(); chosen.size() >= 2)
        return chosen;
    std::vector<const ChildRow*> rows;
    // Walking the proxy leaves out the rows the search hides and keeps the view's order. If view
    // row 0 stands for source row 7, the first pointer is to rows()[7]. The pointers are into the
    // model's own rows, so use them before those change.
    for (int row = 0; row < m_sorted->rowCount(); ++row) {
        const QModelIndex source = m_sorted->mapToSource(m_sorted->index(row, 0));
        if (source.isValid())
            rows.push_back(&m_model->rows()[std::size_t(source.row())]);
    }
    return rows;
}

// Drawn from the copies as they are at the press, as one child's is.
void OverviewWindow::makeClassWorksheets()
{
    std::vector<ClassChild> children;
    // The lambda copies the folder, not the row's pointer, and takes the snapshot only when it is
    // called.
    for (const ChildRow* row : classSheetsRows())
        children.push_back({row->name, row->problem, [this, folder = row->folder] {
                                return snapshotOf(folder)->shownText();
                            }});
    RandomGenerator random = RandomGenerator::fromEntropy();
    ClassWorksheets planned = planClassWorksheets(children, m_services.time, random);
    // An empty plan ends here without a dialog: either there were no children, or none of them got
    // a sheet and the reasons are told.
    if (planned.sheets.empty()) {
        showStatus(u"Листы не составлены"_s,
                   children.empty() ? u"в таблице нет учеников"_s : leftOutText(planned.leftOut));
        return;
    }
    // The callback owns the plan, as the path may come after this method has returned. The sheets
    // saved are those planned at the press, even if the rows have changed since.
    m_services.chooseClassWorksheets(
        this, [this, planned = std::move(planned)](const QString& path) {
            saveClassWorksheets(planned.sheets, leftOutText(planned.leftOut), path);
        });
}

void OverviewWindow::saveClassWorksheets(const std::vector<Worksheet>& sheets,
                                         const QString& leftOut, QString path)
{
    // "class.PDF" stays as it is, while "class" becomes "class.pdf" and "class.txt" becomes
    // "class.txt.pdf". This comes before the refusal, so that the path checked is the path
    // written.
    if (!path.endsWith(u".pdf"_s, Qt::CaseInsensitive))
        path += u".pdf"_s;
    const QString name = QFileInfo(path).fileName();
    std::optional<QString> failure = refusal(path);
    if (!failure)
        failure = saveWorksheetsPdf(sheets, path);
    if (failure) {
        showStatus(u"Не удалось сохранить листы в файл "_s + name, *failure);
        return;
    }
    showStatus(u"Листы ("_s + QString::number(sheets.size()) + u") сохранены в файл "_s + name,
               leftOut);
}

} // namespace cifernok
