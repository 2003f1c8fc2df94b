// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/sharing_status.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cifernok {

class ReportShare;

// Where the parent says whose report this is and into which folder its copy
// goes, for another computer to read: the child's name, the sharing folder,
// and how the last copy went. The settings and the copying are ReportShare's;
// the window shows them and passes on what the parent chose.
class SharingWindow : public QWidget
{
    Q_OBJECT
public:
    SharingWindow(ReportShare& share, QWidget* owner);
    ~SharingWindow() override;

    // What the parent chose, as the dialogs and the name box hand it on.
    void setChildName(const QString& name);
    void setSharingFolder(const QString& folder);
    // Where the teacher's assignments come to this computer; read at each
    // start, so nothing else needs telling.
    void setAssignmentsFolder(const QString& folder);

    // The copy's state anew, after each copy.
    void showState();
    // Has the user's Syncthing take the sharing folder on, as the parent
    // asked with Command2.
    void addToSyncthing();
    // What the user's Syncthing does with the folder now, told when it
    // answers: at the opening, at Command3 and when the window is opened
    // again while open.
    void askSyncthing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseFolder();
    void chooseAssignmentsFolder();
    void showAssignmentsFolder();
    void showSharing(const SharingStatus& status);

    ReportShare& m_share;
    QLineEdit* m_name = nullptr;         // Text1
    QLabel* m_folder = nullptr;          // Label2
    QLabel* m_copy = nullptr;            // Label4
    QLabel* m_settingsProblem = nullptr; // Label5
    QLabel* m_assignments = nullptr;     // Label6
    QLabel* m_syncthing = nullptr;       // Label3
    QPushButton* m_add = nullptr;        // Command2
    SharingCheck m_check;
};

} // namespace cifernok
