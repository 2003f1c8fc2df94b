// SPDX-License-Identifier: GPL-3.0-or-later

#include "wrong_answer_reading.h"

namespace cifernok {
namespace {

QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

constexpr QStringView kNoAnswer = u"ответ не дан";

// The comma as a child's finger may have typed it: on the Russian layout the
// keys of the Latin "." and "," give «ю» and «б»; «/» and «;» lie next to
// them; a comma typed twice is two points once commas are points. The one
// point the answer then has; the answer as it is where it has none of these.
QString commaAsMeant(QStringView answer)
{
    QString text = answer.toString();
    for (const QChar key : {u'ю', u'б', u'/', u';'})
        text.replace(key, u'.');
    text.replace(QStringLiteral(".."), QStringLiteral("."));
    return text;
}

} // namespace

bool WrongAnswerReading::readLine(const WrongAnswerTexts& texts)
{
    m_texts = texts;
    m_row.operation = texts.operation;
    m_operandsRead = true;
    for (const auto& [text, number] :
         {std::pair{texts.first, &m_row.first}, std::pair{texts.second, &m_row.second},
          std::pair{texts.right, &m_row.right}}) {
        switch (exact::readReportNumber(text, *number)) {
        case exact::ReportNumber::NotWritten:
            return false;
        case exact::ReportNumber::Unusable:
            m_operandsRead = false;
            break;
        case exact::ReportNumber::Read:
            break;
        }
    }
    return true;
}

void WrongAnswerReading::read(const WrongAnswerTexts& texts)
{
    m_texts = texts;
    m_row.operation = texts.operation;
    m_operandsRead = exact::readWrittenNumber(texts.first, m_row.first) &&
                     exact::readWrittenNumber(texts.second, m_row.second) &&
                     exact::readWrittenNumber(texts.right, m_row.right);
}

Diagnosis WrongAnswerReading::diagnosis() const
{
    if (trimmedBlanks(m_texts.answer) == kNoAnswer)
        return {ErrorKind::NoAnswer};
    // The check judges the answer as typed; the mistake is named by the
    // number the child meant, so a mistyped comma hides no misconception.
    const bool typedAsMeant = exact::readAnswer(m_texts.answer, m_row.answer);
    if (!typedAsMeant && !exact::readAnswer(commaAsMeant(m_texts.answer), m_row.answer))
        return {ErrorKind::NotANumber};
    if (!m_operandsRead)
        return typedAsMeant ? Diagnosis{} : Diagnosis{ErrorKind::NotANumber};
    // Read as the check reads both: the same number is no mistake to explain,
    // but the right digits with a mistyped comma are still no number.
    if (m_row.answer.value == m_row.right.value)
        return typedAsMeant ? Diagnosis{} : Diagnosis{ErrorKind::NotANumber};
    return rules::diagnose(m_row);
}

} // namespace cifernok
