#include "windows/main/Unit1.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QShowEvent>
#include <algorithm>
#include <exception>

#include "analysis/text/NumberText.h"
#include "analysis/text/QuotedText.h"
#include "desktop/services/WindowHints.h"
#include "desktop/widgets/UpdatingBoxes.h"
#include "desktop/widgets/WholeTextTip.h"
#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Descriptions.h"
#include "drawing/diagrams/Figures.h"
#include "drawing/diagrams/StressElement.h"
#include "drawing/qt/DiagramView.h"
#include "windows/main/Exporter.h"
#include "windows/main/ToolsMenu.h"
#include "windows/main/Turner.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

TForm1::TForm1(Services services, QWidget* parent)
    : QMainWindow(parent),
      services_(services),
      decimalSeparator_(LocaleDecimalSeparator()),
      reader_(this, services.dialogs, decimalSeparator_) {
  BuildControls();
  const auto inputs = InputBoxes();
  // Enter applies the box's text as the Update button does, and the focus
  // stays where it is; leaving the box applies it too.
  updatingBoxes_ = new UpdatingBoxes(this, {inputs.begin(), inputs.end()},
                                     [this](QLineEdit* box) { Guarded([this, box] { edt1Exit(box); }); });
  for (int field = 0; field < kStressInputFieldCount; ++field) {
    ShowWholeTextInToolTip(inputs[field]);  // an exact value put there may be long
    connect(inputs[field], &QLineEdit::textChanged, this, [this, field] {
      typed_.set(field);
      typedLegal_.reset();
    });
  }
  turner = new Turner(*this, {img2, img3, edt4, edt9, edt10}, this);
  exporter = new Exporter(*this, services_.dialogs, {this, Views(), ResultBoxes(), grp5});
  tools = new ToolsMenu(*this, services_, {this, About1, InputBoxes(), [this] { btn1Click(); }});
  connect(this, &TForm1::Updated, tools, &ToolsMenu::MainWindowUpdated);
  connect(this, &TForm1::Refused, tools, &ToolsMenu::MainWindowRefused);
  stressInputs_ = {100, 60, -48, 30};
  stressResults_.anyAngle = false;
  UpdateAll();
}

TForm1::~TForm1() { FormDestroy(); }

void TForm1::FormDestroy() {
  // Nothing draws once the window goes: the boxes lose their filter and the
  // parts go first, so the focus moving away while the controls are torn
  // down runs no update and reaches no part of a window half gone.
  delete updatingBoxes_;
  updatingBoxes_ = nullptr;
  delete turner;
  turner = nullptr;
  delete exporter;
  exporter = nullptr;
}

void TForm1::showEvent(QShowEvent* event) {
  // The native window exists now and is not yet mapped, which is when the
  // window manager reads what it may do with it.
  if (!event->spontaneous()) AllowMaximiseButNotResize(this);
  QMainWindow::showEvent(event);
}

void TForm1::Guarded(const std::function<void()>& handler) { ShowingErrors(services_.dialogs, this, handler); }

void TForm1::btn1Click() { UpdateAll(); }

void TForm1::edt1Exit(QLineEdit* left) { UpdateAll(left); }

bool TForm1::UpdateAll(QLineEdit* changed) {
  const InputReader::Once once(reader_);
  if (!once.Entered()) return false;

  // Check and take the four boxes in order. Nothing is stored until all of
  // them and the analysis have passed, so a refused update leaves every
  // stored value as it was, anyAngle included.
  StressInputs next;
  const auto boxes = InputBoxes();
  for (int field = 0; field < kStressInputFieldCount; ++field) {
    const auto value = reader_.Read(boxes[field], InputReader::Refusal::kWarn);
    if (!value) {
      ShowDiagrams(false);
      emit Refused();
      return false;
    }
    Field(next, static_cast<StressInputField>(field)) = *value;
  }
  return Store(next, changed);
}

bool TForm1::Store(const StressInputs& next, QLineEdit* changed) {
  const StressResults analysed = NextStressResults(next, stressResults_);
  if (!StressResultsRepresentable(analysed)) {
    // The change that made them so, not a value accepted before.
    const auto boxes = InputBoxes();
    const auto changedField =
        static_cast<StressInputField>(std::find(boxes.begin(), boxes.end(), changed) - boxes.begin());
    QLineEdit* blamed = boxes[BlamedInput(stressInputs_, next, changedField)];
    reader_.Refuse(blamed, QString::fromStdString(IllegalValueWarning(blamed->text().toStdString())));
    ShowDiagrams(false);
    emit Refused();
    return false;
  }
  stressInputs_ = next;
  stressResults_ = analysed;
  typed_.reset();  // every box's text is what was stored

  ShowDiagrams(true);
  ShowResults(stressResults_);
  emit Updated();
  return true;
}

bool TForm1::BoxesLegal() const {
  if (typed_.none()) return true;
  if (!typedLegal_) {
    double value = 0;
    typedLegal_ = true;
    for (QLineEdit* box : InputBoxes())
      if (!TryStrToFloat(box->text().toStdString(), decimalSeparator_, value)) typedLegal_ = false;
  }
  return *typedLegal_;
}

bool TForm1::TakeTypedText() { return typed_.none() || UpdateAll(); }

bool TForm1::ApplyAngle(const QString& text) {
  edt4->setText(text);
  // Typed into since the last stored state, the other boxes are read with
  // it, as the Update button reads them.
  StressInputs next = stressInputs_;
  if ((typed_ & ~std::bitset<kStressInputFieldCount>().set(kRotationAngleField)).any() ||
      !TryStrToFloat(text.toStdString(), decimalSeparator_, next.rotationAngle))
    return UpdateAll(edt4);
  const InputReader::Once once(reader_);
  return once.Entered() && Store(next, edt4);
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
    for (int diagram = 0; diagram < 3; ++diagram) DrawFigure(diagram, &views[diagram]->Diagram());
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
  FigureOn(diagram, stressInputs_, stressResults_, image, decimalSeparator_);
}

}  // namespace tq::windows
