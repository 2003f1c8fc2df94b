// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/process_list.h"

namespace cifernok {

// The processes a test says are running. Names can be started and closed one
// at a time, as a user would, and snapshots can be made to fail without
// forgetting who runs.
class ScriptedProcessList final : public ProcessList
{
public:
    ScriptedProcessList() = default;
    explicit ScriptedProcessList(QStringList names)
        : m_names(std::move(names))
    {
    }

    void setNames(QStringList names) { m_names = std::move(names); }
    void start(const QString& name) { m_names.append(name); }
    // Closes one process of that name; others of the same name keep running.
    void close(const QString& name) { m_names.removeOne(name); }
    void setSnapshotFails(bool fails) { m_snapshotFails = fails; }

    std::optional<QStringList> executableNames() override
    {
        ++m_snapshots;
        if (m_snapshotFails)
            return std::nullopt;
        return m_names;
    }

    // Snapshots asked for, failed ones included.
    int snapshots() const { return m_snapshots; }

private:
    QStringList m_names;
    bool m_snapshotFails = false;
    int m_snapshots = 0;
};

} // namespace cifernok
