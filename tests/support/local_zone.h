// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace cifernok::test {

// The process's local time zone set to a POSIX TZ rule ("MSK-3", "NST+3:30")
// for as long as it lives, so that a local time and its offset read the same
// on every machine; the zone the test found is put back after it.
class LocalZone
{
public:
    explicit LocalZone(const char* rule)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_before(qgetenv("TZ"))
    {
        qputenv("TZ", rule);
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_before;
};

} // namespace cifernok::test
