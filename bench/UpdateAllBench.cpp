// One whole update of the window offscreen: parse the four boxes, analyse,
// draw the three diagrams and fill the nine result boxes.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "Unit1.h"

namespace {

class NoDialogs final : public Dialogs {
 public:
  void ShowWarning(QWidget*, const QString&) override {}
  void ShowError(QWidget*, const QString&) override {}
  std::optional<QString> GetSaveFileName(QWidget*, const QString&, const QString&) override { return {}; }
};

class NoBrowser final : public UrlOpener {
 public:
  void Open(const QUrl&) override {}
};

void BM_UpdateAll(benchmark::State& state) {
  NoDialogs dialogs;
  NoBrowser urls;
  TForm1 form({dialogs, urls});
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    form.btn1Click();
  }
}
BENCHMARK(BM_UpdateAll)->Unit(benchmark::kMicrosecond);

}  // namespace
