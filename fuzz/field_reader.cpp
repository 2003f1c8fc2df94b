// The field reader over any text: it always moves on, stays inside the text
// and hands out parts of it.

#include "expect.h"

#include "records/field_reader.h"

#include <QString>
#include <cstdint>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype before = position;
        const std::optional<QStringView> field = readField(text, position);
        expect(position > before && position <= text.size());
        if (!field)
            break;
        expect(field->data() >= text.data() &&
               field->data() + field->size() <= text.data() + text.size());
    }
    return 0;
}
