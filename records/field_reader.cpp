// SPDX-License-Identifier: GPL-3.0-or-later

#include "field_reader.h"

#include "field_scanner.h"

#include <algorithm>

namespace cifernok {

// Runs a fresh FieldScanner from position and stops it at the first field that ends, so repeated
// calls with the same position walk the text field by field.
std::optional<QStringView> readField(QStringView text, qsizetype& position)
{
    const qsizetype at = std::clamp<qsizetype>(position, 0, text.size());
    std::optional<QStringView> found;
    auto take = [&](qint64 start, qint64 end) {
        found = text.sliced(static_cast<qsizetype>(start), static_cast<qsizetype>(end - start));
        return false;
    };
    FieldScanner scanner;
    const qint64 next = scanner.feed(text.data() + at, text.size() - at, at, take);
    // Without a stop the text ran out: finish reports a field still open and leaves one already
    // found as it is.
    if (!scanner.stopped())
        scanner.finish(text.size(), take);
    position = scanner.stopped() ? static_cast<qsizetype>(next) : text.size();
    return found;
}

} // namespace cifernok
