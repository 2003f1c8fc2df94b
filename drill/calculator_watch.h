// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>
#include <span>

namespace cifernok {

class ProcessList;

// What one scan found out about calculators beside the drill.
enum class CalculatorEvent
{
    None,
    Detected, // one runs and was not noted yet
    Closed,   // the noted one(s) are all gone
};

// A program whose executable name the markers would judge wrong.
struct KnownProgram
{
    QStringView name; // the whole executable name
    bool calculator;
};

// The table behind isCalculator, for its test.
std::span<const KnownProgram> knownPrograms();

// A calculator's executable name contains "Калькулятор", "calc" or "CALC",
// case as written, unless it is a known program: calculators whose names
// hold no marker, and programs that merely have one in their name (a
// calendar, a hidden search helper) and would accuse the child falsely.
bool isCalculator(QStringView executableName);

// One scan of the running processes. calculatorSeen is the drill's flag: set
// on Detected, cleared on Closed, kept when no snapshot could be taken.
CalculatorEvent scanForCalculator(ProcessList& processes, bool& calculatorSeen);

} // namespace cifernok
