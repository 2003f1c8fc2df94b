// SPDX-License-Identifier: GPL-3.0-or-later

#include "report_format.h"

#include "control_characters.h"

#include "platform/blanks.h"
#include "platform/text_file.h"

#include <array>
#include <initializer_list>
#include <optional>

namespace cifernok {
namespace {

constexpr QStringView kStartWords = u"Запуск программы";
// The start's words are written with a blank after them; the reader takes
// them without it.
constexpr QStringView kAfterStartWords = u" ";
constexpr QStringView kClearedWords = u"Отчёт очищен ";
constexpr QStringView kPracticeWords = u"Работа над ошибками: ";
constexpr QStringView kPracticeSolvedWords = u"Работа над ошибками выполнена в ";
constexpr QStringView kAssignmentWords = u"Задание учителя: ";
constexpr QStringView kAssignmentDoneWords = u"Задание учителя выполнено в ";
constexpr QStringView kExitWords = u"Выход из программы в ";
constexpr QStringView kCompletionWords = u"Все примеры решены правильно в ";
constexpr QStringView kCalculatorWords = u"Обнаружена попытка обмана !!! в ";
constexpr QStringView kCalculatorInUseWords = u"При решении примеров используется калькулятор";
constexpr QStringView kCalculatorClosedWords = u"Калькулятор закрыт в ";
constexpr QStringView kSetAnewWords = u"Пароль доступа задан заново в ";
constexpr QStringView kReplacedWords = u"Открытый пароль доступа заменён защищённым в ";
constexpr QStringView kNotAllSolvedWords = u"Примеры решены не все";
// A fast addition or subtraction may be a gifted child's; the other two
// sheets are not solved that fast without help.
constexpr QStringView kGiftedWords = u"Одно из двух: или решал вундеркинд,";
// The same as the report window shows it, split at its comma.
constexpr QStringView kGiftedShownWords = u"Одно из двух: или решал вундеркинд";
constexpr QStringView kCheatWords = u"Обнаружена попытка обмана !!!";
constexpr QStringView kAdditionNoteWords = u"или при решении примеров на сложение";
constexpr QStringView kSubtractionNoteWords = u"или при решении примеров на вычитание";
constexpr QStringView kMultiplicationNoteWords = u"При решении примеров на умножение";
constexpr QStringView kDivisionNoteWords = u"При решении примеров на деление";
constexpr QStringView kFastNoteEndWords = u"использовался калькулятор";
constexpr qsizetype kRunEndLength = 50;
constexpr QChar kRunEndSign = u'-';

// What follows a record line's fixed words.
enum class Tail : std::uint8_t
{
    Rest, // anything, for the reader to read
    Time, // the time, and blanks around it
    None, // nothing: the words are the line
};

struct LineWords
{
    RecordLine kind;
    QStringView words;
    Tail tail;
    Stage stage = Stage::AllSolved;
};

// Every record line but the run's end, which has no words: a line a record
// writes needs its row here, or the reader counts it as damage. No line fits
// two rows, so their order only decides how soon a line is told.
const std::array kLineWords{
    LineWords{RecordLine::ProgramStart, kStartWords, Tail::Rest},
    LineWords{RecordLine::ReportCleared, kClearedWords, Tail::Rest},
    LineWords{RecordLine::PracticeStart, kPracticeWords, Tail::Rest},
    LineWords{RecordLine::PracticeSolved, kPracticeSolvedWords, Tail::Time},
    LineWords{RecordLine::AssignmentStart, kAssignmentWords, Tail::Rest},
    LineWords{RecordLine::AssignmentDone, kAssignmentDoneWords, Tail::Time},
    LineWords{RecordLine::ProgramExit, kExitWords, Tail::Time},
    LineWords{RecordLine::Completion, kCompletionWords, Tail::Time},
    LineWords{RecordLine::CalculatorDetected, kCalculatorWords, Tail::Time},
    LineWords{RecordLine::FastNoteStage, kAdditionNoteWords, Tail::None, Stage::Addition},
    LineWords{RecordLine::FastNoteStage, kSubtractionNoteWords, Tail::None, Stage::Subtraction},
    LineWords{RecordLine::FastNoteStage, kMultiplicationNoteWords, Tail::None,
              Stage::Multiplication},
    LineWords{RecordLine::FastNoteStage, kDivisionNoteWords, Tail::None, Stage::Division},
    LineWords{RecordLine::PasswordSetAnew, kSetAnewWords, Tail::Time},
    LineWords{RecordLine::ClearPasswordReplaced, kReplacedWords, Tail::Time},
    LineWords{RecordLine::FastNoteOpening, kGiftedShownWords, Tail::None},
    LineWords{RecordLine::FastNoteOpening, kGiftedWords, Tail::None},
    LineWords{RecordLine::FastNoteOpening, kCheatWords, Tail::None},
    LineWords{RecordLine::FastNoteEnd, kFastNoteEndWords, Tail::None},
    LineWords{RecordLine::CalculatorInUse, kCalculatorInUseWords, Tail::None},
    LineWords{RecordLine::NotAllSolved, kNotAllSolvedWords, Tail::None},
    LineWords{RecordLine::CalculatorClosed, kCalculatorClosedWords, Tail::Time},
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Whether the line starts with a record's fixed words: most lines are no
// such record and tell so by their first letter.
bool startsWithWords(QStringView line, QStringView words)
{
    return line.size() >= words.size() && line.front() == words.front() && line.startsWith(words);
}

bool isRunEnd(QStringView line)
{
    if (line.size() != kRunEndLength)
        return false;
    for (const QChar c : line) {
        if (c != kRunEndSign)
            return false;
    }
    return true;
}

// The line as the record of these words, nothing when it is not.
std::optional<RecordLineReading> readAs(QStringView line, const LineWords& record)
{
    if (!startsWithWords(line, record.words))
        return std::nullopt;
    const QStringView rest = line.sliced(record.words.size());
    switch (record.tail) {
    case Tail::Rest:
        return RecordLineReading{record.kind, rest};
    case Tail::Time: {
        const QStringView time = withoutBlanksAround(rest);
        if (!isRecordTime(time))
            return std::nullopt;
        return RecordLineReading{record.kind, time};
    }
    case Tail::None:
        if (!rest.isEmpty())
            return std::nullopt;
        return RecordLineReading{record.kind, {}, record.stage};
    }
    return std::nullopt;
}

QString joined(std::initializer_list<QStringView> parts)
{
    QString line;
    for (const QStringView part : parts)
        line += part;
    return line;
}

QString timed(QStringView words, QStringView time)
{
    return joined({words, time});
}

QString kindsText(std::span<const ErrorKind> kinds)
{
    QStringList names;
    for (const ErrorKind kind : kinds)
        names << QString::fromUtf16(errorKindInfo(kind).name);
    return names.join(kBetweenKinds);
}

// A control character would bring its own line break or tab into the file.
QString withoutControls(QStringView text)
{
    return withControlsAs(text.toString(), u'?');
}

// Blanks until the next character stands in the column; none when the line
// already reaches it. Columns in the file are bytes.
void padToColumn(QString& line, qsizetype column)
{
    const qsizetype missing = column - 1 - windows1251Length(line);
    if (missing > 0)
        line += QString(missing, u' ');
}

} // namespace

RecordLineReading readRecordLine(QStringView line)
{
    if (line.isEmpty())
        return {};
    if (isRunEnd(line))
        return {RecordLine::RunEnd};
    for (const LineWords& record : kLineWords) {
        if (const std::optional<RecordLineReading> read = readAs(line, record))
            return *read;
    }
    return {};
}

bool isRecordTime(QStringView text)
{
    if (text.size() != 8 || text[2] != u':' || text[5] != u':')
        return false;
    for (const qsizetype i : {0, 1, 3, 4, 6, 7}) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

QStringList programStartRecord(QStringView date, QStringView time)
{
    return {QString(), joined({kStartWords, kAfterStartWords, date, kBeforeTime, time}), QString()};
}

QStringList wrongAnswerRecord(const WrongAnswerTexts& texts)
{
    QString line = withoutControls(texts.first);
    padToColumn(line, kSignColumn);
    line += signText(texts.operation);
    padToColumn(line, kSecondColumn);
    line += withoutControls(texts.second);
    padToColumn(line, kAnswerColumn);
    line += withoutControls(texts.answer);
    padToColumn(line, kRightColumn);
    line += withoutControls(texts.right);
    return {line};
}

QStringList fastStageRecord(Stage finished)
{
    const auto note = [](QStringView opening, QStringView stage) {
        return QStringList{QString(), opening.toString(), stage.toString(),
                           kFastNoteEndWords.toString(), QString()};
    };
    switch (finished) {
    case Stage::Addition:
        return note(kGiftedWords, kAdditionNoteWords);
    case Stage::Subtraction:
        return note(kGiftedWords, kSubtractionNoteWords);
    case Stage::Multiplication:
        return note(kCheatWords, kMultiplicationNoteWords);
    case Stage::Division:
        return note(kCheatWords, kDivisionNoteWords);
    case Stage::AllSolved:
        break;
    }
    return {};
}

QStringList completionRecord(QStringView time)
{
    return {timed(kCompletionWords, time)};
}

QStringList practiceStartRecord(std::span<const ErrorKind> kinds, QStringView time)
{
    return {joined({kPracticeWords, kindsText(kinds), kBeforeTime, time})};
}

QStringList practiceSolvedRecord(QStringView time)
{
    return {timed(kPracticeSolvedWords, time)};
}

QStringList assignmentStartRecord(std::span<const ErrorKind> kinds, QStringView time)
{
    return {joined({kAssignmentWords, kindsText(kinds), kBeforeTime, time})};
}

QStringList assignmentDoneRecord(QStringView time)
{
    return {timed(kAssignmentDoneWords, time)};
}

QStringList programExitRecord(bool allSolved, QStringView time)
{
    QStringList lines;
    if (!allSolved)
        lines << QString() << kNotAllSolvedWords.toString();
    lines << QString() << timed(kExitWords, time) << QString()
          << QString(kRunEndLength, kRunEndSign);
    return lines;
}

QStringList calculatorDetectedRecord(QStringView time)
{
    return {QString(), timed(kCalculatorWords, time), kCalculatorInUseWords.toString(), QString()};
}

QStringList calculatorClosedRecord(QStringView time)
{
    return {timed(kCalculatorClosedWords, time)};
}

QStringList passwordSetAnewRecord(QStringView time)
{
    return {QString(), timed(kSetAnewWords, time), QString()};
}

QStringList clearPasswordReplacedRecord(QStringView time)
{
    return {QString(), timed(kReplacedWords, time), QString()};
}

QStringList reportClearedRecord(QStringView date, QStringView time, const QStringList& keptNotices)
{
    QStringList lines{QString(), joined({kClearedWords, date, kBeforeTime, time}), QString()};
    for (const QString& notice : keptNotices)
        lines << QString() << notice << QString();
    return lines;
}

} // namespace cifernok
