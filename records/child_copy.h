// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <optional>

namespace cifernok {

// A child's copy of the report in a sharing folder: one subfolder per child
// and computer, written by that computer alone, holding the report under its
// own name and a small file that says whose it is. Syncthing or any other
// synchronised folder carries the subfolders to other computers, where the
// overview reads them.

inline constexpr QStringView kCopiedReportName = u"Setuplit.log";
inline constexpr QStringView kChildInfoName = u"cifernok-child.ini";

// The subfolder name, "<child name> (<host name>)", safe on every file
// system a synchronised folder may reach: every character but letters,
// digits, the blank and -_.() becomes '_', a leading dot or blank too, and
// the child's name is cut on a character boundary so the whole name takes at
// most kLongestChildFolderName bytes of UTF-8. A number past the first is
// for another account of the computer with the same name:
// "<child name> (<host name>) 2", and so on.
inline constexpr qsizetype kLongestChildFolderName = 100;
QString childFolderName(QStringView childName, QStringView hostName, int number = 1);
// A file's name "<child name><ending>" under the same rule, for the files a
// teacher's computer puts in a folder for each child.
QString childFileName(QStringView childName, QStringView ending);

// Names in a sharing folder that no child's copy is: dot-names (Syncthing's
// .stfolder and .stversions, the durable write's temporaries), Syncthing's
// ~syncthing~ temporaries and its conflict copies (*.sync-conflict-*).
bool isForeignEntry(QStringView fileName);

struct ChildInfo
{
    QString childName;
    QString hostName;
    QString version;
    QDateTime copied; // the last copy, with its offset from UTC
    // The account's own, which tells its subfolder from that of another
    // account with the same name; empty in what older versions wrote.
    QString id{};
};

// The info file's bytes: UTF-8 "key=value" lines under a [child] group,
// the time in ISO 8601 with its offset, the id last unless it is empty. Line breaks and other
// control characters in the values become blanks, so no value can add a line, and direction
// controls (platform/direction_controls.h) are left out.
QByteArray childInfoBytes(const ChildInfo& info);

// The info file read back: unknown lines are skipped, a value missing stays
// empty (copied invalid); the names come without direction controls. Nothing
// when the bytes hold no [child] group at all or are no UTF-8, as a
// half-synchronised or foreign file may.
[[nodiscard]] std::optional<ChildInfo> readChildInfo(QByteArrayView bytes);

} // namespace cifernok
