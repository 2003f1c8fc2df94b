// SPDX-License-Identifier: GPL-3.0-or-later

#include "form2.h"

#include "about.h"
#include "ui/desktop/message_box.h"
#include "ui/frame/controls.h"
#include "ui/frame/layout.h"
#include "ui/frame/report_view.h"
#include "ui/frame/window_frame.h"
#include "ui/parent/summary_window.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using enum LayoutRow::Kind;
using enum LayoutRow::Flag;
using enum LayoutRow::Family;
using Settings = LayoutRow::Settings;

const Settings kHeading{.alignment = Qt::AlignHCenter | Qt::AlignTop, .flags = WordWrap};

// Pixels between the line of lost records and the report box under it.
constexpr int kLossGap = 4;

// In the order of making; the controls of the three views overlap on the
// lower part of the window and over the report box, and never show together.
std::vector<LayoutRow> reportWindowLayout()
{
    const QString example = u"Пример, при решении которого была допущена ошибка"_s;
    const QString given = u"Ответ, который был дан"_s;
    const QString right = u"Правильный ответ"_s;
    // clang-format off
    return {
        // name       kind       container  left,  top, width, height  at start, settings, tab index
        {u"Label6",   Label,     {},        {2010, 4395, 1935,  225}, u"Введите пароль доступа"_s,
         {}, 11},
        {u"Text4",    TextBox,   {},        {1905, 4710, 2070,  315}, {},
         {.flags = Masked, .maxLength = kLongestClearPassword}, 0},
        {u"Command5", Button,    {},        {4065, 4725,  420,  315}, u"Ok"_s, {}, 1},

        {u"Text1",    ReportBox, {},        { 165,  540, 6420, 4380}, {},
         {.font = {Courier, 9.75}}, 5},
        // Not of the design: while the report takes no records, why, over
        // the report box, which moves down under it.
        {u"Label9",   Label,     {},        { 165,  540, 6420,  225}, {},
         {.flags = WordWrap | Hidden, .fore = Colour::Errors}, 5},
        {u"Label2",   Label,     {},        { 165,   60, 2490,  435}, example, kHeading, 4},
        {u"Label3",   Label,     {},        {2835,   60, 1380,  375}, given,   kHeading, 6},
        {u"Label4",   Label,     {},        {4695,   60, 1170,  375}, right,   kHeading, 7},
        {u"Label8",   Label,     {},        { 210, 4965, 2490,  435}, example, kHeading, 14},
        {u"Label7",   Label,     {},        {2880, 4965, 1380,  375}, given,   kHeading, 13},
        {u"Label1",   Label,     {},        {4740, 4965, 1170,  375}, right,   kHeading, 12},
        // In the free corner right of the headings, as a link of the main
        // window looks, but a button: the keyboard reaches it after the report
        // box, whose tab index it shares and which comes first in the table.
        {u"Command6", LinkButton, {},       {5925,  120,  660,  255}, u"Сводка"_s, {}, 5},

        {u"Label5",   Label,     {},        { 330, 4245, 1935,  225}, u"Введите новый пароль"_s,
         {}, 9},
        // Masked: the parent may not be alone at the screen, and the eye still
        // lets the new password be checked before it is stored without a
        // second box.
        {u"Text3",    TextBox,   {},        { 195, 4530, 2070,  315}, {},
         {.flags = Revealable, .maxLength = kLongestClearPassword}, 8},
        {u"Command4", Button,    {},        { 210, 5010, 2025,  345}, u"Сменить пароль"_s, {}, 10},

        // The row of buttons from the left, as it is read.
        {u"Command2", Button,    {},        {2625, 5460, 1575,  375}, u"Очистить отчёт"_s, {}, 3},
        {u"Command1", Button,    {},        { 735, 5460, 1575,  375}, u"Смена пароля"_s,   {}, 2},
        {u"Command3", Button,    {},        {4515, 5460, 1575,  375}, u"Автор"_s,          {}, 4},
    };
    // clang-format on
}

// Fixed pitch, so the columns of the wrong answers stand under their
// headings. Courier of this size fills cells of eight pixels, the grid the
// headings were laid out on; the substitute's cells are a little narrower.
void spaceToTheGrid(QWidget* report)
{
    QFont font = report->font();
    const qreal cell = QFontMetricsF(font).horizontalAdvance(u'0');
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8.0 - cell);
    report->setFont(font);
}

} // namespace

