// The field reader over any text: it always moves on, stays inside the text
// and hands out parts of it.

#include "records/field_reader.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace cifernok;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype before = position;
        const std::optional<QStringView> field = readField(text, position);
        if (position <= before || position > text.size())
            std::abort();
        if (!field)
            break;
        if (field->data() < text.data() ||
            field->data() + field->size() > text.data() + text.size())
            std::abort();
    }
    return 0;
}
