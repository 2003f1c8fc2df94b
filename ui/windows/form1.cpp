// SPDX-License-Identifier: GPL-3.0-or-later

#include "form1.h"

#include "author.h"
#include "form1_layout.h"
#include "form2.h"
#include "platform/interval_timer.h"
#include "program_title.h"
#include "ui/desktop/message_box.h"
#include "ui/frame/answer_box.h"
#include "ui/frame/click_label.h"
#include "ui/frame/colours.h"
#include "ui/frame/controls.h"
#include "ui/frame/layout.h"
#include "ui/frame/window_frame.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;

QString indexed(const char16_t* control, int index)
{
    return QString::fromUtf16(control) + u'_' + QString::number(index);
}

// The row of the sign and "=" labels counts up from the bottom, after row 0.
int reversedIndex(int row)
{
    return row == 0 ? 0 : kSheetRows - row;
}

// Only what differs from the last rendering is written, so a tick that
// changes one text repaints one control. The first rendering writes all.
template <class T> bool changed(bool all, const T& now, const T& before)
{
    return all || now != before;
}

} // namespace

Form1::Form1(DrillServices services, LinkOpenerFactory links, MessageService& messages,
             QWidget* parent)
    : QWidget(parent, designWindowFlags(TitleButtons::MinimizeAndClose))
    , m_data(services.data)
    , m_clock(services.time)
    , m_share(services.share)
    , m_linkOpeners(links)
    , m_messages(messages)
    , m_drill(std::move(services))
    , m_links(std::move(links), messages, this)
{
    shapeWindow(*this, {QStringLiteral("Form1"), programTitle(), QSize(7410, 4500)});
    setForeground(this, Colour::Black);

    buildControls(this, mainWindowLayout());
    findControls();
    connectControls();

    m_drill.changed = [this] { render(); };
    m_drill.closeWindow = [this] { close(); };
    // The report window, while it is open, says at once when the records
    // began or stopped being lost.
    m_drill.lostRecords().changed = [this] {
        if (m_reportWindow)
            m_reportWindow->showRecordLoss();
    };
    render();
}

Form1::~Form1() = default;

void Form1::findControls()
{
    for (int r = 0; r < kSheetRows; ++r) {
        Row& row = m_rows[static_cast<std::size_t>(r)];
        row.first = control<QLabel>(this, indexed(u"Label1", r));
        row.sign = control<QLabel>(this, indexed(u"Label3", reversedIndex(r)));
        row.second = control<QLabel>(this, indexed(u"Label2", r));
        row.equals = control<QLabel>(this, indexed(u"Label4", reversedIndex(r)));
        row.answer = control<AnswerBox>(this, indexed(u"Text1", r));
    }
    m_submit = control<QPushButton>(this, u"Command1"_s);
    m_report = control<QPushButton>(this, u"Command2"_s);
    m_wait = control<QLabel>(this, u"Label7"_s);
    m_picking = control<QLabel>(this, u"Label8"_s);
    m_elapsed = control<QLineEdit>(this, u"Text11"_s);
    m_timeOfDay = control<QLabel>(this, u"Label14"_s);
    // Of a fixed size, its new text every second asks no layout of its frame.
    m_timeOfDay->setFixedSize(m_timeOfDay->size());
    m_completionTitle = control<QLabel>(this, u"Label9"_s);
    m_lastCompletion = control<QLabel>(this, u"Label10"_s);
    m_verdict = control<QLabel>(this, u"Label5"_s);
    m_practice = control<QLabel>(this, u"PracticeTitle"_s);
}

void Form1::connectControls()
{
    for (int r = 0; r < kSheetRows; ++r) {
        const Row& row = m_rows[static_cast<std::size_t>(r)];
        AnswerBox* answer = row.answer;
        // The labels name the box for a screen reader; its name says the
        // whole example in words.
        for (QLabel* label : {row.first, row.sign, row.second, row.equals})
            label->setBuddy(answer);
        connect(answer, &AnswerBox::enterPressed, this, [this, r] { enterPressed(r); });
        connect(answer, &QLineEdit::textEdited, this,
                [this, r](const QString& text) { m_drill.answerEdited(r, text); });
    }
    connect(m_submit, &QPushButton::clicked, this, &Form1::submit);
    connect(m_report, &QPushButton::clicked, this, &Form1::showReportWindow);
    connect(control<ClickLabel>(this, u"Label11"_s), &ClickLabel::clicked, this,
            [this] { m_drill.fillIn(); });
    connect(control<ClickLabel>(this, u"Label19"_s), &ClickLabel::clicked, this,
            [this] { m_links.openSite(authorSite); });
    connect(control<ClickLabel>(this, u"Label18"_s), &ClickLabel::clicked, this,
            [this] { m_links.openMail(authorEmail); });
}

void Form1::load()
{
    m_drill.load();
}

