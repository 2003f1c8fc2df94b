// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/syncthing.h"

#include <QString>
#include <functional>
#include <memory>

namespace cifernok {

class ProgramSettings;

// What becomes of the sharing folder through the user's Syncthing. The
// sharing window words each result; the reason, when there is one, has been
// logged and is shown nowhere.
enum class SharingResult
{
    NoFolder,     // no sharing folder is set: there is nothing to ask
    NotInstalled, // neither Syncthing's program nor its config.xml is here
    // Syncthing is here and does not answer: not started, or its config.xml
    // gives no way to ask it; reason says why.
    NotRunning,
    NotShared, // Syncthing answers; no other device receives the folder
    Shared,    // `devices` other devices receive it
};

struct SharingStatus
{
    SharingResult result = SharingResult::NoFolder;
    qsizetype devices = 0;
    QString reason{};
};

// Asks the user's Syncthing about the sharing folder anew at each question:
// a Syncthing set up, started or stopped while the program runs is told as it
// is now, never as it was at the start.
class SharingCheck
{
public:
    SharingCheck(const ProgramSettings& settings, SyncthingService& syncthing);
    ~SharingCheck();
    SharingCheck(const SharingCheck&) = delete;
    SharingCheck& operator=(const SharingCheck&) = delete;

    // NoFolder comes at once, every other status later, on the event loop,
    // once. Of questions asked before an answer only the newest is answered,
    // so a slow answer never overwrites a newer one. Nothing comes after the
    // check is destroyed.
    void ask(std::function<void(SharingStatus)> done);
    // Has Syncthing take the sharing folder on; answered later, as ask() is,
    // and at once when no folder is set.
    void addFolder(std::function<void(FolderAddition)> done);

private:
    const ProgramSettings& m_settings;
    SyncthingService& m_syncthing;
    // The number of the newest question; the answers hold it weakly.
    std::shared_ptr<quint64> m_newest = std::make_shared<quint64>(0);
};

} // namespace cifernok
