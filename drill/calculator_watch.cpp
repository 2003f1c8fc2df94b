// SPDX-License-Identifier: GPL-3.0-or-later

#include "calculator_watch.h"

#include "platform/process_list.h"

#include <algorithm>
#include <array>

namespace cifernok {

namespace {

constexpr std::array<QStringView, 3> kMarkers = {u"Калькулятор", u"calc", u"CALC"};

// Judged by the whole executable name, before the markers. Scripts (a Python
// calendar tool, say) run under their interpreter's name and need no line.
constexpr KnownProgram kKnownPrograms[] = {
    // Calculators whose names hold no marker.
    {u"galculator", true},    // GTK desktop calculator
    {u"qalculate-gtk", true}, // Qalculate!, GTK window
    {u"qalculate-qt", true},  // Qalculate!, Qt window
    {u"qalc", true},          // Qalculate!, in a terminal
    {u"speedcrunch", true},   // desktop calculator with a formula line
    {u"kalk", true},          // KDE's calculator for touch and desktop
    {u"grpn", true},          // GTK RPN calculator
    {u"orpie", true},         // RPN calculator in a terminal
    // Programs with a marker in the name that are no calculators.
    {u"gnome-calculator-search-provider", false}, // GNOME search's helper, no window
    {u"calcurse", false},                         // calendar and to-do list in a terminal
};

} // namespace

std::span<const KnownProgram> knownPrograms()
{
    return kKnownPrograms;
}

bool isCalculator(QStringView executableName)
{
    for (const KnownProgram& program : kKnownPrograms) {
        if (executableName == program.name)
            return program.calculator;
    }
    return std::any_of(kMarkers.begin(), kMarkers.end(), [executableName](QStringView marker) {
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
