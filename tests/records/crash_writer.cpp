// SPDX-License-Identifier: GPL-3.0-or-later

// Rewrites the progress record as fast as it can, one completion a day, and
// says so after each record, until it is killed. The crash-safety test of the
// progress file runs it.

#include "records/progress_file.h"

#include "platform/simulated_time.h"

#include <QString>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const cifernok::DataDirectory directory(QString::fromLocal8Bit(argv[1]));
    // Each run starts on another day, so the records differ in length too.
    cifernok::SimulatedTime clock(
        QDateTime(QDate(2003, 12, 5).addDays(QString::fromLatin1(argv[2]).toInt()), QTime(12, 0)));
    // Bounded, in case the test is gone and nobody kills it.
    for (int record = 0; record < 100000; ++record) {
        if (!cifernok::recordCompletion(directory, clock))
            return 1;
        std::printf("%d\n", record);
        std::fflush(stdout);
        clock.setNow(clock.now().addDays(1));
    }
    return 0;
}