void Form1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shownBefore)
        return;
    m_shownBefore = true;
    centreOnScreen(this);
    m_rows[0].answer->setFocus();
}

void Form1::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // First the messages still open here or in the report window: each runs
    // an event loop of its own under the windows that now go, and one left
    // open would keep the program from ending.
    m_messages.closeAllOf(this);
    m_drill.unload();
    if (m_reportWindow)
        m_reportWindow->close();
    if (unloaded)
        unloaded();
}

void Form1::renderRow(const Row& controls, int index, const SheetRow& row, const SheetRow& was,
                      bool all)
{
    if (changed(all, row.first, was.first))
        controls.first->setText(row.first);
    if (changed(all, row.sign, was.sign))
        controls.sign->setText(row.sign);
    if (changed(all, row.second, was.second))
        controls.second->setText(row.second);
    if (changed(all, row.equals, was.equals))
        controls.equals->setText(row.equals);
    // Compared with the box itself, which the child types into; only a
    // changed text is written, so the cursor stays put.
    if (controls.answer->text() != row.answer)
        controls.answer->setText(row.answer);
    if (changed(all, row.answerVisible, was.answerVisible))
        controls.answer->setVisible(row.answerVisible);
    // The spoken example follows the example's texts alone; a clock's tick
    // makes none of the ten anew.
    if (changed(all, row.first, was.first) || changed(all, row.sign, was.sign) ||
        changed(all, row.second, was.second))
        controls.answer->setAccessibleName(spokenExample(index, row));
}

void Form1::render()
{
    const MainView& view = m_drill.view();
    const bool all = !m_shown;
    const MainView& was = all ? view : *m_shown;
    const auto changed = [all](const auto& now, const auto& before) {
        return cifernok::changed(all, now, before);
    };
    for (std::size_t r = 0; r < m_rows.size(); ++r)
        renderRow(m_rows[r], static_cast<int>(r), view.sheet.rows[r], was.sheet.rows[r], all);

    if (changed(view.verdictText, was.verdictText)) {
        m_verdict->setText(onScreen(view.verdictText));
        if (view.verdictText.isEmpty())
            m_announcer.withdraw();
    }
    if (changed(view.verdictTone, was.verdictTone) ||
        changed(view.verdictHidden, was.verdictHidden))
        setForeground(m_verdict, verdictColour(view.verdictTone, view.verdictHidden));
    if (changed(view.completionVisible, was.completionVisible)) {
        m_completionTitle->setVisible(view.completionVisible);
        m_lastCompletion->setVisible(view.completionVisible);
    }
    if (changed(view.lastCompletion, was.lastCompletion))
        m_lastCompletion->setText(view.lastCompletion);
    if (changed(view.waitVisible, was.waitVisible))
        m_wait->setVisible(view.waitVisible);
    if (changed(view.pickingVisible, was.pickingVisible))
        m_picking->setVisible(view.pickingVisible);
    if (changed(view.pickingText, was.pickingText))
        m_picking->setText(view.pickingText);
    if (changed(view.practiceVisible, was.practiceVisible))
        m_practice->setVisible(view.practiceVisible);
    if (changed(view.practiceTitle, was.practiceTitle))
        m_practice->setText(view.practiceTitle);
    for (QPushButton* button : {m_submit, m_report}) {
        if (changed(view.buttonsEnabled, was.buttonsEnabled))
            button->setEnabled(view.buttonsEnabled);
        if (changed(view.buttonsVisible, was.buttonsVisible))
            button->setVisible(view.buttonsVisible);
    }
    if (changed(view.elapsedText, was.elapsedText))
        m_elapsed->setText(view.elapsedText);
    if (changed(view.timeOfDay, was.timeOfDay))
        m_timeOfDay->setText(view.timeOfDay);

    if (view.sheet.focusFirstAnswer) {
        m_rows[0].answer->setFocus();
        m_drill.focusTaken();
    }
    m_shown = m_drill.view();
}

void Form1::enterPressed(int row)
{
    // From the row the child is in, wherever the previous Enter went: a child
    // who clicks back into a row to mend an answer goes on below it.
    m_rows[static_cast<std::size_t>((row + 1) % kSheetRows)].answer->setFocus();
}

void Form1::submit()
{
    m_drill.submit();
    // The verdict appears in a frame away from the focus, where a screen
    // reader would not look for it.
    if (!m_drill.view().verdictText.isEmpty())
        m_announcer.announce(m_drill.view().verdictText);
}

void Form1::showReportWindow()
{
    // A closed report window is unloaded: the next opening loads a new one,
    // which reads both files anew.
    reopen(m_reportWindow, [this] {
        auto* window =
            new Form2(m_data, m_clock, m_drill.lostRecords(), m_linkOpeners, m_messages, this);
        window->setReportShare(m_share);
        window->load();
        return window;
    });
}

} // namespace cifernok
