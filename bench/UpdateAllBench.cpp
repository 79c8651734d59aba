// One whole update of the window offscreen: parse the four boxes, analyse,
// draw the three diagrams and fill the nine result boxes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "FakeServices.h"
#include "Unit1.h"

namespace {

void BM_UpdateAll(benchmark::State& state) {
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    form.btn1Click();
  }
}
BENCHMARK(BM_UpdateAll)->Unit(benchmark::kMicrosecond);

}  // namespace
