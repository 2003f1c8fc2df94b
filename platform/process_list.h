#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace cifernok {

class ProcessList
{
public:
    virtual ~ProcessList() = default;

    // The executable file names (no directory) of all running processes, or
    // nothing when no snapshot can be taken.
    virtual std::optional<QStringList> executableNames() = 0;
};

// Reads a /proc tree: the name behind PID/exe where it can be read, else
// PID/comm, and for a comm of the kernel's full 15 characters (perhaps cut)
// the file name of argv[0] from PID/cmdline.
class ProcProcessList final : public ProcessList
{
public:
    explicit ProcProcessList(QString procRoot = QStringLiteral("/proc"));
    std::optional<QStringList> executableNames() override;

private:
    QString m_procRoot;
};

} // namespace cifernok
