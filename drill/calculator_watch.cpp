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
    // Each name is tested as the walk reads it; a list of them would only be
    // walked again.
    bool running = false;
    const bool walked = processes.visitExecutableNames(
        [&running](QStringView name) { running = running || isCalculator(name); });
    // A failed snapshot says nothing about the calculator, least of all that
    // it was closed.
    if (!walked)
        return CalculatorEvent::None;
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
