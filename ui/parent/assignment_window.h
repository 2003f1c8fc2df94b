// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/assignment_writer.h"
#include "platform/program_settings.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;

namespace cifernok {

// Asks the teacher for a folder, beginning in start, and calls chosen with
// it; never when the teacher gives none.
using FolderChooser = std::function<void(QWidget* window, const QString& start,
                                         const std::function<void(const QString&)>& chosen)>;
// The desktop's folder dialog.
FolderChooser assignmentsFolderDialog();

struct AssignmentServices
{
    const Clock& clock;
    // Where the assignments folder is remembered and the teacher's name
    // found; the account's name signs without.
    std::optional<ProgramSettings> settings{};
    FolderChooser chooseFolder = assignmentsFolderDialog();
    // The sharing folder the overview reads: no assignment goes into it.
    QString sharingFolder{};
};

// "Задание": the teacher's assignment for the children selected in the
// overview, each with the kinds the overview preset for them, changed a
// child at a time among the aimable kinds, and the count. The files are the
// command's (writeChosenAssignments); the window only asks and tells.
class AssignmentWindow : public QWidget
{
    Q_OBJECT
public:
    AssignmentWindow(std::vector<ChildChoice> children, AssignmentServices services,
                     QWidget* owner);

    // The kinds as the teacher has them now, a child each.
    const std::vector<ChildChoice>& choices() const { return m_choices; }
    // The folder chosen, remembered for the next time.
    void setFolder(const QString& folder);
    // The files written, or why not, told in the window.
    void write();

signals:
    // Some file was written.
    void written();

private:
    QWidget* makeKinds();
    void makeLayout(QLabel* childCaption, QWidget* kinds, QLabel* countCaption);
    void showChild(int child);
    void toggleKind(ErrorKind kind, bool ticked);
    void showFolder();
    void tellUnpreset();
    void tell(const QString& text, bool failed);

    std::vector<ChildChoice> m_choices;
    AssignmentServices m_services;
    QString m_folder;
    int m_child = 0;
    QComboBox* m_children = nullptr; // Combo1
    std::vector<std::pair<ErrorKind, QCheckBox*>> m_kinds;
    QComboBox* m_count = nullptr;   // Combo2
    QLabel* m_folderText = nullptr; // Label2
    QLabel* m_status = nullptr;     // Label3
    QScrollArea* m_statusArea = nullptr;
};

} // namespace cifernok
