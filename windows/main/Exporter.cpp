#include "windows/main/Exporter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "desktop/widgets/DiagramMenu.h"
#include "desktop/widgets/ResultsCopier.h"
#include "drawing/qt/DiagramView.h"
#include "windows/main/UpdateCycle.h"

namespace tq::windows {

using namespace analysis;
using namespace desktop;
using namespace drawing;

Exporter::Exporter(UpdateCycle& window, Dialogs& dialogs, const Controls& controls)
    : QObject(controls.window), window_(window), controls_(controls) {
  // From the stored records, as the report is: never the boxes' texts.
  copier_ = new ResultsCopier(controls.window, dialogs, [this] {
    return QString::fromStdString(ResultsTable(window_.Inputs(), window_.Results(), window_.DecimalSeparator()));
  });
  CopyResults1 = copier_->CopyResults1;
  for (QLineEdit* box : controls.resultBoxes) copier_->AddResultBox(box);
  copier_->AddArea(controls.resultsArea);

  for (int diagram = 0; diagram < 3; ++diagram) {
    const QString number = QString::number(diagram + 1);
    menus_[diagram] = new DiagramMenu(
        controls.views[diagram], controls.window, dialogs,
        [this, diagram](DiagramImage* image) { window_.DrawFigure(diagram, image); }, CopyResults1);
    ImageMenu[diagram] = menus_[diagram]->Menu;
    ImageMenu[diagram]->setObjectName("ImageMenu" + number);
    CopyImage[diagram] = menus_[diagram]->CopyImage;
    CopyImage[diagram]->setObjectName("CopyImage" + number);
    SaveImageAs[diagram] = menus_[diagram]->SaveImageAs;
    SaveImageAs[diagram]->setObjectName("SaveImageAs" + number);
  }

  NextDiagram1 = new QAction("Next Diagram", this);
  NextDiagram1->setObjectName("NextDiagram1");
  NextDiagram1->setShortcut(Qt::Key_F6);
  controls.window->addAction(NextDiagram1);
  connect(NextDiagram1, &QAction::triggered, this, [this] { window_.Guarded([this] { FocusNextDiagram(); }); });
}

void Exporter::CopyImageOf(int diagram) { menus_[diagram]->CopyImageOfDiagram(); }

void Exporter::SaveImageOf(int diagram) { menus_[diagram]->SaveImageOfDiagram(); }

void Exporter::CopyResults() { copier_->CopyResults(); }

void Exporter::FocusNextDiagram() {
  const auto& views = controls_.views;
  int next = 0;
  for (int i = 0; i < 3; ++i)
    if (QApplication::focusWidget() == views[i]) next = (i + 1) % 3;
  views[next]->setFocus(Qt::ShortcutFocusReason);
}

}  // namespace tq::windows
