// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "assignment_status.h"
#include "report_runs.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace cifernok {

// One wrong answer of a kind, in the parent's notation: the drill's comma,
// leading zero and signs, the answer as the child typed it.
struct WrongAnswerExample
{
    QString example; // "123,456 + 78,9"
    QString answer;  // "2023,56", or "ответ не дан" when answered is false
    QString right;
    bool answered = true;
    // What this very example adds to its kind's advice, shown beside it;
    // empty where the advice says it all.
    QString note;
};

class ReportLines;
// The wrong-answer lines a summary read, by where they stand in its text.
struct WrongAnswerLines;

// The wrong answers of a kind, newest first. A report of years holds
// hundreds of thousands, of which the summary shows a few: they are found
// among the summary's lines and put in the parent's notation only when one
// is asked for, so an example is a value built on every access.
class WrongAnswerExamples
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = WrongAnswerExample;
        using difference_type = std::ptrdiff_t;

        const_iterator() = default;
        const_iterator(const WrongAnswerExamples* examples, std::size_t at)
            : m_examples(examples)
            , m_at(at)
        {
        }
        WrongAnswerExample operator*() const { return (*m_examples)[m_at]; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

    private:
        const WrongAnswerExamples* m_examples = nullptr;
        std::size_t m_at = 0;
    };

    WrongAnswerExamples() = default;
    // Examples already in the parent's notation, as a summary made by hand has.
    WrongAnswerExamples(std::initializer_list<WrongAnswerExample> built)
        : m_built(built)
    {
    }
    // Which of a summary's lines are the examples: those of a row's kind
    // and name from firstLine on, on the practice sheets or on the four,
    // newest first. Only every kMarkEvery-th is marked by its index in the
    // lines, so that a kind of a million wrong answers costs no index for
    // each.
    struct Picked
    {
        static constexpr std::size_t kMarkEvery = 32;
        std::vector<std::uint32_t> marks; // of the 0th, the kMarkEvery-th, ...
        std::size_t count = 0;
        std::size_t firstLine = 0;
        std::uint8_t group = 0; // the kind and its name, as the summary numbers them
        bool practice = false;
    };
    WrongAnswerExamples(std::shared_ptr<const WrongAnswerLines> lines, Picked picked)
        : m_lines(std::move(lines))
        , m_picked(std::move(picked))
    {
    }

    [[nodiscard]] std::size_t size() const { return m_lines ? m_picked.count : m_built.size(); }
    [[nodiscard]] bool empty() const { return size() == 0; }
    // i below size().
    [[nodiscard]] WrongAnswerExample operator[](std::size_t i) const;
    [[nodiscard]] WrongAnswerExample front() const { return (*this)[0]; }
    [[nodiscard]] WrongAnswerExample back() const { return (*this)[size() - 1]; }
    [[nodiscard]] const_iterator begin() const { return {this, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, size()}; }

private:
    std::vector<WrongAnswerExample> m_built;
    std::shared_ptr<const WrongAnswerLines> m_lines;
    Picked m_picked;
};

// The operation whose words name a kind's row for an example of operation,
// where they are not the kind's own: a borrow in subtraction is no carry.
std::optional<Operation> namingOperation(ErrorKind kind, Operation operation);

struct ErrorKindRow
{
    ErrorKind kind = ErrorKind::Other;
    // A kind that reads otherwise in some operation has a row for each of
    // its names: this one's is that operation's, or the kind's own where
    // nothing.
    std::optional<Operation> wording;
    qsizetype count = 0;
    double share = 0.0; // of all wrong answers in the same runs, 0 to 1
    // The share in whole per cent; the rows of one table add up to 100.
    qsizetype percent = 0;
    // Every wrong answer of the kind in the same runs, newest first.
    WrongAnswerExamples examples;
};

// Whether "работа над ошибками" helps with a kind it practised: the wrong
// answers of the kind on the four sheets, per start, in the starts before
// the first practice of it and in the starts since, that one included. Only
// starts count, not the records of unknown date, and of them only those that
// got to the first of the four sheets on which the report shows the kind: a
// child who stops before the division sheet makes no mistake of division.
struct PracticeEffect
{
    ErrorKind kind = ErrorKind::Other;
    qsizetype startsBefore = 0;
    qsizetype wrongBefore = 0;
    qsizetype startsSince = 0;
    qsizetype wrongSince = 0;
};

// The practice sheets of the report, apart from the four sheets.
struct PracticeSummary
{
    qsizetype sheets = 0; // runs that opened with a practice sheet
    qsizetype solved = 0;
    qsizetype wrongAnswers = 0;
    // Their wrong answers by kind, ranked as the tables of the sheets are.
    std::vector<ErrorKindRow> kinds;
    // Each kind practised, in the order of its first practice.
    std::vector<PracticeEffect> effects;
};

// A teacher's assignment as the summary tells it: how it went, and the
// wrong answers on its sheets over every run it took, by kind, ranked as
// the tables of the sheets are.
struct AssignmentSummary
{
    AssignmentShown shown;
    std::vector<ErrorKindRow> kinds;
};

// How many of the newest runs the second table looks at.
inline constexpr qsizetype kRecentRuns = 10;

struct ReportSummary
{
    ReportRuns runs;
    // Only the kinds that occur on the four sheets, most frequent first;
    // kinds of equal count in the order of the rules.
    std::vector<ErrorKindRow> allRuns;
    // The same for the newest kRecentRuns runs; nothing while the report has
    // no more runs than that, as the table would repeat the first.
    std::optional<std::vector<ErrorKindRow>> recentRuns;
    qsizetype wrongAnswers = 0; // on the four sheets
    PracticeSummary practice;
    // Every teacher's assignment the runs show, oldest first
    // (assignmentsShown).
    std::vector<AssignmentSummary> assignments;
    // What the program that read the report knows of it beyond its text,
    // warned of before its notices; none from the text alone.
    QStringList warnings{};
};

// Everything the summary window shows, from the report text the report window
// shows. One pass over the text; any text is read without failing. The
// examples share the text rather than copy it.
ReportSummary summarizeReport(const QString& reportText);
// The same for a text the caller keeps only for the call: the summary keeps
// a copy of it for its examples.
ReportSummary summarizeReport(QStringView reportText);
// The same for the report's lines, whose text makes the report text: it is
// read a part at a time and never held whole. The summary keeps the lines
// and reads an example's line again when the example is asked for.
ReportSummary summarizeReport(std::shared_ptr<const ReportLines> report);

// Whole per cent of counts that add up to 100 (unless all are 0): each count
// gets its share rounded down, and the per cents still missing go one each
// to the largest remainders, of equal remainders to the later count.
std::vector<qsizetype> wholePercents(std::span<const qsizetype> counts);

} // namespace cifernok
