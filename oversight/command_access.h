// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clock.h"
#include "platform/data_directory.h"
#include "records/password_field.h"

#include <QString>
#include <functional>
#include <optional>

namespace cifernok {

// The rules every command without the windows (--mistakes and those after
// it) follows before it reads the parent's records. A computer whose
// progress record holds no password (a teacher's or parent's own computer,
// with a report copied onto it) gives the records to a command freely; one
// with a password gives them only after the report window's prompt.

// The exit statuses of such a command.
enum class CommandStatus
{
    Done = 0,
    // Nothing written: an input that cannot be read, an output that cannot
    // be written, or a password that cannot be asked for without a display.
    Failed = 2,
    // Nothing written: the password was wrong or not given.
    PasswordRefused = 3,
};

struct CommandAccess
{
    enum class Kind
    {
        Free,          // no progress record: no password to ask for
        PasswordFirst, // the prompt first; passwordField holds the verifier
        // The record is there but cannot be read: no text is the password,
        // so nothing may be read. reason says why.
        Refused,
    };
    Kind kind = Kind::Refused;
    std::optional<PasswordField> passwordField{};
    QString reason{};
};

CommandAccess commandAccess(const DataDirectory& directory);

// What a command did: its status and, unless it is done, the message for
// stderr.
struct CommandResult
{
    CommandStatus status = CommandStatus::Done;
    QString message{};
};

// How the report window's password prompt ended.
enum class PromptAnswer
{
    Right,
    Wrong,
    Cancelled,
};
using PasswordAsker = std::function<PromptAnswer(const PasswordField&)>;

// Runs work under the rules: at once when there is no password; after the
// prompt when there is one and windows can be shown; otherwise not at all.
// The prompt is asked only when needed, so a command on a computer without
// a password never touches a display.
CommandResult runUnderPasswordRule(const DataDirectory& directory, bool windowsCanBeShown,
                                   const PasswordAsker& prompt,
                                   const std::function<CommandResult()>& work);

// The report as the report window shows it after the password, for a
// command; nothing when it is missing or cannot be read, and then problem
// says why.
struct CommandReport
{
    std::optional<QString> text;
    QString problem{};
};

CommandReport readCommandReport(const DataDirectory& directory, const Clock& clock);

} // namespace cifernok
