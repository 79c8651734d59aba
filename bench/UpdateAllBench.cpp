// One whole update of the window offscreen, through the Update button's
// handler: parse the four boxes, analyse, draw the three diagrams and fill
// the nine result boxes; at 100 %, 150 % and 200 %.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "DiagramView.h"
#include "FakeServices.h"
#include "Unit1.h"

namespace {

void BM_UpdateAll(benchmark::State& state) {
  FakeServices fake;
  TForm1 form(fake.services);
  for (DiagramView* view : {form.img1, form.img2, form.img3}) view->SetPixelRatio(state.range(0) / 100.0);
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    form.btn1Click();
  }
}
BENCHMARK(BM_UpdateAll)->ArgName("percent")->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
