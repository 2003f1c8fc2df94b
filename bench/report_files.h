// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace cifernok {

// A report as years of daily use leave it, at least `bytes` long: runs with
// their start record, wrong answers on some sheets, now and then a stage
// solved too fast or a calculator beside the drill, and the exit record. The
// records are written by the program's own report log, so the lines are the
// program's lines, byte for byte.
QByteArray realisticReport(qint64 bytes);

// The bytes as the whole of the file at path: false when they are not all
// written.
bool writeBytes(const QString& path, const QByteArray& bytes);

} // namespace cifernok
