// SPDX-License-Identifier: GPL-3.0-or-later

// Operands, results and answers as the rules read them: any text reads
// without a fault, the common reading gives what taking the text apart
// gives, and a report's number is told as the reading apart tells it.

#include "expect.h"

#include "engine/number_reading.h"

#include <QString>
#include <cmath>
#include <cstdint>

using namespace cifernok;
using namespace cifernok::exact;

namespace {

bool same(const Number& a, const Number& b)
{
    const bool parts = !a.exact || (a.wholePart == b.wholePart && a.fractionPart == b.fractionPart);
    return a.digits.negative == b.digits.negative && a.digits.whole == b.digits.whole &&
           a.digits.fraction == b.digits.fraction && a.value == b.value &&
           std::signbit(a.value) == std::signbit(b.value) && a.exact == b.exact && parts;
}

bool sameReading(const std::optional<Number>& a, const std::optional<Number>& b)
{
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

// What the text reads as, read into a number that held another one.
std::optional<Number> intoUsed(QStringView text, bool (*read)(QStringView, Number&))
{
    std::optional<Number> used = readWrittenNumber(u"-98765.4321E+12");
    if (!read(text, *used))
        used.reset();
    return used;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<Number> written = readWrittenNumber(text);
    const std::optional<Number> answer = readAnswer(text);
    expect(sameReading(intoUsed(text, readWrittenNumber), written));
    expect(sameReading(intoUsed(text, readAnswer), answer));

    // A plus is left to the reading that takes the text apart.
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'-') && !trimmed.startsWith(u'+'))
        expect(sameReading(readWrittenNumber(u'+' + text), written));

    Number into;
    const ReportNumber report = readReportNumber(text, into);
    expect((report == ReportNumber::NotWritten) == !isReportNumber(text));
    expect((report == ReportNumber::NotWritten) == !isWrittenAsReportNumber(text));
    if (report == ReportNumber::Read)
        expect(written && same(into, *written));
    if (report == ReportNumber::Unusable)
        expect(!written);
    return 0;
}
