// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/parent_access.h"
#include "platform/data_directory.h"
#include "ui/desktop/link_opener.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cifernok {

class Clock;
class MessageService;
class ReportShare;
class ReportView;
class SummaryWindow;

// The parent's report window. It shows the report only after the parent's
// password, and there lets the parent change the password and clear the
// report; what may be done and what it did is ParentAccess's, the window
// shows its view and tells its outcomes. Each opening is a new window that
// reads both files anew; closing it forgets everything it read.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    using View = ParentAccess::View;

    // lost: the drill's records the report did not take, told above the
    // report while they are being lost.
    Form2(DataDirectory data, const Clock& clock, LostRecords& lost, LinkOpenerFactory links,
          MessageService& messages, QWidget* parent = nullptr);
    ~Form2() override;

    // The window's load: reads the progress record and opens locked, before
    // the show. The report waits for the right password.
    void load();

    View view() const { return m_access.view(); }

    // Where the summary lets the parent send the report to another computer;
    // none, and the summary offers nothing of it.
    void setReportShare(ReportShare* share) { m_share = share; }

    // The report text as the report box shows it now: its lines, each ended
    // by LF.
    QString shownReportText() const;

    // The records began or stopped being lost: the line above the report
    // says so anew.
    void showRecordLoss();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void findControls();
    void connectControls();
    void showView();
    // The report box where it was laid out, below the line of lost records
    // while that shows.
    void placeReport();

    void checkPassword();
    void openPasswordChange();
    void storeNewPassword();
    void clearReport();
    void openSummary();

    // Messages of this window. Closing the window while one is open deletes
    // it only once that message has returned: a window deleted inside its
    // own message's event loop takes the ground from under the handler that
    // showed the message.
    void tell(const QString& text, const QString& reason = {});
    bool ask(const QString& question);
    void deleteWhenNoMessageIsOpen();

    LostRecords& m_lost;
    const Clock& m_clock;
    ParentAccess m_access;
    LinkOpenerFactory m_links;
    MessageService& m_messages;
    ReportShare* m_share = nullptr;
    int m_openMessages = 0;
    bool m_closed = false;

    QLineEdit* m_password = nullptr;         // Text4
    QLabel* m_passwordPrompt = nullptr;      // Label6
    QPushButton* m_ok = nullptr;             // Command5
    ReportView* m_report = nullptr;          // Text1
    QRect m_reportPlace;                     // Text1 as laid out
    QLabel* m_recordLoss = nullptr;          // Label9, over Text1 while records are lost
    std::array<QLabel*, 6> m_headings{};     // Label2, Label3, Label4, Label8, Label7, Label1
    QLineEdit* m_newPassword = nullptr;      // Text3
    QLabel* m_newPasswordPrompt = nullptr;   // Label5
    QPushButton* m_storePassword = nullptr;  // Command4
    QPushButton* m_changePassword = nullptr; // Command1
    QPushButton* m_clearReport = nullptr;    // Command2
    QPushButton* m_author = nullptr;         // Command3
    QPushButton* m_summary = nullptr;        // Command6
    QPointer<SummaryWindow> m_summaryWindow;
};

} // namespace cifernok
