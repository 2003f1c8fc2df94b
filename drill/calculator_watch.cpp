#include "calculator_watch.h"

#include "platform/process_list.h"

#include <algorithm>
#include <array>

namespace cifernok {

bool isCalculator(QStringView executableName)
{
    static constexpr std::array<QStringView, 3> markers = {u"Калькулятор", u"calc", u"CALC"};
    return std::any_of(markers.begin(), markers.end(), [executableName](QStringView marker) {
        return executableName.contains(marker, Qt::CaseSensitive);
    });
}

CalculatorEvent scanForCalculator(ProcessList& processes, bool& calculatorSeen)
{
    const std::optional<QStringList> names = processes.executableNames();
    // A failed snapshot says nothing about the calculator, least of all that
    // it was closed.
    if (!names)
        return CalculatorEvent::None;
    const bool running = std::any_of(names->cbegin(), names->cend(),
                                     [](const QString& name) { return isCalculator(name); });
    if (running && !calculatorSeen) {
        calculatorSeen = true;
        return CalculatorEvent::Detected;
    }
    if (!running && calculatorSeen) {
        calculatorSeen = false;
        return CalculatorEvent::Closed;
    }
    return CalculatorEvent::None;
}

} // namespace cifernok
