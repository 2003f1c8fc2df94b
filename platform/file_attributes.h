#pragma once

#include <QString>

namespace cifernok {

// File attributes in the bit values the program's records have always used.
namespace FileAttribute {
enum : quint32
{
    ReadOnly = 0x1,
    Hidden = 0x2,
    // What a missing file reads as: every bit set, so it counts as hidden.
    Invalid = 0xFFFFFFFF,
};
} // namespace FileAttribute

// On Linux a file is hidden when its name stands on a line of the ".hidden"
// file of its directory (the convention file managers honour), and read-only
// when its owner may not write it.
quint32 fileAttributes(const QString& path);

// Makes the file hidden and nothing else: listed in ".hidden", other names
// there kept, and writable by its owner again. False when the file is missing
// or the change could not be made.
[[nodiscard]] bool setHiddenAlone(const QString& path);

} // namespace cifernok
