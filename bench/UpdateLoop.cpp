// Runs exactly N whole updates of a window offscreen and exits 0: a fixed
// amount of work to count instructions of under callgrind (see the README).
// At other scales through Qt's own QT_SCALE_FACTOR.
//   update_loop N            the main window's Update button with the repaint
//                            it asks for (the frame)
//   update_loop N update     the updates alone, their repaints left pending
//   update_loop N typed      the frame with a new value in the X box each
//                            time, so that the result boxes repaint too
//   update_loop N 3d         the same in the 3D window, a new sigma z each time
//   update_loop N rosette    the same in the rosette window, a new reading
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tests/support/FakeServices.h"
#include "windows/main/Unit1.h"
#include "windows/rosette/RosetteWindow.h"
#include "windows/stress3d/Stress3DWindow.h"

using namespace tq::windows;

int main(int argc, char** argv) {
  const char* mode = argc == 3 ? argv[2] : "";
  const bool known = argc == 2 || (argc == 3 && (std::strcmp(mode, "update") == 0 || std::strcmp(mode, "typed") == 0 ||
                                                 std::strcmp(mode, "3d") == 0 || std::strcmp(mode, "rosette") == 0));
  if (!known) {
    std::fprintf(stderr, "usage: update_loop N [update|typed|3d|rosette]\n");
    return 2;
  }
  const long updates = std::strtol(argv[1], nullptr, 10);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  QApplication::processEvents();
  if (std::strcmp(mode, "3d") == 0 || std::strcmp(mode, "rosette") == 0) {
    const bool threeD = mode[0] == '3';
    std::unique_ptr<TToolWindow> window;
    if (threeD)
      window = std::make_unique<TStress3DWindow>(fake.services);
    else
      window = std::make_unique<TRosetteWindow>(fake.services);
    window->show();
    QApplication::processEvents();
    for (long i = 0; i < updates; ++i) {
      if (threeD) {
        auto* w = static_cast<TStress3DWindow*>(window.get());
        w->InputBoxes[2]->setText(QString::number(i % 2));
        w->UpdateAll();
      } else {
        static_cast<TRosetteWindow*>(window.get())->InputBoxes[3]->setText(QString::number(500 + i % 2));
      }
      QApplication::processEvents();
    }
    return 0;
  }
  const bool typed = std::strcmp(mode, "typed") == 0, frames = std::strcmp(mode, "update") != 0;
  for (long i = 0; i < updates; ++i) {
    if (typed) form.edt1->setText(QString::number(100 + i % 2));
    form.btn1->click();
    if (frames) QApplication::processEvents();
  }
  return 0;
}