Form2::Form2(DataDirectory data, const Clock& clock, LostRecords& lost, LinkOpenerFactory links,
             MessageService& messages, QWidget* parent)
    : QWidget(parent, designWindowFlags(TitleButtons::Close))
    , m_lost(lost)
    , m_clock(clock)
    , m_access(std::move(data), clock, &lost)
    , m_links(std::move(links))
    , m_messages(messages)
{
    shapeWindow(*this, {QStringLiteral("Form2"), QStringLiteral("Отчёт решения примеров"),
                        QSize(6765, 6045)});

    buildControls(this, reportWindowLayout());
    findControls();
    connectControls();
    showView();
}

Form2::~Form2() = default;

void Form2::findControls()
{
    m_password = control<QLineEdit>(this, u"Text4"_s);
    m_passwordPrompt = control<QLabel>(this, u"Label6"_s);
    m_ok = control<QPushButton>(this, u"Command5"_s);
    m_report = control<ReportView>(this, u"Text1"_s);
    spaceToTheGrid(m_report);
    m_reportPlace = m_report->geometry();
    m_recordLoss = control<QLabel>(this, u"Label9"_s);
    const std::array<QString, 6> headings{u"Label2"_s, u"Label3"_s, u"Label4"_s,
                                          u"Label8"_s, u"Label7"_s, u"Label1"_s};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        QLabel* heading = control<QLabel>(this, headings[i]);
        // The substitute font's two lines need a pixel more than some of the
        // heights these headings were laid out with.
        heading->resize(heading->width(),
                        qMax(heading->height(), heading->heightForWidth(heading->width())));
        m_headings[i] = heading;
    }
    m_newPassword = control<QLineEdit>(this, u"Text3"_s);
    m_newPasswordPrompt = control<QLabel>(this, u"Label5"_s);
    m_storePassword = control<QPushButton>(this, u"Command4"_s);
    m_changePassword = control<QPushButton>(this, u"Command1"_s);
    m_clearReport = control<QPushButton>(this, u"Command2"_s);
    m_author = control<QPushButton>(this, u"Command3"_s);
    m_summary = control<QPushButton>(this, u"Command6"_s);
}

void Form2::connectControls()
{
    // The prompts name their boxes for a screen reader.
    m_passwordPrompt->setBuddy(m_password);
    m_newPasswordPrompt->setBuddy(m_newPassword);

    connect(m_password, &QLineEdit::returnPressed, this, &Form2::checkPassword);
    connect(m_ok, &QPushButton::clicked, this, &Form2::checkPassword);
    // Enter in the new-password box moves the focus to "Сменить пароль", so a
    // second Enter, which presses the focused button, stores.
    connect(m_newPassword, &QLineEdit::returnPressed, this,
            [this] { m_storePassword->setFocus(); });
    connect(m_storePassword, &QPushButton::clicked, this, &Form2::storeNewPassword);
    connect(m_clearReport, &QPushButton::clicked, this, &Form2::clearReport);
    connect(m_changePassword, &QPushButton::clicked, this, &Form2::openPasswordChange);
    connect(m_author, &QPushButton::clicked, this, [this] { About::open(m_links, m_messages); });
    connect(m_summary, &QPushButton::clicked, this, &Form2::openSummary);
}

void Form2::load()
{
    m_access.load();
    showView();
    centreOnScreen(this);
    m_password->setFocus();
}

void Form2::showView()
{
    const View view = m_access.view();
    const bool locked = view == View::Locked;
    const bool report = view == View::Report;
    const bool changing = view == View::PasswordChange;
    for (QWidget* control : std::initializer_list<QWidget*>{m_password, m_passwordPrompt, m_ok})
        control->setVisible(locked);
    m_report->setVisible(report);
    m_summary->setVisible(report);
    for (QLabel* heading : m_headings)
        heading->setVisible(report);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_newPasswordPrompt, m_newPassword, m_storePassword})
        control->setVisible(changing);
    m_changePassword->setEnabled(report);
    m_clearReport->setEnabled(report);
    const std::optional<RecordLoss>& loss = m_lost.loss();
    m_recordLoss->setText(loss ? recordLossText(*loss) : QString());
    m_recordLoss->setVisible(report && loss);
    placeReport();
}

