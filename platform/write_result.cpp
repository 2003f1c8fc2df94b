// SPDX-License-Identifier: GPL-3.0-or-later

#include "write_result.h"

#include "regular_file.h"

#include <utility>

namespace cifernok {

// Builds the failures a write can report, each factory setting kind, error number and log words
// together. reasonToTell picks the words for a person instead.
WriteResult::WriteResult(Failure failure, int error, QString reason)
    : m_failure(failure)
    , m_error(error)
    , m_reason(std::move(reason))
{
}

WriteResult WriteResult::systemError(int error)
{
    return {Failure::System, error, systemErrorText(error)};
}

WriteResult WriteResult::notRegular()
{
    return {Failure::NotRegular, 0, notRegularText()};
}

WriteResult WriteResult::refused(QString reason)
{
    return {Failure::Refused, 0, std::move(reason)};
}

QString reasonToTell(const WriteResult& result)
{
    // The stored reason is the log's wording, so this kind is told by failure(), not by its text.
    if (result.failure() == WriteResult::Failure::NotRegular)
        return notRegularWords();
    return result.reason();
}

} // namespace cifernok
