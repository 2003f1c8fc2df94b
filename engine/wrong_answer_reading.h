// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error_kind.h"
#include "error_rules.h"

namespace cifernok {

// A wrong answer's numbers, read once into storage that goes on from one
// answer to the next: a report's line is taken for a wrong answer by the
// same reading the rules then work on, so a summary of years of reports
// reads every number once and builds none anew.
class WrongAnswerReading
{
public:
    // The columns of what may be a wrong-answer line: true when its operands
    // and right result are written as the report writes numbers
    // (exact::isReportNumber), as a wrong-answer line's are.
    [[nodiscard]] bool readLine(const WrongAnswerTexts& texts);
    // Any texts, read as diagnoseWrongAnswer reads them.
    void read(const WrongAnswerTexts& texts);

    // The texts last read; they point where the caller's did.
    const WrongAnswerTexts& texts() const { return m_texts; }
    // diagnoseWrongAnswer(texts()), from the numbers read.
    [[nodiscard]] Diagnosis diagnosis() const;

private:
    WrongAnswerTexts m_texts{};
    // The answer is read only when a diagnosis is asked for.
    mutable rules::Row m_row{};
    bool m_operandsRead = false; // the first, the second and the right all numbers
};

} // namespace cifernok
