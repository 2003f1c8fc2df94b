#include "form1.h"

#include "answer_box.h"
#include "author.h"
#include "click_label.h"
#include "colours.h"
#include "controls.h"
#include "fonts.h"
#include "form2.h"
#include "message_box.h"
#include "platform/interval_timer.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>

namespace cifernok {
namespace {

constexpr Qt::Alignment kTopRight = Qt::AlignRight | Qt::AlignTop;

QString indexed(const char16_t* control, int index)
{
    return QString::fromUtf16(control) + u'_' + QString::number(index);
}

// The row of the sign and "=" labels counts up from the bottom, after row 0.
int reversedIndex(int row)
{
    return row == 0 ? 0 : kSheetRows - row;
}

} // namespace

Form1::Form1(DrillServices services, LinkOpenerFactory links, MessageService& messages,
             QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
    , m_data(services.data)
    , m_clock(services.time)
    , m_linkOpeners(links)
    , m_messages(messages)
    , m_drill(std::move(services))
    , m_links(std::move(links), messages, this)
{
    setObjectName(QStringLiteral("Form1"));
    useDesignPalette(this);
    setWindowTitle(QStringLiteral("Цифернок ver. 2.2"));
    setFixedSize(px(7410), px(4500));
    setFont(sansSerif(8.25));
    setForeground(this, 0x00000000);

    buildFrames();
    buildRows();
    buildButtons();
    setTabOrder();

    m_drill.changed = [this] { render(); };
    m_drill.closeWindow = [this] { close(); };
    render();
}

Form1::~Form1() = default;

void Form1::buildRows()
{
    const QFont rowFont = sansSerif(9.75);
    for (int r = 0; r < kSheetRows; ++r) {
        Row& row = m_rows[static_cast<std::size_t>(r)];
        const int top = 240 + 360 * r;
        // Widened to the left: an eleven-character dividend such as
        // 123456,7891 needs a few pixels more than the 72 it was laid out with.
        row.first = makeLabel(this, indexed(u"Label1", r),
                              twipsRect(210, top, 1080, 255).adjusted(-6, 0, 0, 0), {}, kTopRight);
        row.sign = makeLabel(this, indexed(u"Label3", reversedIndex(r)),
                             twipsRect(1350, top, 135, 255), QStringLiteral("+"));
        row.second = makeLabel(this, indexed(u"Label2", r), twipsRect(1500, top, 735, 255));
        row.equals = makeLabel(this, indexed(u"Label4", reversedIndex(r)),
                               twipsRect(2280, top, 135, 255), QStringLiteral("="));
        for (QLabel* label : {row.first, row.sign, row.second, row.equals})
            label->setFont(rowFont);

        row.answer = new AnswerBox(kAnswerLength, this);
        row.answer->setObjectName(indexed(u"Text1", r));
        const int left = (r == 1 || r == 9) ? 2430 : 2445;
        static constexpr std::array<int, kSheetRows> tops{225,  585,  945,  1320, 1680,
                                                          2040, 2400, 2760, 3120, 3465};
        row.answer->setGeometry(twipsRect(left, tops[static_cast<std::size_t>(r)], 1400, 290));
        row.answer->setFont(rowFont);
        // The labels name the box for a screen reader; its name says the
        // whole example in words.
        for (QLabel* label : {row.first, row.sign, row.second, row.equals})
            label->setBuddy(row.answer);
        connect(row.answer, &AnswerBox::enterPressed, this, [this, r] { enterPressed(r); });
        connect(row.answer, &QLineEdit::textEdited, this,
                [this, r](const QString& text) { m_drill.answerEdited(r, text); });
    }

    m_wait = makeLabel(this, QStringLiteral("Label7"), twipsRect(1065, 975, 2025, 630),
                       QStringLiteral("Жди..."), kTopCentre, true);
    m_wait->setFont(sansSerif(24, true, true));
    setForeground(m_wait, 0x00FF00FF);
    m_picking = makeLabel(this, QStringLiteral("Label8"), twipsRect(375, 1740, 3375, 1620),
                          QStringLiteral("Я подбираю для тебя примеры."), kTopCentre, true);
    m_picking->setFont(sansSerif(12, true, true));
    m_picking->setWordWrap(true);
    setForeground(m_picking, 0x00FF00FF);
}

void Form1::buildButtons()
{
    m_submit = new QPushButton(QStringLiteral("Сдать примеры на проверку"), this);
    m_submit->setObjectName(QStringLiteral("Command1"));
    m_submit->setGeometry(twipsRect(150, 3990, 2835, 375));
    connect(m_submit, &QPushButton::clicked, this, &Form1::submit);

    m_report = new QPushButton(QStringLiteral("Отчёт"), this);
    m_report->setObjectName(QStringLiteral("Command2"));
    m_report->setGeometry(twipsRect(3165, 3990, 1305, 375));
    connect(m_report, &QPushButton::clicked, this, &Form1::showReportWindow);

    // Password recovery does not exist in this version; the button only says so.
    m_recovery = new QPushButton(QStringLiteral(" Восстановить забытый пароль "), this);
    m_recovery->setObjectName(QStringLiteral("Command3"));
    m_recovery->setGeometry(twipsRect(4650, 3990, 2640, 375));
    m_recovery->setToolTip(QStringLiteral(
        "Система восстановления забытого пароля в данной версии программы не работает"));

    // Outside a dialog Qt lets only Space press a focused button; Enter does
    // it too on the desktop the window was made for.
    for (QPushButton* button : {m_submit, m_report, m_recovery})
        button->setAutoDefault(true);
}

void Form1::buildFrames()
{
    // The fill-in area goes first, under the frames: the corner of it inside
    // Frame3 is covered by that frame and cannot be clicked.
    m_fillIn =
        makeLabel<ClickLabel>(this, QStringLiteral("Label11"), twipsRect(7185, 2550, 60, 60));
    connect(m_fillIn, &ClickLabel::clicked, this, [this] { m_drill.fillIn(); });

    auto frame = [this](const char16_t* name, const QRect& geometry) {
        auto* box = new QGroupBox(this);
        box->setObjectName(QString::fromUtf16(name));
        box->setGeometry(geometry);
        return box;
    };
    QGroupBox* frame1 = frame(u"Frame1", twipsRect(4020, 150, 3180, 915));
    QGroupBox* frame2 = frame(u"Frame2", twipsRect(4020, 1095, 3180, 555));
    QGroupBox* frame3 = frame(u"Frame3", twipsRect(4020, 1695, 3180, 885));
    QGroupBox* frame4 = frame(u"Frame4", twipsRect(4020, 2640, 3180, 1155));

    QLabel* caption = makeLabel(
        frame1, QStringLiteral("Label12"), twipsRect(345, 150, 2535, 450),
        QStringLiteral("Вместо того, чтобы играть ты ковыряешься с примерами уже"), kTopLeft, true);
    caption->setWordWrap(true);
    setForeground(caption, 0x80000008);
    m_elapsed = new QLineEdit(frame1);
    m_elapsed->setObjectName(QStringLiteral("Text11"));
    m_elapsed->setGeometry(twipsRect(45, 585, 2940, 240));
    m_elapsed->setReadOnly(true);
    m_elapsed->setFrame(false);
    m_elapsed->setAlignment(Qt::AlignCenter);
    m_elapsed->setFont(sansSerif(8.25, true));
    {
        QPalette palette = m_elapsed->palette();
        palette.setColor(QPalette::Base, toQColor(0x8000000F, palette));
        palette.setColor(QPalette::Text, toQColor(0x000000C0, palette));
        m_elapsed->setPalette(palette);
    }
    // Filled in its own colour, it is opaque: its repaint every second
    // leaves the frame behind it alone.
    m_elapsed->setAutoFillBackground(true);

    makeLabel(frame2, QStringLiteral("Label13"), twipsRect(180, 210, 1935, 255),
              QStringLiteral("Решай быстрее, а то уже"));
    m_timeOfDay = makeLabel(frame2, QStringLiteral("Label14"), twipsRect(2190, 210, 855, 255));
    m_timeOfDay->setFont(sansSerif(8.25, true));
    setForeground(m_timeOfDay, 0x00000080);
    // Opaque and of a fixed size, its new text every second repaints it
    // alone and asks no layout of the frame.
    m_timeOfDay->setFixedSize(m_timeOfDay->size());
    m_timeOfDay->setAutoFillBackground(true);

    // The verdict lies under the completion labels, which hide while it shows.
    m_verdict =
        makeLabel(frame3, QStringLiteral("Label5"), twipsRect(60, 180, 3075, 600), {}, kTopCentre);
    m_verdict->setFont(sansSerif(8.25, true));
    m_verdict->setWordWrap(true);
    m_completionTitle =
        makeLabel(frame3, QStringLiteral("Label9"), twipsRect(150, 150, 2685, 435),
                  QStringLiteral("Все примеры были решены до конца последний раз"), kTopCentre);
    m_completionTitle->setWordWrap(true);
    m_lastCompletion = makeLabel(frame3, QStringLiteral("Label10"), twipsRect(480, 555, 2055, 210),
                                 neverSolvedText(), kTopCentre);
    m_lastCompletion->setFont(sansSerif(8.25, true));
    setForeground(m_lastCompletion, 0x00000080);

    QLabel* sites =
        makeLabel(frame4, QStringLiteral("Label17"), twipsRect(315, 225, 2640, 420),
                  QStringLiteral("Другие учебные программы Вы найдёте на"), kTopLeft, true);
    sites->setWordWrap(true);
    QLabel* mail =
        makeLabel(frame4, QStringLiteral("Label6"), twipsRect(315, 660, 2280, 420),
                  QStringLiteral("Отзывы и свои предложения присылайте на"), kTopLeft, true);
    mail->setWordWrap(true);

    // The links lie in front of the texts they end, so a click on a link
    // always reaches it.
    auto* site =
        makeLabel<ClickLabel>(frame4, QStringLiteral("Label19"), twipsRect(1215, 420, 1530, 255),
                              QUrl::fromUserInput(authorSite).host());
    site->setToolTip(authorName);
    connect(site, &ClickLabel::clicked, this, [this] { m_links.openSite(authorSite); });
    auto* email = makeLabel<ClickLabel>(frame4, QStringLiteral("Label18"),
                                        twipsRect(1530, 855, 1410, 255), authorEmail);
    connect(email, &ClickLabel::clicked, this, [this] { m_links.openMail(authorEmail); });
    styleAsLink(site);
    styleAsLink(email);
}

void Form1::setTabOrder()
{
    QWidget* previous = m_rows[0].answer;
    auto chain = [&previous](QWidget* next) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    };
    for (int r = 1; r < kSheetRows; ++r)
        chain(m_rows[static_cast<std::size_t>(r)].answer);
    chain(m_submit);
    chain(m_elapsed);
    chain(m_report);
    chain(m_recovery);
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

void Form1::render()
{
    const MainView& view = m_drill.view();
    // Only what differs from the last rendering is written, so a tick that
    // changes one text repaints one control. The first rendering writes all.
    const bool all = !m_shown;
    const MainView& was = all ? view : *m_shown;
    const auto changed = [all](const auto& now, const auto& before) {
        return all || now != before;
    };
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const SheetRow& row = view.sheet.rows[r];
        const SheetRow& rowWas = was.sheet.rows[r];
        Row& controls = m_rows[r];
        if (changed(row.first, rowWas.first))
            controls.first->setText(row.first);
        if (changed(row.sign, rowWas.sign))
            controls.sign->setText(row.sign);
        if (changed(row.second, rowWas.second))
            controls.second->setText(row.second);
        if (changed(row.equals, rowWas.equals))
            controls.equals->setText(row.equals);
        // Compared with the box itself, which the child types into; only a
        // changed text is written, so the cursor stays put.
        if (controls.answer->text() != row.answer)
            controls.answer->setText(row.answer);
        if (changed(row.answerVisible, rowWas.answerVisible))
            controls.answer->setVisible(row.answerVisible);
        // The spoken example follows the example's texts alone; a clock's
        // tick makes none of the ten anew.
        if (changed(row.first, rowWas.first) || changed(row.sign, rowWas.sign) ||
            changed(row.second, rowWas.second))
            controls.answer->setAccessibleName(spokenExample(static_cast<int>(r), row));
    }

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
    // A closed report window is unloaded even while its deletion is still
    // pending: the next opening loads a new one, which reads both files anew.
    if (m_reportWindow && !m_reportWindow->isVisible())
        delete m_reportWindow;
    if (!m_reportWindow) {
        m_reportWindow = new Form2(m_data, m_clock, m_linkOpeners, m_messages, this);
        m_reportWindow->load();
    }
    m_reportWindow->show();
    m_reportWindow->raise();
    m_reportWindow->activateWindow();
}

} // namespace cifernok
