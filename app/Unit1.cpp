#include "Unit1.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShowEvent>
#include <algorithm>
#include <exception>

#include "Descriptions.h"
#include "DiagramView.h"
#include "Diagrams.h"
#include "NumberText.h"
#include "PaintingThreads.h"
#include "QuotedText.h"
#include "WindowHints.h"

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
  for (QLineEdit* box : InputBoxes()) box->installEventFilter(this);
  BuildTurning();
  BuildTakingAway();
  BuildTools();
  stressInputs_ = {100, 60, -48, 30};
  stressResults_.anyAngle = false;
  UpdateAll();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormDestroy() {
  // Nothing draws once the window goes: the boxes lose their filter, so the
  // focus moving away while the controls are torn down runs no update.
  for (QLineEdit* box : InputBoxes()) box->removeEventFilter(this);
  if (turning_) qApp->removeEventFilter(this);
}

void TForm1::showEvent(QShowEvent* event) {
  // The native window exists now and is not yet mapped, which is when the
  // window manager reads what it may do with it.
  if (!event->spontaneous()) AllowMaximiseButNotResize(this);
  QMainWindow::showEvent(event);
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

void TForm1::edt1Exit(QLineEdit* left) { UpdateAll(left); }

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Escape while the element is being turned by hand, wherever the focus is.
  if (turning_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    EndTurn(true);
    return true;
  }
  const auto views = Views();
  for (int diagram = 0; diagram < 3; ++diagram)
    if (watched == views[diagram]) return DiagramEvent(diagram, event) || QMainWindow::eventFilter(watched, event);
  if (watched == edt4 && AngleBoxEvent(event)) return true;
  for (QLineEdit* box : ResultBoxes())
    if (watched == box) return ResultBoxEvent(box, event) || QMainWindow::eventFilter(watched, event);
  const auto inputs = InputBoxes();
  const bool inputBox = std::find(inputs.begin(), inputs.end(), watched) != inputs.end();
  if (inputBox && event->type() == QEvent::FocusOut) {
    // Only a move to another control of this window counts as leaving the
    // box: not the window losing activation (to the warning box, say), not a
    // menu or popup opening.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const QWidget* next = QApplication::focusWidget();
    const bool toOwnControl = next != nullptr && next != watched && next->window() == this;
    if (toOwnControl && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        reason != Qt::MenuBarFocusReason)
      Guarded([this, watched] { edt1Exit(static_cast<QLineEdit*>(watched)); });
  }
  // Enter applies the box's text as the Update button does, and the focus
  // stays where it is.
  if (inputBox && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Guarded([this, watched] { UpdateAll(static_cast<QLineEdit*>(watched)); });
      return true;
    }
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
  services_.dialogs.ShowWarning(this, QString::fromStdString(IllegalValueWarning(edit->text().toStdString())));
  // Without a window manager, and under some, nothing hands the activation
  // back when the warning closes: the keys would go nowhere, and the next
  // focus change would run no update.
  activateWindow();
  edit->setFocus(Qt::OtherFocusReason);
}

void TForm1::UpdateAll(QLineEdit* changed) {
  // Moving the focus into a refused box, or the warning taking it, must not
  // start a second update from inside this one.
  if (updating_) return;
  updating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating_};

  // Check and take the four boxes in order. Nothing is stored until all of
  // them and the analysis have passed, so a refused update leaves every
  // stored value as it was, anyAngle included.
  StressInputs next;
  const auto boxes = InputBoxes();
  for (int field = 0; field < kStressInputFieldCount; ++field) {
    const auto value = IsLegalValue(boxes[field]);
    if (!value) return ShowDiagrams(false);
    Field(next, static_cast<StressInputField>(field)) = *value;
  }

  const StressResults analysed = NextStressResults(next, stressResults_);
  if (!StressResultsRepresentable(analysed)) {
    // The change that made them so, not a value accepted before.
    const auto changedField =
        static_cast<StressInputField>(std::find(boxes.begin(), boxes.end(), changed) - boxes.begin());
    RefuseValue(boxes[BlamedInput(stressInputs_, next, changedField)]);
    return ShowDiagrams(false);
  }
  stressInputs_ = next;
  stressResults_ = analysed;

  ShowDiagrams(true);
  ShowResults(stressResults_);
  emit Updated();
}

void TForm1::ShowDiagrams(bool showState) {
  showsState_ = showState;
  const std::array<DiagramView*, 3> views = Views();
  for (DiagramView* view : views) view->FitBitmapToScreen();
  {
    // Repainted also when a pass fails: the pictures show what was drawn.
    struct Repaint {
      const std::array<DiagramView*, 3>& views;
      ~Repaint() {
        for (DiagramView* view : views) view->update();
      }
    } repaint{views};
    RunPaintingJob([&] {
      for (int diagram = 0; diagram < 3; ++diagram) DrawFigure(diagram, &views[diagram]->Diagram());
    });
  }
  const StressInputs& in = stressInputs_;
  const StressResults& r = stressResults_;
  const std::string descriptions[] = {
      showState ? DescribeStressElement(GivenElement(in), decimalSeparator_) : DescribeBlankDiagram(),
      showState ? DescribeStressElement(RotatedElement(in, r), decimalSeparator_) : DescribeBlankDiagram(),
      showState ? DescribeMohrCircle(in, r, decimalSeparator_) : DescribeBlankDiagram()};
  for (int diagram = 0; diagram < 3; ++diagram)
    views[diagram]->setAccessibleDescription(QString::fromStdString(descriptions[diagram]));
}

void TForm1::DrawFigure(int diagram, DiagramImage* image) const {
  if (!showsState_) return DrawBlankDiagram(image);
  const StressInputs& in = stressInputs_;
  const StressResults& r = stressResults_;
  if (diagram == 0) DrawStressElement(GivenElement(in), image);
  if (diagram == 1) DrawStressElement(RotatedElement(in, r), image);
  if (diagram == 2) DrawMohrCircle(in, r, image, decimalSeparator_);
}
