// The results panel: nine read-only boxes, filled after every successful update.
#include <QLineEdit>

#include "ResultTexts.h"
#include "Unit1.h"

void TForm1::ShowResults(const StressResults& results) {
  const auto texts = ResultTexts(results, decimalSeparator_);
  // The right column's last three rows are numbered from the bottom up.
  QLineEdit* const boxes[kResultRowCount] = {edt5, edt6, edt7, edt8, edt9, edt10, edt13, edt12, edt11};
  for (int row = 0; row < kResultRowCount; ++row) boxes[row]->setText(QString::fromStdString(texts[row]));
}
