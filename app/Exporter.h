#pragma once

// Taking a diagram or the results away: each diagram's menu (right-click,
// the menu key or Shift+F10) copies it or saves it as PNG or SVG from the
// same drawing rules; "Copy Results", or Ctrl+C in a result box, puts the
// inputs and results on the clipboard; F6 takes the focus to the diagrams.
// All of it reads only what the last update stored and drew.

#include <QObject>
#include <array>

#include "ResultTexts.h"

class DiagramView;
class Dialogs;
class QAction;
class QContextMenuEvent;
class QLineEdit;
class QMenu;
class QWidget;
class UpdateCycle;

class Exporter final : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QWidget* window;  // the menus' and the save box's parent
    std::array<DiagramView*, 3> views;
    std::array<QLineEdit*, kResultRowCount> resultBoxes;  // in panel order
    QWidget* resultsArea;                                 // the results' group
  };
  Exporter(UpdateCycle& window, Dialogs& dialogs, const Controls& controls);

  std::array<QMenu*, 3> ImageMenu{};
  std::array<QAction*, 3> CopyImage{}, SaveImageAs{};
  QAction* CopyResults1 = nullptr;
  QAction* NextDiagram1 = nullptr;

  void CopyImageOf(int diagram);
  void SaveImageOf(int diagram);
  void CopyResults();
  // F6: the next diagram, from the first.
  void FocusNextDiagram();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PopUpImageMenu(int diagram, bool fromKeyboard, QPoint at);

  UpdateCycle& window_;
  Dialogs& dialogs_;
  Controls controls_;
};
