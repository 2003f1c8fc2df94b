// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace cifernok {

// HOME and every XDG base directory of the test program pointed into a
// temporary directory that goes with it, so that nothing the toolkit or the
// code under test reads or writes there (settings, the file dialog's state,
// caches, sockets) is the caller's, whatever the caller's session sets. Made
// before the application object, which reads them once. The system's search
// paths (XDG_DATA_DIRS, XDG_CONFIG_DIRS) stay: fonts and plugins come from
// there.
class PrivateHome
{
public:
    PrivateHome()
    {
        if (!m_root.isValid()) {
            std::fprintf(stderr, "no temporary directory for the test's home: %s\n",
                         qPrintable(m_root.errorString()));
            return;
        }
        m_ready = point("HOME", u"home") && point("XDG_CONFIG_HOME", u"home/.config") &&
                  point("XDG_CACHE_HOME", u"home/.cache") &&
                  point("XDG_DATA_HOME", u"home/.local/share") &&
                  point("XDG_STATE_HOME", u"home/.local/state") && point("XDG_RUNTIME_DIR", u"run");
        // The toolkit takes a runtime directory only when it is the user's alone.
        m_ready = m_ready &&
                  QFile::setPermissions(m_root.filePath(QStringLiteral("run")),
                                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!m_ready)
            std::fprintf(stderr, "the test's home cannot be laid out in %s\n",
                         qPrintable(m_root.path()));
    }
    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

    [[nodiscard]] bool ready() const { return m_ready; }

private:
    bool point(const char* variable, QStringView relative)
    {
        const QString path = m_root.filePath(relative.toString());
        return QDir().mkpath(path) && qputenv(variable, QFile::encodeName(path));
    }

    QTemporaryDir m_root{QDir::tempPath() + QStringLiteral("/cifernok-test-home-XXXXXX")};
    bool m_ready = false;
};

} // namespace cifernok
