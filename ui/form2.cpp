#include "form2.h"

#include "about.h"
#include "colours.h"
#include "controls.h"
#include "fonts.h"
#include "message_box.h"
#include "records/progress_file.h"
#include "records/report_log.h"
#include "reveal_toggle.h"
#include "summary_window.h"
#include "twips.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace cifernok {
namespace {

QPushButton* makeButton(QWidget* parent, const QString& name, const QRect& geometry,
                        const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // As on the desktop the window was made for, Enter presses the button
    // that has the focus; so Enter in the new-password box, which moves the
    // focus to "Сменить пароль", is followed by a second Enter that stores.
    button->setAutoDefault(true);
    return button;
}

QLineEdit* makePasswordBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setMaxLength(kLongestClearPassword);
    return box;
}

// The access password shows as asterisks, as it did where the window was
// made. Given by a style of its own rather than a style sheet, which would
// put the desktop's palette back on the box.
class AsteriskMask final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Fixed pitch, so the columns of the wrong answers stand under their
// headings. Courier of this size fills cells of eight pixels, the grid the
// headings were laid out on; the substitute's cells are a little narrower.
QFont reportFont()
{
    QFont font = courier(9.75);
    const qreal cell = QFontMetricsF(font).horizontalAdvance(u'0');
    font.setLetterSpacing(QFont::AbsoluteSpacing, 8.0 - cell);
    return font;
}

} // namespace

Form2::Form2(DataDirectory data, const Clock& clock, LinkOpenerFactory links,
             MessageService& messages, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_data(std::move(data))
    , m_clock(clock)
    , m_links(std::move(links))
    , m_messages(messages)
{
    setObjectName(QStringLiteral("Form2"));
    useDesignPalette(this);
    setWindowTitle(QStringLiteral("Отчёт решения примеров"));
    setFixedSize(px(6765), px(6045));
    setFont(sansSerif(8.25));

    buildLockedView();
    buildReportView();
    buildPasswordChangeView();
    buildButtons();
    setTabOrder();
    showView(View::Locked);
}

Form2::~Form2() = default;

void Form2::buildLockedView()
{
    m_passwordPrompt = makeLabel(this, QStringLiteral("Label6"), twipsRect(2010, 4395, 1935, 225),
                                 QStringLiteral("Введите пароль доступа"));
    m_password = makePasswordBox(this, QStringLiteral("Text4"), twipsRect(1905, 4710, 2070, 315));
    // The prompt names the box for a screen reader.
    m_passwordPrompt->setBuddy(m_password);
    m_password->setEchoMode(QLineEdit::Password);
    auto* mask = new AsteriskMask;
    mask->setParent(m_password);
    m_password->setStyle(mask);
    connect(m_password, &QLineEdit::returnPressed, this, &Form2::checkPassword);

    m_ok = makeButton(this, QStringLiteral("Command5"), twipsRect(4065, 4725, 420, 315),
                      QStringLiteral("Ok"));
    connect(m_ok, &QPushButton::clicked, this, &Form2::checkPassword);
}

void Form2::buildReportView()
{
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName(QStringLiteral("Text1"));
    m_report->setGeometry(twipsRect(165, 540, 6420, 4380));
    m_report->setReadOnly(true);
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_report->setTabChangesFocus(true);
    m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_report->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_report->setFont(reportFont());

    const QString example = QStringLiteral("Пример, при решении которого была допущена ошибка");
    const QString given = QStringLiteral("Ответ, который был дан");
    const QString right = QStringLiteral("Правильный ответ");
    struct Heading
    {
        const char16_t* name;
        QRect geometry;
        const QString& text;
    };
    const std::array<Heading, 6> headings{{
        {u"Label2", twipsRect(165, 60, 2490, 435), example},
        {u"Label3", twipsRect(2835, 60, 1380, 375), given},
        {u"Label4", twipsRect(4695, 60, 1170, 375), right},
        {u"Label8", twipsRect(210, 4965, 2490, 435), example},
        {u"Label7", twipsRect(2880, 4965, 1380, 375), given},
        {u"Label1", twipsRect(4740, 4965, 1170, 375), right},
    }};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const Heading& h = headings[i];
        QLabel* heading =
            makeLabel(this, QString::fromUtf16(h.name), h.geometry, h.text, kTopCentre);
        heading->setWordWrap(true);
        // The substitute font's two lines need a pixel more than some of the
        // heights these headings were laid out with.
        heading->resize(heading->width(),
                        qMax(heading->height(), heading->heightForWidth(heading->width())));
        m_headings[i] = heading;
    }

    // In the free corner right of the headings, as a link of the main window
    // looks, but a button: the keyboard reaches it after the report box.
    m_summary = makeButton(this, QStringLiteral("Command6"), twipsRect(5925, 120, 660, 255),
                           QStringLiteral("Сводка"));
    m_summary->setFlat(true);
    m_summary->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = m_summary->palette();
    linkPalette.setColor(QPalette::ButtonText, toQColor(0x00FF0000, linkPalette));
    m_summary->setPalette(linkPalette);
    QFont underlined = m_summary->font();
    underlined.setUnderline(true);
    m_summary->setFont(underlined);
    connect(m_summary, &QPushButton::clicked, this, &Form2::openSummary);
}

