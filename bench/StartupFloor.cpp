// The floor of start-up: the least a Qt Widgets program does before its first
// window is on the screen, a top-level label shown and mapped. bench/startup.sh
// starts it turn about with the program, under the same X server.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QLabel label("Tensorquadrantix");
  label.setWindowTitle("Start-up floor");
  label.show();
  return app.exec();
}
