// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "engine/error_kind.h"
#include "engine/stage.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <span>

namespace cifernok {

// The report's records as the log writes them and the runs' reader tells
// them apart: their words, columns and lines are spelled here once, so that
// what is written is what is read.

// Where a wrong-answer line of the report puts the sign, the second operand,
// the answer and the right result, counted from 1 as the file's columns are.
// The writer pads to them, the summary reads by them, and the report window's
// headings stand over them.
inline constexpr qsizetype kSignColumn = 13;
inline constexpr qsizetype kSecondColumn = 14;
inline constexpr qsizetype kAnswerColumn = 24;
inline constexpr qsizetype kRightColumn = 38;

// What a line of the report is by its fixed words.
enum class RecordLine : std::uint8_t
{
    Other, // none of the fixed words: a wrong answer, an empty line or damage
    // The words begin the line; what follows them is the reader's to read.
    ProgramStart,    // the date text, " в " and the time
    ReportCleared,   // the same, the first record of a cleared report
    PracticeStart,   // the kinds' names by ", ", " в " and the time
    AssignmentStart, // the teacher's assignment: its kinds as a practice record's
    // The words and the time.
    PracticeSolved,
    AssignmentDone,
    ProgramExit,
    Completion,
    CalculatorDetected,
    CalculatorClosed,
    PasswordSetAnew,
    ClearPasswordReplaced,
    // The words alone.
    CalculatorInUse, // the line after CalculatorDetected
    FastNoteOpening, // the first line of a fast-stage note
    FastNoteStage,   // its second, which names the stage
    FastNoteEnd,     // its third
    NotAllSolved,    // before the exit of a drill left unfinished
    RunEnd,          // the line of minus signs after the exit
};

// A line of the report as readRecordLine tells it.
struct RecordLineReading
{
    RecordLine kind = RecordLine::Other;
    // After words that begin the line, the rest of it; after words followed
    // by the time, the time without the blanks around it.
    QStringView rest{};
    Stage stage = Stage::AllSolved; // FastNoteStage: the stage it names
};

// The record line this is, taken as the reader takes lines (without a CR,
// blanks trimmed). A line that the words only begin is not the record of
// words followed by the time unless the time follows, as "hh:mm:ss".
[[nodiscard]] RecordLineReading readRecordLine(QStringView line);

// Whether the text is a time of day as the records write it, "hh:mm:ss".
[[nodiscard]] bool isRecordTime(QStringView text);

// Between a record's date or kinds and its time.
inline constexpr QStringView kBeforeTime = u" в ";
// Between the kinds a practice record names.
inline constexpr QStringView kBetweenKinds = u", ";

// Each record's lines as they are written, an empty string for an empty
// line; date as todayText gives it, time as timeOfDayText does.
QStringList programStartRecord(QStringView date, QStringView time);
// One line with the first operand, the operation's sign, the second operand,
// the answer and the right result at columns 1, 13, 14, 24 and 38. A text that
// reaches past the next column is followed directly by the next text, and
// the columns after it stay where they are wherever there is room. Control
// characters in the texts are written as '?', so a typed answer cannot break
// the line.
QStringList wrongAnswerRecord(const WrongAnswerTexts& texts);
// None for AllSolved, which no sheet is.
QStringList fastStageRecord(Stage finished);
QStringList completionRecord(QStringView time);
QStringList practiceStartRecord(std::span<const ErrorKind> kinds, QStringView time);
QStringList practiceSolvedRecord(QStringView time);
QStringList assignmentStartRecord(std::span<const ErrorKind> kinds, QStringView time);
QStringList assignmentDoneRecord(QStringView time);
QStringList programExitRecord(bool allSolved, QStringView time);
QStringList calculatorDetectedRecord(QStringView time);
QStringList calculatorClosedRecord(QStringView time);
QStringList passwordSetAnewRecord(QStringView time);
QStringList clearPasswordReplacedRecord(QStringView time);
// The password notices kept by a clearing follow it, each as the record it
// was: empty line, the notice's line, empty line.
QStringList reportClearedRecord(QStringView date, QStringView time, const QStringList& keptNotices);

} // namespace cifernok