void Form2::placeReport()
{
    QRect place = m_reportPlace;
    if (!m_recordLoss->isHidden()) {
        const int height = m_recordLoss->heightForWidth(place.width());
        m_recordLoss->setGeometry(place.left(), place.top(), place.width(), height);
        place.setTop(place.top() + height + kLossGap);
    }
    m_report->setGeometry(place);
}

void Form2::showRecordLoss()
{
    showView();
}

void Form2::checkPassword()
{
    const AccessOutcome outcome = m_access.open(m_password->text());
    switch (outcome.result) {
    case AccessResult::Opened:
        // A password is not kept in a box nobody sees.
        m_password->clear();
        m_report->setLines(m_access.snapshot()->lines());
        showView();
        m_report->setFocus();
        return;
    case AccessResult::NoMemory:
        // Nothing is known of the password: the window stays for another try.
        tell(QStringLiteral("Не удалось проверить пароль: не хватает памяти. Закройте другие "
                            "программы и попробуйте ещё раз."));
        return;
    case AccessResult::WrongPassword:
    case AccessResult::RecordUnreadable:
        // Without a record no text is the password; the reason says why.
        tell(QStringLiteral("Введён неверный пароль"), outcome.reason);
        close();
        return;
    default:
        return;
    }
}

void Form2::openPasswordChange()
{
    m_access.beginPasswordChange();
    m_newPassword->clear();
    showView();
    m_newPassword->setFocus();
}

void Form2::storeNewPassword()
{
    const AccessOutcome outcome = m_access.storeNewPassword(m_newPassword->text());
    switch (outcome.result) {
    case AccessResult::EmptyPassword:
        tell(QStringLiteral("Введённый пароль не содержит ни одного символа"));
        m_newPassword->setFocus();
        return;
    case AccessResult::NotStored:
        // Said aloud: the parent would otherwise leave believing in a
        // password that was never stored.
        tell(QStringLiteral("Не удалось записать пароль доступа"), outcome.reason);
        return;
    case AccessResult::Stored:
        m_newPassword->clear();
        tell(QStringLiteral("Новый пароль принят программой"));
        showView();
        m_report->setFocus();
        return;
    default:
        return;
    }
}

QString Form2::shownReportText() const
{
    return m_report->text();
}

void Form2::openSummary()
{
    // A closed summary is gone: the next click makes a new one from the
    // report as it is shown then.
    reopen(m_summaryWindow,
           [this] { return new SummaryWindow(m_access.snapshot(), this, m_share, &m_clock); });
}

void Form2::clearReport()
{
    if (!ask(QStringLiteral("Очистить отчёт? Восстановить его будет нельзя.")))
        return;
    const AccessOutcome outcome = m_access.clearReport();
    if (outcome.result == AccessResult::NotCleared) {
        // The records are still there, so they stay shown.
        tell(QStringLiteral("Не удалось очистить отчёт"), outcome.reason);
        return;
    }
    if (outcome.result != AccessResult::Cleared)
        return;
    m_report->setLines({});
    // An open summary would go on counting the mistakes of a report that is
    // gone.
    if (m_summaryWindow)
        m_summaryWindow->showSnapshot(m_access.snapshot());
}

void Form2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Its messages go with it, the window itself once they have returned.
    m_messages.closeAllOf(this);
    m_closed = true;
    deleteWhenNoMessageIsOpen();
}

void Form2::tell(const QString& text, const QString& reason)
{
    ++m_openMessages;
    m_messages.tell(this, text, reason);
    --m_openMessages;
    deleteWhenNoMessageIsOpen();
}

bool Form2::ask(const QString& question)
{
    ++m_openMessages;
    const bool yes = m_messages.ask(this, question);
    --m_openMessages;
    deleteWhenNoMessageIsOpen();
    return yes;
}

void Form2::deleteWhenNoMessageIsOpen()
{
    if (m_closed && m_openMessages == 0)
        deleteLater();
}

} // namespace cifernok
