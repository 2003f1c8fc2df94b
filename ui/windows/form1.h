// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drill/drill_controller.h"
#include "ui/desktop/accessibility.h"
#include "ui/desktop/link_opener.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cifernok {

class AnswerBox;
class Clock;
class Form2;
class MessageService;

// The main window. It owns the drill, forwards the child's clicks and keys
// to it and shows what the drill describes; the Enter navigation, the report
// button and the links are its own.
class Form1 : public QWidget
{
public:
    Form1(DrillServices services, LinkOpenerFactory links, MessageService& messages,
          QWidget* parent = nullptr);
    ~Form1() override;

    // The window's load: the drill's load sequence, before the first show.
    void load();

    DrillController& drill() { return m_drill; }

    // After the window's unload: the start-up window goes too.
    std::function<void()> unloaded;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Row
    {
        QLabel* first = nullptr;  // Label1
        QLabel* sign = nullptr;   // Label3, numbered from the bottom up
        QLabel* second = nullptr; // Label2
        QLabel* equals = nullptr; // Label4, numbered from the bottom up
        AnswerBox* answer = nullptr;
    };

    void findControls();
    void connectControls();
    void render();
    // Writes what differs between a row as shown and as it is now; all for
    // the first rendering, which writes everything.
    static void renderRow(const Row& controls, int index, const SheetRow& row, const SheetRow& was,
                          bool all);
    void enterPressed(int row);
    void submit();
    void showReportWindow();

    // Copies for the report window, taken before the drill and the links
    // take over what they came from.
    DataDirectory m_data;
    const Clock& m_clock;
    ReportShare* m_share = nullptr;
    LinkOpenerFactory m_linkOpeners;
    MessageService& m_messages;

    DrillController m_drill;
    WindowLinks m_links;
    bool m_shownBefore = false;

    std::array<Row, kSheetRows> m_rows;
    QPushButton* m_submit = nullptr;     // Command1
    QPushButton* m_report = nullptr;     // Command2
    QLabel* m_wait = nullptr;            // Label7
    QLabel* m_picking = nullptr;         // Label8
    QLineEdit* m_elapsed = nullptr;      // Text11
    QLabel* m_timeOfDay = nullptr;       // Label14
    QLabel* m_completionTitle = nullptr; // Label9
    QLabel* m_lastCompletion = nullptr;  // Label10
    QLabel* m_verdict = nullptr;         // Label5
    QLabel* m_practice = nullptr;        // PracticeTitle, of our own
    QPointer<Form2> m_reportWindow;
    // What the controls show now: the view as last rendered.
    std::optional<MainView> m_shown;
    FocusAnnouncer m_announcer{this};
};

} // namespace cifernok
