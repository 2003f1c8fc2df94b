// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's folders: those it reads, the button that adds one, what
// the window says of them, and the rule that nothing is saved in any.

#include "overview_window.h"

#include "file_dialog.h"
#include "oversight/overview_folder.h"
#include "oversight/sharing_folder_rule.h"
#include "overview_model.h"
#include "summary_window.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace cifernok {

using namespace Qt::Literals::StringLiterals;

SavePathChooser folderDialog()
{
    return [](QWidget* window, const std::function<void(const QString&)>& chosen) {
        openFileDialog(window, {u"Добавить папку в обзор"_s, QDir::homePath()}, chosen);
    };
}

QStringList overviewFolders(const QStringList& folders)
{
    QStringList clean;
    for (const QString& folder : folders) {
        const QString each = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
        if (!clean.contains(each))
            clean << each;
    }
    return clean;
}

// The folders read, and over them the buttons that add and remove one.
QLayout* OverviewWindow::makeFolderRow()
{
    auto* add = new QPushButton(u"Добавить папку…"_s, this);
    add->setObjectName(u"AddFolder"_s);
    connect(add, &QPushButton::clicked, this, [this] {
        m_services.chooseFolder(this, [this](const QString& path) { addFolder(path); });
    });
    m_removeFolder = new QPushButton(u"Убрать папку…"_s, this);
    m_removeFolder->setObjectName(u"RemoveFolder"_s);
    // A menu of the folders, made as it opens: Space or Enter opens it, the
    // arrows choose.
    auto* menu = new QMenu(m_removeFolder);
    menu->setObjectName(u"RemoveFolderMenu"_s);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (const QString& each : m_folders) {
            const QString shown = QDir::toNativeSeparators(each);
            connect(menu->addAction(shown), &QAction::triggered, this,
                    [this, each] { removeFolder(each); });
        }
    });
    m_removeFolder->setMenu(menu);
    auto* buttons = new QHBoxLayout;
    addClassControls(*buttons);
    buttons->addWidget(add);
    buttons->addWidget(m_removeFolder);
    buttons->addStretch(1);
    auto* row = new QVBoxLayout;
    row->addLayout(buttons);
    row->addWidget(m_folderState);
    setTabOrder(findChild<QPushButton*>(u"ClassRoster"_s), add);
    setTabOrder(add, m_removeFolder);
    setTabOrder(m_removeFolder, m_search);
    return row;
}

void OverviewWindow::readTheFolders()
{
    m_copies = std::make_unique<OverviewCopies>(
        m_services.rows, m_services.time, *m_model, [this] { return now(); },
        [this](const std::set<QString>& rows) { showChanged(rows); },
        [this](ChildRow row) { return withWritten(std::move(row)); });
    m_copies->setRoster(m_roster, m_apartModel);
    for (const QString& folder : m_folders)
        m_copies->addFolder(folder);
    // One reading, one order: the rows as a whole.
    m_copies->showAll();
}

void OverviewWindow::addFolder(const QString& chosen)
{
    const QString folder = QDir::cleanPath(QFileInfo(chosen).absoluteFilePath());
    if (m_folders.contains(folder)) {
        showStatus(u"Папка уже в обзоре: "_s + QDir::toNativeSeparators(folder));
        return;
    }
    m_folders << folder;
    m_copies->addFolder(folder);
    showFolderState();
    selectARow();
    QStringList kept = keptFolders();
    kept << folder;
    if (!keepFolders(kept))
        showStatus(u"Папка добавлена, но не запомнена"_s, u"файл настроек не записать"_s);
    else
        showStatus(u"Папка добавлена в обзор: "_s + QDir::toNativeSeparators(folder));
}

void OverviewWindow::showChanged(const std::set<QString>& rows)
{
    selectARow();
    // An open summary beside a row that moved on would contradict it.
    for (const QString& folder : rows) {
        const auto open = m_summaries.find(folder);
        if (open != m_summaries.end() && open->second && open->second->isVisible())
            open->second->showSnapshot(snapshotOf(folder));
    }
    showFolderState();
    showApart();
}

void OverviewWindow::showFolderState()
{
    m_removeFolder->setEnabled(!m_folders.isEmpty());
    if (m_folders.isEmpty()) {
        m_folderState->setText(u"Папок в обзоре нет: добавьте их кнопкой «Добавить папку…»"_s);
        return;
    }
    if (m_folders.size() == 1) {
        m_folderState->setText(
            folderStateText(folder(), overviewFolderProblem(folder()), m_copies->copyCount()));
        return;
    }
    std::vector<std::optional<FolderProblem>> problems;
    for (const QString& each : m_folders)
        problems.push_back(overviewFolderProblem(each));
    m_folderState->setText(foldersStateText(m_folders, problems, m_copies->copyCount()));
}

// Kept folders leave the settings; one given at the start, never kept, only
// this window.
void OverviewWindow::removeFolder(const QString& folder)
{
    if (!m_folders.contains(folder))
        return;
    m_folders.removeAll(folder);
    m_given.removeAll(folder);
    m_copies->removeFolder(folder);
    showFolderState();
    selectARow();
    const QString shown = QDir::toNativeSeparators(folder);
    QStringList kept = keptFolders();
    if (!kept.contains(folder)) {
        showStatus(u"Папка убрана только из этого окна: "_s + shown,
                   u"она задана при запуске и не запоминалась"_s);
        return;
    }
    kept.removeAll(folder);
    if (!keepFolders(kept))
        showStatus(u"Папка убрана, но это не запомнено"_s, u"файл настроек не записать"_s);
    else
        showStatus(u"Папка убрана из обзора: "_s + shown);
}

// Nothing saved goes into any folder read, a computer's folder in one
// included, as it lies in the folder that holds it.
std::optional<QString> OverviewWindow::refusal(const QString& path) const
{
    for (const QString& each : m_folders) {
        if (std::optional<QString> refused = sharingFolderRefusal(path, each))
            return refused;
    }
    return std::nullopt;
}

} // namespace cifernok
