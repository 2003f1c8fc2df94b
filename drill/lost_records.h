// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/clock.h"
#include "platform/write_result.h"

#include <QString>
#include <functional>
#include <optional>

namespace cifernok {

// Records the report did not take, from the first of them on.
struct RecordLoss
{
    QString since;  // the time of day the first was lost, hh:mm:ss
    QString reason; // why, in the parent's words (writeFailureWords)
};

// "Новые записи в отчёт не сохранились: <причина> (с hh:mm:ss)", which the
// report window shows above the report and the summary among its warnings.
QString recordLossText(const RecordLoss& loss);

// Why a write failed, in the parent's words: the system's, or that something
// other than a file stands in its place. Empty for a write the writer itself
// would not make, which only the log tells.
QString writeFailureWords(const WriteResult& written);

// The running program's memory of the report's writes. A report that takes
// no record cannot say so itself, so only the parent's windows can, and
// nothing of it is kept on disk.
class LostRecords
{
public:
    explicit LostRecords(const Clock& clock);
    LostRecords(const LostRecords&) = delete;
    LostRecords& operator=(const LostRecords&) = delete;

    // What became of a record. The first one lost after one written is
    // remembered with the moment and its reason; a written one forgets. A
    // record the writer would not make is neither.
    void note(const WriteResult& written);

    // None while the records are written.
    const std::optional<RecordLoss>& loss() const { return m_loss; }

    // A loss began or ended.
    std::function<void()> changed;

private:
    const Clock& m_clock;
    std::optional<RecordLoss> m_loss;
};

} // namespace cifernok
