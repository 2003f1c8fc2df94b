// The files' coding: every byte string decodes and encodes back to itself
// (0x98, the one byte Windows-1251 leaves unassigned, aside), and every text
// encodes to one byte a code point.

#include "expect.h"

#include "platform/text_file.h"

#include <QString>
#include <cstdint>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!bytes.contains('\x98'))
        expect(toWindows1251(fromWindows1251(bytes)) == bytes);

    const QString text = QString::fromUtf8(bytes);
    const QByteArray encoded = toWindows1251(text);
    expect(encoded.size() == windows1251Length(text));
    // What can be written reads back as the text, with '?' where it could not.
    const QString back = fromWindows1251(encoded);
    expect(back.size() <= text.size());
    expect(toWindows1251(back) == encoded);
    return 0;
}
