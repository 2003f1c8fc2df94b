// SPDX-License-Identifier: GPL-3.0-or-later

#include "form3.h"

#include "program_title.h"
#include "records/password_field.h"
#include "ui/desktop/message_box.h"
#include "ui/frame/controls.h"
#include "ui/frame/layout.h"
#include "ui/frame/window_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using enum LayoutRow::Kind;
using enum LayoutRow::Flag;

// Builds the window the program starts with and carries control on to the main window. start()
// asks m_startUp which of the two is needed: either the main window opens at once, or this one
// appears and waits for a password. Enter or Ok then leads to acceptFirstPassword(), which opens
// the main window only after the password is stored. This window owns the main window and stays
// hidden behind it, so that unloading the main window closes this one too.
std::vector<LayoutRow> firstRunLayout()
{
    // clang-format off
    return {
        // name       kind       container  left,  top, width, height  at start, settings, tab index
        {u"Label1",   Label,     {},        { 675,  195, 1935,  255}, u"Введите пароль доступа"_s,
         {.alignment = Qt::AlignLeft | Qt::AlignVCenter}, 0},
        {u"Text1",    TextBox,   {},        { 345,  540, 2505,  315}, {},
         {.flags = Revealable, .maxLength = kLongestClearPassword}, 1},
        {u"Command1", Button,    {},        {2970,  540,  405,  315}, u"Ok"_s, {}, 2},
        {u"Label2",   Label,     {},        { 240, 1005, 3165,  855},
         u"Учтите, что в данной версии программы системы восстановления забытого пароля нет. "
         u"Поэтому хорошенько запомните пароль, который Вы введёте."_s,
         {.flags = WordWrap}, 3},
    };
    // clang-format on
}

} // namespace

Form3::Form3(DataDirectory data, const Clock& clock, MessageService& messages,
             MainWindowFactory makeMainWindow, QWidget* parent)
    : QWidget(parent, designWindowFlags(TitleButtons::Close))
    , m_startUp(std::move(data), clock)
    , m_messages(messages)
    , m_makeMainWindow(std::move(makeMainWindow))
{
    // The size is in the layout's units: Command1 ends at 2970 + 405 = 3375, inside 3660, and
    // Label2 at 1005 + 855 = 1860, inside 2040.
    shapeWindow(*this, {QStringLiteral("Form3"), programTitle(), QSize(3660, 2040)});

    buildControls(this, firstRunLayout());
    // Controls are found by their layout names, so this must follow buildControls() and the names
    // must match the rows.
    m_password = control<QLineEdit>(this, u"Text1"_s);
    // The prompt names the box for a screen reader.
    control<QLabel>(this, u"Label1"_s)->setBuddy(m_password);
    connect(m_password, &QLineEdit::returnPressed, this, &Form3::acceptFirstPassword);
    auto* ok = control<QPushButton>(this, u"Command1"_s);
    connect(ok, &QPushButton::clicked, this, &Form3::acceptFirstPassword);
}

Form3::~Form3() = default;

void Form3::start()
{
    if (m_startUp.decide() == StartScreen::MainWindow) {
        openMainWindow();
        return;
    }
    centreOnScreen(this);
    show();
    m_password->setFocus();
}

void Form3::acceptFirstPassword()
{
    // An empty password or a failed write leaves the window open with the typed text still in the
    // box, ready for another try.
    const AccessOutcome outcome = m_startUp.acceptFirstPassword(m_password->text());
    switch (outcome.result) {
    case AccessResult::EmptyPassword:
        m_messages.tell(this, QStringLiteral("Введённый пароль не содержит ни одного символа"));
        return;
    case AccessResult::Stored:
        openMainWindow();
        hide();
        return;
    default:
        m_messages.tell(this, QStringLiteral("Не удалось записать пароль доступа"), outcome.reason);
        return;
    }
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
    // Set before load(), so the callback is in place from the first moment the main window runs.
    // close() reaches closeEvent() even while this window is hidden.
    m_mainWindow->unloaded = [this] { close(); };
    m_mainWindow->load();
    m_mainWindow->show();
}

} // namespace cifernok
