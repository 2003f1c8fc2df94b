// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "proc_listing.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <vector>

namespace cifernok {

class ProcessList
{
public:
    virtual ~ProcessList() = default;

    // The executable file names (no directory) of the running processes of
    // the program's own user, or nothing when no snapshot can be taken.
    virtual std::optional<QStringList> executableNames() = 0;

    // The same names handed one by one to `visit` as the walk meets them,
    // with no list made; each view lasts only for its call. False, and no
    // call, when no snapshot can be taken.
    virtual bool visitExecutableNames(const std::function<void(QStringView)>& visit);
};

// Reads a /proc tree: the name behind PID/exe where it can be read, else
// PID/comm, and for a comm of the kernel's full 15 characters (perhaps cut)
// the file name of argv[0] from PID/cmdline. Only the processes whose real
// uid is this program's real uid count: those its user started, whoever they
// now act as. Another account's, or root's beside an ordinary user's program,
// are none of the child's doing. A process whose owner cannot be read is
// passed over.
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
    // What a process's name is read from, kept open between scans: its exe
    // link, or, for a process without an executable (a kernel thread, a
    // zombie), which never gains one, its comm alone. A process whose exe
    // may not be read (another user's, or one acting as another user) keeps
    // all three: the link, asked first since its owner may change, the comm,
    // and the cmdline behind a comm cut short. Another user's process without
    // an executable keeps nothing: it never becomes the user's. An unused
    // descriptor is -1.
    struct Held
    {
        int link;
        int comm;
        int cmdline;
        unsigned scan; // the last scan that found the process
        bool withoutExecutable;
        bool own;            // its real uid is the program's
        std::size_t nameKey; // the name its owner was last read with, hashed
    };

    // The name through what is held: the empty text for another user's
    // process, nothing when the process has ended (and the number may belong
    // to a new one).
    std::optional<std::string> heldName(Held& held, int rootFd, const char* pid);
    // The name through the held link or comm; the empty text once ended.
    std::string heldNameText(const Held& held);
    static std::string nameFromHeldComm(const Held& held, std::string comm);
    void hold(long number, const Held& held);
    void release(const Held& held);
    static void closeUnheld(const Held& held);

    // The name of a process nothing is held of, read by its path (empty
    // when it cannot be read), and what of it is worth holding; descriptors
    // not worth holding are closed.
    struct Found
    {
        std::string name;
        Held held;
        bool keep;
    };
    Found lookUp(int rootFd, const char* pid);
    // The empty text when the process is gone, cannot be read or is another
    // user's.
    std::string nameOf(int rootFd, const char* pid);

    ProcListing m_listing;
    uid_t m_user; // the program's real uid
    // A scan a second reads every process's name anew, but finding each one
    // again by its path cost more than reading it: four calls for a kernel
    // thread, the most common process of all. What a name is read from stays
    // open from one scan to the next; a read through it fails once the
    // process has ended, since an open /proc file belongs to its process and
    // not to its number, and the number is then looked up afresh.
    std::unordered_map<long, Held> m_held;
    unsigned m_scan = 0;
    std::size_t m_heldFiles = 0; // descriptors open in m_held
    int m_holdBelow;             // a descriptor numbered this or higher is not held
};

} // namespace cifernok
