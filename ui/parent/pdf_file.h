// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <optional>

class QPdfWriter;
class QPrinter;

namespace cifernok {

// A PDF at a path the parent chose, painted by paint on a writer that
// streams it into a replacement file (platform/replacement_file.h): the name
// holds the old file until the new one is whole, and a link, a device or
// anything but a regular file under it is left as it was. Nothing when
// written; otherwise the reason for the parent.
[[nodiscard]] std::optional<QString> writePdfFile(const QString& path,
                                                  const std::function<void(QPdfWriter&)>& paint);

// What the parent set in the print dialog, as the printer would have written
// it: the page, resolution, ranges, PDF version, title and creator.
void takePrinterSettings(QPdfWriter& writer, const QPrinter& printer);

} // namespace cifernok
