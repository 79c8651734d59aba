// Runs exactly N whole updates of the real window offscreen, each through
// the Update button with the repaint it asks for (the frame), and exits 0:
// a fixed amount of work to count instructions of under callgrind (see the
// README). With "update", the updates alone, their repaints left pending. At
// other scales through Qt's own QT_SCALE_FACTOR.
//   update_loop N [update]
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/FakeServices.h"
#include "windows/main/Unit1.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "update") != 0)) {
    std::fprintf(stderr, "usage: update_loop N [update]\n");
    return 2;
  }
  const long updates = std::strtol(argv[1], nullptr, 10);
  const bool frames = argc == 2;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  QApplication::processEvents();
  for (long i = 0; i < updates; ++i) {
    form.btn1->click();
    if (frames) QApplication::processEvents();
  }
  return 0;
}
