/*
 * Joins the main window's three diagrams and its result boxes to the shared copy, save and focus
 * helpers. The constructor builds the helpers and exposes their actions; the public methods then
 * forward to them. Figures and result texts are fetched from the window through callbacks, so no
 * copy of them is kept here.
 */
#include "windows/main/Exporter.h"

#include <QAction>
#include <QMenu>

#include "desktop/widgets/DiagramMenu.h"
#include "desktop/widgets/NextDiagram.h"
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
  // Set before the loop below, which hands this action to each menu; any later, the menus would
  // get the null it starts as.
  CopyResults1 = copier_->CopyResults1;
  for (QLineEdit* box : controls.resultBoxes) copier_->AddResultBox(box);
  copier_->AddArea(controls.resultsArea);

  for (int diagram = 0; diagram < 3; ++diagram) {
    // Object names count from 1: diagram 0 gets ImageMenu1, CopyImage1 and SaveImageAs1.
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

  next_ = new NextDiagram(controls.window, dialogs, {controls.views.begin(), controls.views.end()});
  NextDiagram1 = next_->NextDiagram1;
}

// The index runs from 0 to 2 and is not checked here.
void Exporter::CopyImageOf(int diagram) { menus_[diagram]->CopyImageOfDiagram(); }

void Exporter::SaveImageOf(int diagram) { menus_[diagram]->SaveImageOfDiagram(); }

void Exporter::CopyResults() { copier_->CopyResults(); }

void Exporter::FocusNextDiagram() { next_->FocusNextDiagram(); }

}  // namespace tq::windows
