// One whole update of the window offscreen, through the Update button's
// handler: parse the four boxes, analyse, draw the three diagrams and fill
// the nine result boxes.
//   BM_Frame      the update and the repaint it asks for, which is what the
//                 user waits for: the posted paint events processed, the
//                 diagrams and result boxes painted into the window's
//                 backing store; at the screen's scale (QT_SCALE_FACTOR=2
//                 for 200 %)
//   BM_FrameTyped the same with a new value in the X box each time, so that
//                 the nine result boxes repaint too: what a Tools window's
//                 frame (toolwindows_bench's BM_ToolFrame, one value typed
//                 each time) compares with
//   BM_UpdateAll  the update alone, the repaint left pending; the diagrams'
//                 bitmaps at 100 %, 150 % and 200 %
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>

#include "drawing/qt/DiagramView.h"
#include "tests/support/FakeServices.h"
#include "windows/main/Unit1.h"

using namespace tq::drawing;
using namespace tq::windows;

namespace {

void BM_Frame(benchmark::State& state) {
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    form.btn1Click();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_FrameTyped(benchmark::State& state) {
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  QApplication::processEvents();
  int typed = 0;
  for (auto _ : state) {
    form.edt1->setText(QString::number(100 + (++typed % 2)));
    form.btn1Click();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FrameTyped)->Unit(benchmark::kMicrosecond);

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
