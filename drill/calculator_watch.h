#pragma once

#include <QStringView>

namespace cifernok {

class ProcessList;

// What one scan found out about calculators beside the drill.
enum class CalculatorEvent
{
    None,
    Detected, // one runs and was not noted yet
    Closed,   // the noted one(s) are all gone
};

// A calculator's executable name contains "Калькулятор", "calc" or "CALC",
// case as written.
bool isCalculator(QStringView executableName);

// One scan of the running processes. calculatorSeen is the drill's flag: set
// on Detected, cleared on Closed, kept when no snapshot could be taken.
CalculatorEvent scanForCalculator(ProcessList& processes, bool& calculatorSeen);

} // namespace cifernok
