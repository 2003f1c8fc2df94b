// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/data_directory.h"
#include "platform/file_status.h"
#include "platform/program_settings.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace cifernok {

class IntervalTimer;
class SyncthingService;
class TimeSource;

// This computer as a copy names it.
struct CopyIdentity
{
    QString hostName;
    QString version;
};

// How the copying went, for the parent.
struct ShareState
{
    QDateTime lastCopy; // the last copy that was saved; invalid before the first
    QString failure;    // why the last try failed; empty when it did not
    QString subfolder;  // where the copies go; empty while no folder is set
    // Another account of this computer copies under the same child's name,
    // so this one's copies go to a numbered subfolder.
    bool nameTaken = false;
};

// "Копия отчёта не сохранена: <причина>. Последняя копия: <дата и время>"
// after a failure; empty otherwise.
QString shareFailureText(const ShareState& state);

// Keeps the copy of the report in the sharing folder up to date: once at the
// start, so that a copy missed while the folder was away catches up; after a
// change of the report at most once every two seconds, so that a child who
// floods the report does not cost a rewrite of all of it per record; and at
// once when asked, as after the exit record. Nothing happens while no folder
// is set. A copy that fails never touches the report or the drill: it is
// logged and told through state(). Once a copy went to a subfolder, the
// copies this account left under another name (a rename, another computer's
// name) are removed, so the other computer shows no child that is not there.
class ReportShare
{
public:
    // `syncthing` is the user's, which carries the sharing folder on.
    ReportShare(DataDirectory data, TimeSource& time, ProgramSettings settings,
                CopyIdentity identity, SyncthingService& syncthing);
    ~ReportShare();
    ReportShare(const ReportShare&) = delete;
    ReportShare& operator=(const ReportShare&) = delete;

    void start();
    // The parent set another name or folder: the copy goes there now.
    void settingsChanged();
    // The exit record is written: copied without waiting, and no more looks.
    void finish();

    const ShareState& state() const { return m_state; }
    const ProgramSettings& settings() const { return m_settings; }
    const CopyIdentity& identity() const { return m_identity; }
    // Asked by the sharing window, never by the copying.
    SyncthingService& syncthing() const { return m_syncthing; }
    // The time the copies are stamped with, for the windows that read them.
    TimeSource& time() const { return m_time; }
    // The state changed.
    std::function<void()> changed;

    static constexpr int kLookInterval = 2000; // milliseconds

private:
    // What tells a changed report from the one copied last; nothing while
    // there is no report to follow.
    using Stamp = std::optional<FileStatus>;
    Stamp stampOfReport() const;
    void look();
    void copyNow();

    DataDirectory m_data;
    TimeSource& m_time;
    ProgramSettings m_settings;
    CopyIdentity m_identity;
    SyncthingService& m_syncthing;
    std::unique_ptr<IntervalTimer> m_timer;
    Stamp m_tried;
    ShareState m_state;
    // The subfolder the account's older copies were last cleared for.
    QString m_cleared;
};

} // namespace cifernok
