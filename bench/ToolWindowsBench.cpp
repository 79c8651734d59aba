// The Tools windows: opening one (built, first update, shown and painted)
// and one update in it, against the 16.7 ms of a frame at 60 Hz. Run with
// QT_SCALE_FACTOR=2 for 200 %, which the opening takes from the screen; the
// updates fix their ratio by the argument.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <type_traits>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/ThreeMohrCircles.h"
#include "drawing/qt/DiagramBitmap.h"
#include "drawing/qt/DiagramView.h"
#include "tests/support/FakeServices.h"
#include "windows/main/Unit1.h"
#include "windows/main/ToolsMenu.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::drawing;
using namespace tq::windows;

namespace {

template <typename Window>
void BM_Open(benchmark::State& state) {
  FakeServices fake;
  for (auto _ : state) {
    auto window = std::make_unique<Window>(fake.services);
    window->show();
    window->repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_Open<TStress3DWindow>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Open<TRosetteWindow>)->Unit(benchmark::kMicrosecond);

// The three circles alone on the window's 400 x 320 image, and its ground
// alone for comparison.
void BM_ThreeMohrCircles(benchmark::State& state) {
  DiagramBitmap image(400, 320);
  image.SetPixelRatio(state.range(0) / 100.0);
  const ThreeCirclesFigure figure{{132, 28, 0}, 66, true, 100, 60, -48};
  for (auto _ : state) {
    if (state.range(1) != 0)
      DrawThreeMohrCircles(figure, &image, ".");
    else
      DrawBlankDiagram(&image);
    benchmark::DoNotOptimize(image.Image().constBits());
  }
}
BENCHMARK(BM_ThreeMohrCircles)->ArgNames({"percent", "circles"})->ArgsProduct({{100, 200}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_Stress3DUpdate(benchmark::State& state) {
  FakeServices fake;
  TStress3DWindow window(fake.services);
  window.diagramView->SetPixelRatio(state.range(0) / 100.0);
  window.show();
  QApplication::processEvents();
  for (auto _ : state) {
    window.UpdateAll();
    window.diagramView->repaint();
  }
}
BENCHMARK(BM_Stress3DUpdate)->ArgName("percent")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// A reading typed: the live analysis and the strain circle redrawn.
void BM_RosetteUpdate(benchmark::State& state) {
  FakeServices fake;
  TRosetteWindow window(fake.services);
  window.diagramView->SetPixelRatio(state.range(0) / 100.0);
  window.show();
  QApplication::processEvents();
  int reading = 0;
  for (auto _ : state) {
    window.InputBoxes[3]->setText(QString::number(500 + (++reading % 2)));
    window.diagramView->repaint();
  }
}
BENCHMARK(BM_RosetteUpdate)->ArgName("percent")->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

// As updateall_bench's BM_Frame: the update and the repaint it asks for
// (diagram and result boxes into the backing store), at the screen's scale.
template <typename Window>
void BM_ToolFrame(benchmark::State& state) {
  FakeServices fake;
  Window window(fake.services);
  window.show();
  QApplication::processEvents();
  int reading = 0;
  for (auto _ : state) {
    if constexpr (std::is_same_v<Window, TStress3DWindow>) {  // sigma z typed, as the rosette's reading
      window.InputBoxes[2]->setText(QString::number(++reading % 2));
      window.UpdateAll();
    } else {
      window.InputBoxes[3]->setText(QString::number(500 + (++reading % 2)));
    }
    QApplication::processEvents();
  }
}
BENCHMARK(BM_ToolFrame<TStress3DWindow>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolFrame<TRosetteWindow>)->Unit(benchmark::kMicrosecond);

// The main window's update with the whole-state window following it.
void BM_UpdateAllFollowed(benchmark::State& state) {
  FakeServices fake;
  TForm1 form(fake.services);
  for (DiagramView* view : form.Views()) view->SetPixelRatio(2);
  form.show();
  form.tools->N3DStressState1Click();
  form.tools->Stress3DWindow()->diagramView->SetPixelRatio(2);
  QApplication::processEvents();
  for (auto _ : state) form.btn1Click();
}
BENCHMARK(BM_UpdateAllFollowed)->Unit(benchmark::kMicrosecond);

}  // namespace
