// Writes the three diagrams of a state as PNG files, for a look at them
// outside the window (at another density, say):
//   diagram_pngs FOLDER [SX SY TXY ANGLE [RATIO]]
// The default state 100 60 -48 30 at ratio 1 when none is given.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "drawing/diagrams/Figures.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/qt/DiagramBitmap.h"

using namespace tq::analysis;
using namespace tq::drawing;

int main(int argc, char** argv) {
  if (argc != 2 && argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: diagram_pngs FOLDER [SX SY TXY ANGLE [RATIO]]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);  // fonts
  const QString folder = QString::fromLocal8Bit(argv[1]);
  StressInputs in{100, 60, -48, 30};
  if (argc >= 6) in = {std::strtod(argv[2], nullptr), std::strtod(argv[3], nullptr), std::strtod(argv[4], nullptr),
                       std::strtod(argv[5], nullptr)};
  const double ratio = argc == 7 ? std::strtod(argv[6], nullptr) : 1.0;
  StressResults results;
  AnalyseStress(in, results);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "diagram_pngs: cannot make the folder %s\n", argv[1]);
    return 1;
  }
  const char* const names[kDiagramCount] = {"stress-element.png", "rotated-element.png", "mohr-circle.png"};
  for (int diagram = 0; diagram < kDiagramCount; ++diagram) {
    DiagramBitmap bitmap(diagram == 2 ? kMohrImageWidth : kElementImageWidth, kDiagramImageHeight);
    bitmap.SetPixelRatio(ratio);
    FigureOn(diagram, in, results, &bitmap, ".");
    const QString path = QDir(folder).filePath(names[diagram]);
    if (!bitmap.Image().save(path)) {
      std::fprintf(stderr, "diagram_pngs: cannot write %s\n", qPrintable(path));
      return 1;
    }
    std::printf("%s\n", qPrintable(path));
  }
  return 0;
}
