/*
 * Checks how a calculator is recognised by its process name and how repeated scans of the process
 * list turn into start and close events. The name tests call isCalculator() alone, and one test
 * holds the table of known programs against the general markers. The watch tests change a scripted
 * list and then scan it, with one flag carried from scan to scan, so the order of changes and
 * scans decides which event comes out. The last test repeats this with a real process and is
 * skipped where that cannot work.
 */
#include "drill/calculator_watch.h"
#include "platform/process_list.h"
#include "support/fake_process_list.h"
#include "support/named_child.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace cifernok {
namespace {

struct NameCase
{
    QString name;
    bool calculator;
};

class CalculatorNames : public ::testing::TestWithParam<NameCase>
{
};

// Letter case counts, so a name is not folded to lower case before it is judged.
TEST_P(CalculatorNames, MarkersMatchExactly)
{
    EXPECT_EQ(isCalculator(GetParam().name), GetParam().calculator);
}

// The markers are looked for anywhere in the name: "wincalc.exe" contains "calc". "Calc.exe" and
// "Calculator.exe" contain neither "calc" nor "CALC", so mixed case is not matched.
INSTANTIATE_TEST_SUITE_P(
    Names, CalculatorNames,
    ::testing::Values(NameCase{u"calc.exe"_s, true}, NameCase{u"CALC.EXE"_s, true},
                      NameCase{u"wincalc.exe"_s, true}, NameCase{u"Калькулятор.exe"_s, true},
                      NameCase{u"Calc.exe"_s, false}, NameCase{u"Calculator.exe"_s, false},
                      NameCase{u"калькулятор.exe"_s, false}));

// Linux desktop calculators, those the markers catch and those only the
// table does, and programs the markers alone would take for calculators.
INSTANTIATE_TEST_SUITE_P(
    LinuxNames, CalculatorNames,
    ::testing::Values(NameCase{u"kcalc"_s, true}, NameCase{u"gnome-calculator"_s, true},
                      NameCase{u"mate-calc"_s, true}, NameCase{u"xcalc"_s, true},
                      NameCase{u"galculator"_s, true}, NameCase{u"qalculate-gtk"_s, true},
                      NameCase{u"qalculate-qt"_s, true}, NameCase{u"speedcrunch"_s, true},
                      NameCase{u"kalk"_s, true},
                      NameCase{u"gnome-calculator-search-provider"_s, false},
                      NameCase{u"calcurse"_s, false},
                      // Only whole names are known programs.
                      NameCase{u"speedcrunch-helper"_s, false}, NameCase{u"my-calcurse"_s, true}));

// Every line of the table is there because the design's markers judge that
// program the other way; a line the markers already agree with is clutter.
TEST(KnownPrograms, EachLineOverrulesTheMarkers)
{
    // An empty table would let the loop below pass without checking a single line.
    ASSERT_FALSE(knownPrograms().empty());
    for (const KnownProgram& program : knownPrograms()) {
        // The markers are written out again here because isCalculator() already takes the table
        // into account. "calcurse" contains "calc", so a line for it has to say false;
        // "speedcrunch" contains no marker, so its line has to say true.
        const bool marked = program.name.contains(u"Калькулятор") ||
                            program.name.contains(u"calc") || program.name.contains(u"CALC");
        EXPECT_NE(marked, program.calculator) << program.name.toString().toStdString();
        EXPECT_EQ(isCalculator(program.name), program.calculator)
            << program.name.toString().toStdString();
    }
}

class CalculatorWatch : public ::testing::Test
{
protected:
    // The flag is passed by reference and updated by the scan, so each result depends on the scans
    // before it.
    CalculatorEvent scan() { return scanForCalculator(m_processes, m_seen); }

    // The events of `ticks` scans in a row, as Timer6 would run them.
    std::vector<CalculatorEvent> scans(int ticks)
    {
        std::vector<CalculatorEvent> events;
        for (int i = 0; i < ticks; ++i)
            events.push_back(scan());
        return events;
    }

