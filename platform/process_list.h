#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <unordered_map>

namespace cifernok {

class ProcessList
{
public:
    virtual ~ProcessList() = default;

    // The executable file names (no directory) of all running processes, or
    // nothing when no snapshot can be taken.
    virtual std::optional<QStringList> executableNames() = 0;

    // The same names handed one by one to `visit` as the walk meets them,
    // with no list made; each view lasts only for its call. False, and no
    // call, when no snapshot can be taken.
    virtual bool visitExecutableNames(const std::function<void(QStringView)>& visit);
};

// Reads a /proc tree: the name behind PID/exe where it can be read, else
// PID/comm, and for a comm of the kernel's full 15 characters (perhaps cut)
// the file name of argv[0] from PID/cmdline.
class ProcProcessList final : public ProcessList
{
public:
    explicit ProcProcessList(QString procRoot = QStringLiteral("/proc"));
    ~ProcProcessList() override;
    ProcProcessList(const ProcProcessList&) = delete;
    ProcProcessList& operator=(const ProcProcessList&) = delete;

    std::optional<QStringList> executableNames() override;
    bool visitExecutableNames(const std::function<void(QStringView)>& visit) override;

private:
    struct OpenComm
    {
        int fd;
        unsigned scan; // the last scan that found the process
    };

    std::string nameOf(int rootFd, const char* pid);

    QString m_procRoot;
    // Most processes of a desktop are kernel threads, which have no
    // executable and never gain one, and each of them cost four calls a scan.
    // Their comm stays open from one scan to the next and is read anew in one
    // call; the read fails once the process has ended, since an open /proc
    // file belongs to its process and not to its number.
    std::unordered_map<long, OpenComm> m_commOf;
    unsigned m_scan = 0;
};

} // namespace cifernok
