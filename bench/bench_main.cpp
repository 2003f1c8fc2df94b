// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    // The report window is measured as it is built and painted, without a
    // display to wait for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
