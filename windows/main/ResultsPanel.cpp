// The results panel: nine read-only boxes, filled after every successful update.
#include <QLineEdit>

#include "analysis/text/ResultTexts.h"
#include "windows/main/Unit1.h"

namespace tq::windows {

using namespace analysis;

void TForm1::ShowResults(const StressResults& results) {
  const auto texts = ResultTexts(results, decimalSeparator_);
  const auto boxes = ResultBoxes();
  for (int row = 0; row < kResultRowCount; ++row) {
    boxes[row]->setText(QString::fromStdString(texts[row]));
    // A read-only box shows the start of its text, sign and leading digits,
    // when the text is wider than the box.
    boxes[row]->setCursorPosition(0);
  }
}

}  // namespace tq::windows
