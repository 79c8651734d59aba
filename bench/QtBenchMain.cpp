// main() of the benchmarks that need Qt: offscreen, and painting set up as
// the program sets it up.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "PaintingThreads.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  KeepPaintingOnOnePoolThread();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