    ScriptedProcessList m_processes{{u"init"_s, u"explorer.exe"_s, u"cifernok"_s}};
    // True from the scan that reports Detected until the one that reports Closed; this is what
    // keeps a running calculator from being reported again.
    bool m_seen = false;
};

using Events = std::vector<CalculatorEvent>;
using enum CalculatorEvent;

TEST_F(CalculatorWatch, FindsACalculatorAnywhereInTheList)
{
    const QStringList others = {u"init"_s, u"explorer.exe"_s, u"cifernok"_s};
    // The bound is inclusive, so the calculator is also tried after the last name: four places for
    // three other programs.
    for (qsizetype at = 0; at <= others.size(); ++at) {
        QStringList names = others;
        names.insert(at, u"calc.exe"_s);
        m_processes.setNames(names);
        // Each round starts afresh. With the flag left true from the round before, the scan would
        // return None.
        m_seen = false;
        EXPECT_EQ(scan(), Detected) << "at " << at;
        EXPECT_TRUE(m_seen);
    }
}

TEST_F(CalculatorWatch, NotesStartAndCloseOnceEach)
{
    m_processes.start(u"calc.exe"_s);
    EXPECT_EQ(scans(4), (Events{Detected, None, None, None}));
    m_processes.close(u"calc.exe"_s);
    EXPECT_EQ(scans(3), (Events{Closed, None, None}));
    EXPECT_FALSE(m_seen);
    m_processes.start(u"calc.exe"_s);
    EXPECT_EQ(scans(2), (Events{Detected, None}));
}

// The events follow whether any calculator runs, not each program: two running give one Detected,
// and closing the first of them gives None.
TEST_F(CalculatorWatch, ClosedOnlyWhenTheLastCalculatorIsGone)
{
    m_processes.start(u"calc.exe"_s);
    m_processes.start(u"Калькулятор.exe"_s);
    EXPECT_EQ(scans(2), (Events{Detected, None}));
    m_processes.close(u"calc.exe"_s);
    EXPECT_EQ(scans(2), (Events{None, None}));
    m_processes.close(u"Калькулятор.exe"_s);
    EXPECT_EQ(scan(), Closed);
}

// A failed snapshot says nothing about what runs, so it must not count as a closing. The
// calculator is already gone during the three failed scans, yet Closed comes only with the first
// snapshot that succeeds.
TEST_F(CalculatorWatch, FailedSnapshotKeepsTheCalculatorSeen)
{
    m_processes.start(u"calc.exe"_s);
    ASSERT_EQ(scan(), Detected);
    m_processes.close(u"calc.exe"_s);
    m_processes.setSnapshotFails(true);
    EXPECT_EQ(scans(3), (Events{None, None, None}));
    EXPECT_TRUE(m_seen);
    m_processes.setSnapshotFails(false);
    EXPECT_EQ(scan(), Closed);
}

TEST_F(CalculatorWatch, AHiddenSearchHelperAndACalendarAccuseNobody)
{
    m_processes.start(u"gnome-calculator-search-provider"_s);
    m_processes.start(u"calcurse"_s);
    EXPECT_EQ(scans(3), Events(3, None));
    m_processes.start(u"galculator"_s);
    EXPECT_EQ(scan(), Detected);
    m_processes.close(u"galculator"_s);
    EXPECT_EQ(scan(), Closed);
}

TEST_F(CalculatorWatch, QuietWhileNoCalculatorRuns)
{
    EXPECT_EQ(scans(5), Events(5, None));
    m_processes.setSnapshotFails(true);
    EXPECT_EQ(scan(), None);
    EXPECT_FALSE(m_seen);
}

TEST(CalculatorWatchOnThisMachine, SeesARealCalculatorComeAndGo)
{
    if (!NamedChild::available())
        GTEST_SKIP() << "no sleep program to copy";
    ProcProcessList processes;
    bool seen = false;
    // This scan also sets the starting point: nothing seen, so the copy started below is the first
    // calculator found.
    if (scanForCalculator(processes, seen) != CalculatorEvent::None)
        GTEST_SKIP() << "a calculator already runs here, so its closing cannot be seen";
    // Declared before the child and so destroyed after it; the folder is removed once the child
    // object that uses it is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    NamedChild calculator(dir.path(), u"calc"_s);
    ASSERT_TRUE(calculator.started()) << calculator.error().toStdString();

    const CalculatorEvent started = scanForCalculator(processes, seen);
    // Must stand between the two scans. Their results are stored and compared afterwards.
    calculator.stop();
    const CalculatorEvent killed = scanForCalculator(processes, seen);

    EXPECT_EQ(started, CalculatorEvent::Detected);
    EXPECT_EQ(killed, CalculatorEvent::Closed);
}

} // namespace
} // namespace cifernok
