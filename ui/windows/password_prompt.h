// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oversight/command_access.h"
#include "records/password_field.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;

namespace cifernok {

class MessageService;

// The report window's locked view on its own, for a command without the
// windows that reads the report: the same prompt, box and button, the same
// check and the same message for a wrong password; its title says what the
// password opens ("Пароль родителя для выгрузки ошибок"). Closing it, or
// "Отмена", is no answer.
class PasswordPrompt : public QWidget
{
    Q_OBJECT
public:
    PasswordPrompt(PasswordField field, const QString& purpose, MessageService& messages,
                   QWidget* parent = nullptr);

    // Nothing until the prompt has ended.
    std::optional<PromptAnswer> answer() const { return m_answer; }
    // Called once, when the answer is there.
    std::function<void(PromptAnswer)> answered;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void check();
    void finish(PromptAnswer answer);
    // As wide as its title needs, the box and the buttons moved along.
    void fitTheTitle();

    PasswordField m_field;
    MessageService& m_messages;
    QLineEdit* m_password = nullptr; // Text4
    std::optional<PromptAnswer> m_answer;
};

// Shows the prompt and waits for its answer in an event loop of its own.
PromptAnswer askReportPassword(const PasswordField& field, const QString& purpose,
                               MessageService& messages);

} // namespace cifernok
