// SPDX-License-Identifier: GPL-3.0-or-later

// Any info file a sharing folder brings from another computer reads without
// a fault, and what reads is written back as bytes that read the same: a
// value can never add a line or a key of its own.

#include "expect.h"

#include "records/child_copy.h"

#include <cstdint>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<ChildInfo> read = readChildInfo(bytes);
    if (!read)
        return 0;
    const QByteArray written = childInfoBytes(*read);
    const std::optional<ChildInfo> again = readChildInfo(written);
    expect(again.has_value());
    expect(childInfoBytes(*again) == written);
    // Five lines: the group and four keys, whatever the values held, and
    // the id's line when there is an id.
    expect(written.count('\n') == (again->id.isEmpty() ? 5 : 6));
    return 0;
}
