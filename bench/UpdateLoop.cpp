// Runs exactly N whole updates of the real window offscreen, each through
// the Update button's handler, and exits 0: a fixed amount of work to count
// instructions of under callgrind (see the README). At other scales through
// Qt's own QT_SCALE_FACTOR.
//   update_loop N
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "FakeServices.h"
#include "PaintingThreads.h"
#include "Unit1.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: update_loop N\n");
    return 2;
  }
  const long updates = std::strtol(argv[1], nullptr, 10);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  KeepPaintingOnOnePoolThread();
  FakeServices fake;
  TForm1 form(fake.services);
  form.show();
  QApplication::processEvents();
  for (long i = 0; i < updates; ++i) form.btn1->click();
  return 0;
}
