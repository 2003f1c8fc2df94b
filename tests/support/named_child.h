// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QString>

namespace cifernok {

// A copy of the system's sleep program running under a name the test chose,
// as the process list shows it. Stopped when it goes out of scope.
class NamedChild
{
public:
    // False where there is no sleep program to copy.
    static bool available();

    NamedChild(const QString& directory, const QString& name);
    ~NamedChild();
    NamedChild(const NamedChild&) = delete;
    NamedChild& operator=(const NamedChild&) = delete;

    bool started() const { return m_started; }
    QString error() const { return m_process.errorString(); }
    void stop();

private:
    QProcess m_process;
    bool m_started = false;
};

} // namespace cifernok
