#pragma once

#include <QByteArray>
#include <QString>

namespace cifernok {

// Every byte of a file, read the way the tests compare the program's files
// with literal bytes. A file that cannot be opened fails the running test
// and reads as empty, so a missing file never passes for an empty one.
QByteArray fileBytes(const QString& path);

// Puts exactly these bytes into a file, as a test lays out what it starts
// from. A file that cannot be written whole fails the running test.
void writeFileBytes(const QString& path, const QByteArray& bytes);

} // namespace cifernok
