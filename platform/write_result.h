// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace cifernok {

// What became of a write: done, or why it was not, in words the log and a
// window can both use. Where only success matters it tests as a bool.
class [[nodiscard]] WriteResult
{
public:
    enum class Failure
    {
        None,
        System,     // the system refused: error() and its words
        NotRegular, // a link, FIFO, device or directory stands under the name
        Refused,    // the writer itself would not write: reason() says why
    };

    // Done.
    WriteResult() = default;
    // The system's words are taken now, in the locale the program runs in.
    static WriteResult systemError(int error);
    static WriteResult notRegular();
    // reason: the writer's own words, for the log.
    static WriteResult refused(QString reason);

    explicit operator bool() const { return m_failure == Failure::None; }
    Failure failure() const { return m_failure; }
    // System: the errno value; otherwise 0.
    int error() const { return m_error; }
    // Empty when done; "not a regular file" for NotRegular.
    const QString& reason() const { return m_reason; }

private:
    WriteResult(Failure failure, int error, QString reason);

    Failure m_failure = Failure::None;
    int m_error = 0;
    QString m_reason;
};

// The reason as the person who named the file reads it: the system's words,
// or "на его месте не обычный файл".
QString reasonToTell(const WriteResult& result);

} // namespace cifernok
