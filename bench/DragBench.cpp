// A scripted drag of X' round Mohr's circle, 100 steps at 200 %: each step
// is one live update with its repaint, timed on its own. Prints the median
// and the worst step against the 16.7 ms of one frame at 60 Hz. With
// "followed", the 3D window is open and following the main window, and
// what it asks to repaint is painted within the step; with "solution", the
// Worked Solution window is, its steps typeset anew as they change.
//   drag_bench [STEPS] [followed|solution]
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramView.h"
#include "tests/support/FakeServices.h"
#include "windows/main/Unit1.h"
#include "windows/main/ToolsMenu.h"
#include "windows/solution/SolutionWindow.h"
#include "windows/solution/StepDelegate.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::analysis;
using namespace tq::drawing;
using namespace tq::windows;

namespace {

void Send(QWidget* on, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent event(type, at, on->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                    Qt::NoModifier);
  QApplication::sendEvent(on, &event);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  const int steps = argc > 1 && argv[1][0] != '-' ? std::atoi(argv[1]) : 100;
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  const std::string_view mode = argc > 2 ? argv[2] : "";
  const bool followed = mode == "followed", solution = mode == "solution";
  if (followed) form.tools->N3DStressState1Click();
  if (solution) form.tools->WorkedSolution1Click();
  // The press that starts a drag activates the main window first, as the
  // window manager does for a click; the 3D window opened over it took the
  // activation, and the main window's repaint for getting it back is no
  // step of the drag.
  form.activateWindow();
  // Whatever showing the windows leaves queued (layouts, the diagram drawn at
  // its final size, the first paint, which the platform asks for on a
  // timer) is done before the first step, which is timed.
  for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
       std::chrono::steady_clock::now() < until;)
    QApplication::processEvents(QEventLoop::AllEvents, 10);

  const MohrFrame frame = MohrCircleFrame(kMohrImageWidth, kDiagramImageHeight);
  const StressResults& r = form.Results();
  const double start = std::atan2(-r.rotatedShear, r.rotatedNormalX - r.average);
  // The point of the circle that far round from where X' started, where the
  // circle of the moment puts it.
  auto at = [&](int step) {
    const double b = start + 2 * M_PI * step / steps;
    const PointF p = MohrPixel(frame, r, {r.average + r.radius * std::cos(b), r.radius * std::sin(b)});
    return QPointF(p.x, p.y);
  };
  Send(form.img3, QEvent::MouseButtonPress, at(0), Qt::LeftButton);
  std::vector<double> ms;
  for (int step = 1; step <= steps; ++step) {
    const auto begin = std::chrono::steady_clock::now();
    Send(form.img3, QEvent::MouseMove, at(step), Qt::LeftButton);
    form.img3->repaint();  // what the screen shows before the next move
    form.img2->repaint();
    QApplication::processEvents();  // and whatever the 3D or the solution window asked to repaint
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  Send(form.img3, QEvent::MouseButtonRelease, at(steps), Qt::NoButton);
  if (solution) {
    const auto* list = form.tools->SolutionWindow()->StepLists[TSolutionWindow::kPlane];
    std::printf("steps laid out: %d, of %d shown, in %d updates\n",
                static_cast<const StepDelegate*>(list->itemDelegate())->LayoutsMade(), list->count(), steps);
  }
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("drag of %d steps at %g x%s: median %.3f ms, worst %.3f ms per step (a frame is 16.7 ms); angle %s\n",
              steps, form.img3->devicePixelRatioF(),
              followed ? ", the 3D window following" : solution ? ", the Worked Solution following" : "",
              sorted[sorted.size() / 2], sorted.back(),
              qPrintable(form.edt4->text()));
  return 0;
}
