/*
 * Shows the small window in which the access password is first set, and opens the main window from
 * it. start() asks m_startUp which screen is due: either the main window opens at once and this
 * one is never shown, or this one appears and waits for a password. Ok and Enter in the box both
 * lead to acceptFirstPassword, which goes on to the main window only after m_startUp has taken the
 * password. From then on this window stays hidden behind the main one, and closes when that one
 * reports its unload.
 */
#include "form3.h"

#include "colours.h"
#include "controls.h"
#include "fonts.h"
#include "message_box.h"
#include "records/password_field.h"
#include "reveal_toggle.h"
#include "twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cifernok {

Form3::Form3(DataDirectory data, const Clock& clock, MessageService& messages,
             MainWindowFactory makeMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_startUp(std::move(data), clock)
    , m_messages(messages)
    , m_makeMainWindow(std::move(makeMainWindow))
{
    setObjectName(QStringLiteral("Form3"));
    useDesignPalette(this);
    setWindowTitle(QStringLiteral("Цифернок ver. 2.2"));
    setFixedSize(px(3660), px(2040));
    setFont(sansSerif(8.25));

    auto* prompt = new QLabel(QStringLiteral("Введите пароль доступа"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setTextFormat(Qt::PlainText);
    prompt->setGeometry(twipsRect(675, 195, 1935, 255));

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Text1"));
    m_password->setGeometry(twipsRect(345, 540, 2505, 315));
    // The box itself stops at this length, so acceptFirstPassword never reads a longer text.
    m_password->setMaxLength(kLongestClearPassword);
    // The prompt names the box for a screen reader.
    prompt->setBuddy(m_password);
    addRevealToggle(m_password);
    connect(m_password, &QLineEdit::returnPressed, this, &Form3::acceptFirstPassword);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    ok->setGeometry(twipsRect(2970, 540, 405, 315));
    // Enter on the focused button presses it, as Space does.
    ok->setAutoDefault(true);
    connect(ok, &QPushButton::clicked, this, &Form3::acceptFirstPassword);

    auto* warning = new QLabel(
        QStringLiteral("Учтите, что в данной версии программы системы восстановления забытого "
                       "пароля нет. Поэтому хорошенько запомните пароль, который Вы введёте."),
        this);
    warning->setObjectName(QStringLiteral("Label2"));
    warning->setTextFormat(Qt::PlainText);
    warning->setGeometry(twipsRect(240, 1005, 3165, 855));
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    warning->setWordWrap(true);

    QWidget::setTabOrder(m_password, ok);
}

Form3::~Form3() = default;

void Form3::start()
{
    if (m_startUp.decide() == StartScreen::MainWindow) {
        openMainWindow();
        return;
    }
    // The constructor has already fixed the size, so the centre can be worked out before the
    // window is first shown.
    centreOnScreen(this);
    show();
    m_password->setFocus();
}

void Form3::acceptFirstPassword()
{
    const QString password = m_password->text();
    if (password.isEmpty()) {
        m_messages.tell(this, QStringLiteral("Введённый пароль не содержит ни одного символа"));
        return;
    }
    const std::optional<PasswordField> field = makePasswordField(password);
    // The test for an empty field comes first, so *field is read only when it holds a value.
    // Either failure gives the same message and leaves the window open with the text still in the
    // box, ready for another try.
    if (!field || !m_startUp.beginFirstRun(*field)) {
        m_messages.tell(this, QStringLiteral("Не удалось записать пароль доступа"));
        return;
    }
    // The main window is shown before this one hides, so the program is not left without a window
    // in between.
    openMainWindow();
    hide();
}

void Form3::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The main window's unload ends with this window's; a message of it that
    // is still open would keep the program from ending.
    m_messages.closeAllOf(this);
}

void Form3::openMainWindow()
{
    m_mainWindow = m_makeMainWindow();
    // Set before load(), so that the callback is in place for whatever the main window does from
    // then on. This window is hidden by that time or was never shown, but close() still delivers
    // closeEvent to a hidden widget.
    m_mainWindow->unloaded = [this] { close(); };
    m_mainWindow->load();
    m_mainWindow->show();
}

} // namespace cifernok
