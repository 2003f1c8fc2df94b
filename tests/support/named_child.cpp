// SPDX-License-Identifier: GPL-3.0-or-later

#include "named_child.h"

#include <QDir>
#include <QFile>

namespace cifernok {
namespace {

// The first of the two paths that exists, or empty, which available() reports as false.
QString sleepProgram()
{
    for (const QString& candidate :
         {QStringLiteral("/usr/bin/sleep"), QStringLiteral("/bin/sleep")}) {
        if (QFile::exists(candidate))
            return candidate;
    }
    return {};
}

} // namespace

bool NamedChild::available()
{
    return !sleepProgram().isEmpty();
}

NamedChild::NamedChild(const QString& directory, const QString& name)
{
    const QString path = QDir(directory).filePath(name);
    // The copy takes over the permissions, so it can be run. It does not overwrite: a name already
    // taken leaves started() false.
    if (!QFile::copy(sleepProgram(), path))
        return;
    m_process.start(path, {QStringLiteral("30")});
    m_started = m_process.waitForStarted();
}

NamedChild::~NamedChild()
{
    stop();
}

void NamedChild::stop()
{
    // Lets the destructor follow an explicit stop().
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished();
}

} // namespace cifernok
