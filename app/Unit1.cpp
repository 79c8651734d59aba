#include "Unit1.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <exception>

#include "Descriptions.h"
#include "DiagramView.h"
#include "Diagrams.h"
#include "NumberText.h"

namespace {

// The error box's text ends in a full stop, as the platform's does.
QString WithFullStop(QString text) {
  if (!text.endsWith('.')) text += '.';
  return text;
}

}  // namespace

TForm1::TForm1(Services services, QWidget* parent)
    : QMainWindow(parent), services_(services), decimalSeparator_(LocaleDecimalSeparator()) {
  BuildControls();
  for (QLineEdit* box : {edt1, edt2, edt3, edt4}) box->installEventFilter(this);
  stressInputs_ = {100, 60, -48, 30};
  stressResults_.anyAngle = false;
  UpdateAll();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormDestroy() {
  // Nothing draws once the window goes: the boxes lose their filter, so the
  // focus moving away while the controls are torn down runs no update.
  for (QLineEdit* box : {edt1, edt2, edt3, edt4}) box->removeEventFilter(this);
}

void TForm1::Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    services_.dialogs.ShowError(this, WithFullStop(QString::fromLocal8Bit(error.what())));
  } catch (...) {
    services_.dialogs.ShowError(this, WithFullStop(QString()));
  }
}

void TForm1::btn1Click() { UpdateAll(); }

void TForm1::edt1Exit() { UpdateAll(); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // Only a move to another control of this window counts as leaving the
    // box: not the window losing activation (to the warning box, say), not a
    // menu or popup opening.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const QWidget* next = QApplication::focusWidget();
    const bool toOwnControl = next != nullptr && next != watched && next->window() == this;
    if (toOwnControl && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        reason != Qt::MenuBarFocusReason)
      Guarded([this] { edt1Exit(); });
  }
  return QMainWindow::eventFilter(watched, event);
}

std::optional<double> TForm1::IsLegalValue(QLineEdit* edit) {
  double value = 0;
  if (TryStrToFloat(edit->text().toStdString(), decimalSeparator_, value)) return value;
  RefuseValue(edit);
  return std::nullopt;
}

void TForm1::RefuseValue(QLineEdit* edit) {
  edit->setFocus(Qt::OtherFocusReason);
  services_.dialogs.ShowWarning(this, '"' + edit->text() + "\" is an illegal value!");
}

void TForm1::UpdateAll() {
  // Moving the focus into a refused box, or the warning taking it, must not
  // start a second update from inside this one.
  if (updating_) return;
  updating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating_};

  // Nothing is stored until all four boxes and the analysis have passed, so
  // a refused update leaves every stored value as it was, anyAngle included.
  StressInputs next;
  double* fields[] = {&next.normalX, &next.normalY, &next.shearXY, &next.rotationAngle};
  QLineEdit* boxes[] = {edt1, edt2, edt3, edt4};
  bool legal = true;
  for (int i = 0; i < 4 && legal; ++i) {
    const auto value = IsLegalValue(boxes[i]);
    legal = value.has_value();
    if (legal) *fields[i] = *value;
  }

  StressResults analysed = stressResults_;
  if (legal) {
    analysed.anyAngle = false;
    AnalyseStress(next, analysed);
    if (!StressResultsRepresentable(analysed)) {
      // Finite inputs whose principal stresses lie beyond the double range:
      // the largest stress is the one to blame.
      const double magnitudes[] = {std::fabs(next.normalX), std::fabs(next.normalY), std::fabs(next.shearXY)};
      RefuseValue(boxes[std::max_element(std::begin(magnitudes), std::end(magnitudes)) - std::begin(magnitudes)]);
      legal = false;
    }
  }
  if (!legal) {
    for (DiagramView* image : {img1, img2, img3}) {
      DrawBlankDiagram(image);
      image->setAccessibleDescription(QString::fromStdString(DescribeBlankDiagram()));
    }
    return;
  }

  stressInputs_ = next;
  stressResults_ = analysed;
  const StressInputs& in = stressInputs_;
  const StressResults& r = stressResults_;
  DrawStressElement(in.normalX, in.normalY, in.shearXY, 0.0, "X", "Y", img1);
  DrawStressElement(r.rotatedNormalX, r.rotatedNormalY, r.rotatedShear, in.rotationAngle, "X'", "Y'", img2);
  DrawMohrCircle(in, r, img3, decimalSeparator_);
  const std::string& sep = decimalSeparator_;
  img1->setAccessibleDescription(
      QString::fromStdString(DescribeStressElement(in.normalX, in.normalY, in.shearXY, 0.0, sep)));
  img2->setAccessibleDescription(QString::fromStdString(
      DescribeStressElement(r.rotatedNormalX, r.rotatedNormalY, r.rotatedShear, in.rotationAngle, sep)));
  img3->setAccessibleDescription(QString::fromStdString(DescribeMohrCircle(in, r, sep)));
  ShowResults(r);
}
