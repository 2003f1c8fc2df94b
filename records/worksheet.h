// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/aimed_examples.h"
#include "engine/error_kind.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <variant>
#include <vector>

namespace cifernok {

class Clock;
class ProgramSettings;
class RandomSource;

// "Работа над ошибками" on paper: examples aimed at the child's own
// mistakes, for the child to work out in an exercise book's columns, and the
// answers for the parent who checks them. What it says, not how it looks on
// the page.

// As many examples as fill a page when each takes little room.
inline constexpr int kWorksheetExamples = 20;

struct WorksheetExample
{
    QString example; // "12,5 + 3,125", in the parent's notation
    QString result;  // "15,625", exact
    // The exercise book's rows the working in columns takes below the
    // example's own (workingRows).
    int workingRows = 3;

    // "12,5 + 3,125 = 15,625", as the answer key writes it.
    QString keyLine() const { return example + QStringLiteral(" = ") + result; }
};

struct Worksheet
{
    QString childName;
    QString date; // "5 декабря 2003 г."
    // What the examples are aimed at, most frequent first.
    std::vector<ErrorKind> kinds;
    std::vector<WorksheetExample> examples; // kWorksheetExamples of them
};

// No kind the report holds can be aimed at: no worksheet to make.
struct NothingToPractise
{
};

using WorksheetPlan = std::variant<Worksheet, NothingToPractise>;

// What a worksheet aims at: the kinds the practice sheet would take
// (practiceKinds) when mistakes come back; otherwise, since the parent asked
// for a worksheet all the same, the most frequent kinds of the whole report
// that can be aimed at, however few and old, at most two. Nothing only when
// the report holds no wrong answer of such a kind.
std::vector<ErrorKind> worksheetKinds(QStringView reportText, const Clock& clock);

// The worksheet of the report text (as the report window shows it) for the
// child named, dated today: kWorksheetExamples different examples aimed at
// worksheetKinds in turn, each with its exact result.
WorksheetPlan planWorksheet(QStringView reportText, const QString& childName, const Clock& clock,
                            RandomSource& random);

// What to tell the parent when there is nothing to practise.
QString nothingToPractiseText();

// The result of the example worked out exactly on the digits the example
// shows (engine/exact_decimal.h), not in floating point, in the parent's
// notation ("15,625", "0,12", "−0,5", "16"). Nothing for a quotient that
// does not end within an answer box's reach, or a division by zero.
std::optional<QString> exactResult(const AimedExample& example);

// The rows of an exercise book that working the example out in columns
// takes, below the row the example stands on: a sum or a difference its two
// numbers and the result; a product its factors, the longer on top, a
// partial product for each digit other than zero of the factor below, their
// sum where there are two or more, and the answer; a quotient the example
// again with the divisor made whole where it has decimals, the dividend
// with the divisor, and two rows, a product and a remainder, for each digit
// of the quotient.
int workingRows(const AimedExample& example);

// Whose worksheet it is on this computer: the setting child/name where it
// is set, else the account's name.
QString worksheetChildName(const ProgramSettings& settings);

} // namespace cifernok
