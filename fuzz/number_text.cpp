// Typed answers and stored numbers: any text reads without a fault, and a
// number shown reads back as the number shown.

#include "expect.h"

#include "engine/number_text.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace cifernok;

namespace {

// displayForm rounds to 15 digits; what it shows must then stay put. Near
// the largest double the rounding overflows, far beyond any number a sheet
// shows.
void checkShown(double x, QStringView point)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e300)
        return;
    const QString shown = displayForm(x, point);
    const std::optional<double> read = readDisplayForm(shown, point);
    expect(read.has_value());
    expect(displayForm(*read, point) == shown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    static_cast<void>(readNumber(text));
    static_cast<void>(commasToPoints(text));
    for (const QStringView point : {QStringView(u","), QStringView(u".")}) {
        if (const std::optional<double> x = readDisplayForm(text, point))
            checkShown(*x, point);
    }
    if (size >= sizeof(double)) {
        double x = 0;
        std::memcpy(&x, data, sizeof x);
        checkShown(x, u",");
        if (std::isfinite(x))
            expect(plainFormLength(x) == plainForm(x).size());
    }
    return 0;
}
