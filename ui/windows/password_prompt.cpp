// SPDX-License-Identifier: GPL-3.0-or-later

#include "password_prompt.h"

#include "ui/desktop/message_box.h"
#include "ui/frame/controls.h"
#include "ui/frame/layout.h"
#include "ui/frame/window_frame.h"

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
// same places to one another, moved to the top of a window of their own.
const std::array<LayoutRow, 3>& promptLayout()
{
    // clang-format off
    static const std::array<LayoutRow, 3> rows{{
        // name       kind     container  left, top, width, height  at start, settings, tab index
        {u"Label6",   Label,   {},        {225, 180, 1935,  225}, u"Введите пароль доступа"_s, {}, 2},
        {u"Text4",    TextBox, {},        {120, 495, 2070,  315}, {},
         {.flags = Masked, .maxLength = kLongestClearPassword}, 0},
        {u"Command5", Button,  {},        {2280, 510,  420,  315}, u"Ok"_s, {}, 1},
    }};
    // clang-format on
    return rows;
}

} // namespace

PasswordPrompt::PasswordPrompt(PasswordField field, MessageService& messages, QWidget* parent)
    : QWidget(parent, designWindowFlags(TitleButtons::Close))
    , m_field(std::move(field))
    , m_messages(messages)
{
    shapeWindow(*this, {u"PasswordPrompt"_s, u"Отчёт решения примеров"_s, QSize(2880, 1080)});
    buildControls(this, promptLayout());
    m_password = control<QLineEdit>(this, u"Text4"_s);
    control<QLabel>(this, u"Label6"_s)->setBuddy(m_password);
    connect(m_password, &QLineEdit::returnPressed, this, &PasswordPrompt::check);
    connect(control<QPushButton>(this, u"Command5"_s), &QPushButton::clicked, this,
            &PasswordPrompt::check);
    // Esc is the keyboard's way out, as the close box is the mouse's.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    m_password->setFocus();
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

PromptAnswer askReportPassword(const PasswordField& field, MessageService& messages)
{
    PasswordPrompt prompt(field, messages);
    QEventLoop loop;
    prompt.answered = [&loop](PromptAnswer) { loop.quit(); };
    centreOnScreen(&prompt);
    prompt.show();
    prompt.activateWindow();
    loop.exec();
    return prompt.answer().value_or(PromptAnswer::Cancelled);
}

} // namespace cifernok
