// Start-up: the application titled "MOHR" and its one main window, built
// (first update included) before it is shown, centred, focus in edt1.
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "analysis/text/MakerData.h"
#include "desktop/widgets/IconsOnDemandStyle.h"
#include "desktop/widgets/QtText.h"
#include "windows/about/Logo.h"
#include "windows/main/Unit1.h"

using namespace tq::analysis;
using namespace tq::desktop;
using namespace tq::windows;

namespace {

// Without a display Qt would abort with a long hint; one line says it.
bool HasDisplay() {
  return qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The Windows fonts of the layout, mapped to metric-compatible ones.
void SubstituteFonts() {
  QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "DejaVu Sans"});
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fprintf(stderr, "tensorquadrantix: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)\n");
    return 1;
  }
  QApplication app(argc, argv);
  const QString title = Utf8Text(kApplicationTitle);
  try {
    QApplication::setApplicationName(title);
    QApplication::setDesktopFileName("example.tquad.Tensorquadrantix");
    QIcon icon;
    for (int size : {16, 32, 64}) icon.addPixmap(QPixmap::fromImage(DrawLogo(QSize(size, size), 1.0)));
    QApplication::setWindowIcon(icon);
    SubstituteFonts();
    // The platform's style, its menu bar's extension icon read only if drawn.
    QApplication::setStyle(new IconsOnDemandStyle(QApplication::style()->name()));
    TForm1 form(DesktopServices());
    form.adjustSize();
    if (const QScreen* screen = form.screen())
      form.move(screen->availableGeometry().center() - form.frameGeometry().center());
    form.show();
    form.edt1->setFocus(Qt::ActiveWindowFocusReason);
    app.exec();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, title, QString::fromLocal8Bit(error.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, title, QString());
  }
  return 0;
}
