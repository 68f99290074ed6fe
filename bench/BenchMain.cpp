// SPDX-FileCopyrightText: the WordSwarm authors
// SPDX-License-Identifier: MIT
// Entry point of the benchmark program: a QApplication on Qt's offscreen
// platform (the control measures and paints through Qt), then Google
// Benchmark's own command line.
#include "BenchSupport.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    wsbench::ReleaseSwarms();
    benchmark::Shutdown();
    return 0;
}