void Form2::buildPasswordChangeView()
{
    m_newPasswordPrompt = makeLabel(this, QStringLiteral("Label5"), twipsRect(330, 4245, 1935, 225),
                                    QStringLiteral("Введите новый пароль"));
    m_newPassword = makePasswordBox(this, QStringLiteral("Text3"), twipsRect(195, 4530, 2070, 315));
    m_newPasswordPrompt->setBuddy(m_newPassword);
    // Masked: the parent may not be alone at the screen, and the eye still
    // lets the new password be checked before it is stored without a second
    // box.
    addRevealToggle(m_newPassword);
    connect(m_newPassword, &QLineEdit::returnPressed, this,
            [this] { m_storePassword->setFocus(); });

    m_storePassword = makeButton(this, QStringLiteral("Command4"), twipsRect(210, 5010, 2025, 345),
                                 QStringLiteral("Сменить пароль"));
    connect(m_storePassword, &QPushButton::clicked, this, &Form2::storeNewPassword);
}

void Form2::buildButtons()
{
    m_clearReport = makeButton(this, QStringLiteral("Command2"), twipsRect(2625, 5460, 1575, 375),
                               QStringLiteral("Очистить отчёт"));
    connect(m_clearReport, &QPushButton::clicked, this, &Form2::clearReport);
    m_changePassword = makeButton(this, QStringLiteral("Command1"), twipsRect(735, 5460, 1575, 375),
                                  QStringLiteral("Смена пароля"));
    connect(m_changePassword, &QPushButton::clicked, this, &Form2::openPasswordChange);
    m_author = makeButton(this, QStringLiteral("Command3"), twipsRect(4515, 5460, 1575, 375),
                          QStringLiteral("Автор"));
    connect(m_author, &QPushButton::clicked, this, [this] { About::open(m_links, m_messages); });
}

void Form2::setTabOrder()
{
    QWidget* previous = m_password;
    for (QWidget* next :
         std::initializer_list<QWidget*>{m_ok, m_clearReport, m_changePassword, m_report, m_summary,
                                         m_newPassword, m_storePassword, m_author}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void Form2::load()
{
    const ProgressRead read = readProgress(m_data);
    if (const auto* record = std::get_if<ProgressRecord>(&read))
        m_passwordField = record->passwordField;
    showView(View::Locked);
    centreOnScreen(this);
    m_password->setFocus();
}

void Form2::showView(View view)
{
    m_view = view;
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
}

void Form2::checkPassword()
{
    if (m_passwordField && passwordMatches(*m_passwordField, m_password->text())) {
        // A password is not kept in a box nobody sees.
        m_password->clear();
        // Read only now: before the password nothing of the report is in the
        // window, where an accessibility client could read a hidden box, and
        // a wrong password does not wait for a large report to be read.
        m_report->setPlainText(ReportLog(m_data, m_clock).readReportItems());
        showView(View::Report);
        m_report->setFocus();
        return;
    }
    tell(QStringLiteral("Введён неверный пароль"));
    close();
}

void Form2::openPasswordChange()
{
    m_newPassword->clear();
    showView(View::PasswordChange);
    m_newPassword->setFocus();
}

void Form2::storeNewPassword()
{
    // An empty password would open the report to an empty box, so to anyone.
    if (m_newPassword->text().isEmpty()) {
        tell(QStringLiteral("Введённый пароль не содержит ни одного символа"));
        m_newPassword->setFocus();
        return;
    }
    // The record is read again just before it is written, so a completion the
    // main window stored meanwhile is kept.
    std::optional<PasswordField> field = changePassword(m_data, m_newPassword->text());
    if (!field) {
        // Said aloud: the parent would otherwise leave believing in a
        // password that was never stored.
        tell(QStringLiteral("Не удалось записать пароль доступа"));
        return;
    }
    m_passwordField = std::move(field);
    m_newPassword->clear();
    tell(QStringLiteral("Новый пароль принят программой"));
    showView(View::Report);
    m_report->setFocus();
}

QString Form2::shownReportText() const
{
    return m_report->toPlainText();
}

void Form2::openSummary()
{
    // A closed summary waits for its deletion; the next click makes a new one
    // from the report as it is shown then.
    if (m_summaryWindow && !m_summaryWindow->isVisible())
        delete m_summaryWindow;
    if (!m_summaryWindow)
        m_summaryWindow = new SummaryWindow(shownReportText(), this);
    m_summaryWindow->show();
    m_summaryWindow->raise();
    m_summaryWindow->activateWindow();
}

void Form2::clearReport()
{
    if (!ask(QStringLiteral("Очистить отчёт? Восстановить его будет нельзя.")))
        return;
    if (!ReportLog(m_data, m_clock).resetReport()) {
        // The records are still there, so they stay shown.
        tell(QStringLiteral("Не удалось очистить отчёт"));
        return;
    }
    m_report->clear();
}

void Form2::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Its messages go with it, the window itself once they have returned.
    m_messages.closeAllOf(this);
    m_closed = true;
    deleteWhenNoMessageIsOpen();
}

void Form2::tell(const QString& text)
{
    ++m_openMessages;
    m_messages.tell(this, text);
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
