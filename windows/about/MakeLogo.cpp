// Writes the product logo as PNG files of the given sizes, for the window
// icon and the desktop's icons: MakeLogo DIR SIZE… writes DIR/logo-SIZE.png.
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "windows/about/Logo.h"

namespace tq::windows {



}  // namespace tq::windows

using namespace tq::windows;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: MakeLogo DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/logo-%1.png").arg(size);
    if (!DrawLogo(QSize(size, size), 1.0).save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
