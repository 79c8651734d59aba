#pragma once

// Taking a diagram or the results away: each diagram's menu (right-click,
// the menu key or Shift+F10) copies it or saves it as PNG or SVG from the
// same drawing rules; "Copy Results", or Ctrl+C in a result box, puts the
// inputs and results on the clipboard; F6 takes the focus to the diagrams.
// All of it reads only what the last update stored and drew. The menus and
// Copy Results and F6 are the ones every window has (desktop/widgets/); what
// is the main window's alone is which diagram is which.

#include <QObject>
#include <array>

#include "analysis/text/ResultTexts.h"

class QAction;
class QLineEdit;
class QMenu;
class QWidget;

namespace tq::desktop {
class DiagramMenu;
class Dialogs;
class NextDiagram;
class ResultsCopier;
}  // namespace tq::desktop
namespace tq::drawing { class DiagramView; }

namespace tq::windows {

class UpdateCycle;

class Exporter final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QWidget* window;  // the menus' and the save box's parent
    std::array<drawing::DiagramView*, 3> views;
    std::array<QLineEdit*, analysis::kResultRowCount> resultBoxes;  // in panel order
    QWidget* resultsArea;                                 // the results' group
  };
  Exporter(UpdateCycle& window, desktop::Dialogs& dialogs, const Controls& controls);

  std::array<QMenu*, 3> ImageMenu{};
  std::array<QAction*, 3> CopyImage{}, SaveImageAs{};
  QAction* CopyResults1 = nullptr;
  QAction* NextDiagram1 = nullptr;

  void CopyImageOf(int diagram);
  void SaveImageOf(int diagram);
  void CopyResults();
  // F6: the next diagram, from the first.
  void FocusNextDiagram();

 private:
  UpdateCycle& window_;
  Controls controls_;
  desktop::ResultsCopier* copier_ = nullptr;
  desktop::NextDiagram* next_ = nullptr;
  std::array<desktop::DiagramMenu*, 3> menus_{};
};

}  // namespace tq::windows
