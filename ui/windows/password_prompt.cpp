// SPDX-License-Identifier: GPL-3.0-or-later

#include "password_prompt.h"

#include "ui/desktop/message_box.h"
#include "ui/frame/layout.h"
#include "ui/frame/window_frame.h"
#include "ui/frame/window_place.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <array>

namespace cifernok {
namespace {

using namespace Qt::Literals::StringLiterals;
using enum LayoutRow::Kind;
using enum LayoutRow::Flag;

// The report window's Label6, Text4 and Command5, in the same sizes and the
// same places to one another, moved to the top of a window of their own,
// with a way out beside the button.
const std::array<LayoutRow, 4>& promptLayout()
{
    // clang-format off
    static const std::array<LayoutRow, 4> rows{{
        // name       kind     container  left, top, width, height  at start, settings, tab index
        {u"Label6",   Label,   {},        {225, 180, 1935,  225}, u"Введите пароль доступа"_s, {}, 3},
        {u"Text4",    TextBox, {},        {120, 495, 2070,  315}, {},
         {.flags = Masked, .maxLength = kLongestClearPassword}, 0},
        {u"Command5", Button,  {},        {2280, 510,  420,  315}, u"ОК"_s, {}, 1},
        {u"Command6", Button,  {},        {2760, 510,  900,  315}, u"Отмена"_s, {}, 2},
    }};
    // clang-format on
    return rows;
}

constexpr QSize kPromptTwips(3780, 1080);

// What a title bar takes beside its text: the icon, the buttons and their
// margins, as the usual window managers draw them.
constexpr int kTitleBarRoom = 130; // pixels

} // namespace

PasswordPrompt::PasswordPrompt(PasswordField field, const QString& purpose,
                               MessageService& messages, QWidget* parent)
    : QWidget(parent, designWindowFlags(TitleButtons::Close))
    , m_field(std::move(field))
    , m_messages(messages)
{
    shapeWindow(*this, {u"PasswordPrompt"_s, purpose, kPromptTwips});
    buildControls(this, promptLayout());
    fitTheTitle();
    m_password = control<QLineEdit>(this, u"Text4"_s);
    control<QLabel>(this, u"Label6"_s)->setBuddy(m_password);
    connect(m_password, &QLineEdit::returnPressed, this, &PasswordPrompt::check);
    connect(control<QPushButton>(this, u"Command5"_s), &QPushButton::clicked, this,
            &PasswordPrompt::check);
    connect(control<QPushButton>(this, u"Command6"_s), &QPushButton::clicked, this,
            &QWidget::close);
    // Esc is the keyboard's way out, as the close box is the mouse's.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    m_password->setFocus();
}

void PasswordPrompt::fitTheTitle()
{
    // The title bar's font is the window manager's; the desktop's own font,
    // in bold, is the nearest guess at it.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarRoom;
    const int extra = wanted - width();
    if (extra <= 0)
        return;
    setFixedSize(width() + extra, height());
    for (const QString& name : {u"Label6"_s, u"Text4"_s})
        control<QWidget>(this, name)
            ->resize(control<QWidget>(this, name)->width() + extra,
                     control<QWidget>(this, name)->height());
    for (const QString& name : {u"Command5"_s, u"Command6"_s})
        control<QWidget>(this, name)->move(control<QWidget>(this, name)->pos() + QPoint(extra, 0));
}

void PasswordPrompt::check()
{
    if (m_answer)
        return;
    switch (checkPassword(m_field, m_password->text())) {
    case PasswordCheck::Matches:
        m_password->clear();
        finish(PromptAnswer::Right);
        return;
    case PasswordCheck::Wrong:
        m_password->clear();
        m_messages.tell(this, u"Введён неверный пароль"_s);
        finish(PromptAnswer::Wrong);
        return;
    case PasswordCheck::NoMemory:
        // Nothing is known of the password: the prompt stays for another try.
        m_messages.tell(this, u"Не удалось проверить пароль: не хватает памяти. Закройте другие "
                              u"программы и попробуйте ещё раз."_s);
        return;
    }
}

void PasswordPrompt::finish(PromptAnswer answer)
{
    if (m_answer)
        return;
    m_answer = answer;
    hide();
    if (answered)
        answered(answer);
}

void PasswordPrompt::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    finish(PromptAnswer::Cancelled);
}

PromptAnswer askReportPassword(const PasswordField& field, const QString& purpose,
                               MessageService& messages)
{
    PasswordPrompt prompt(field, purpose, messages);
    QEventLoop loop;
    prompt.answered = [&loop](PromptAnswer) { loop.quit(); };
    placeWindow(prompt, nullptr);
    prompt.show();
    prompt.activateWindow();
    loop.exec();
    return prompt.answer().value_or(PromptAnswer::Cancelled);
}

} // namespace cifernok
