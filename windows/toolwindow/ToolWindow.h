#pragma once

// The frame of the windows of the Tools menu: an ordinary, resizable,
// non-modal top-level window (a main window to the desktop and to screen
// readers) with input boxes read by the main window's rules, one diagram
// that takes the room the window gives it, with the diagram menu and F6
// every window has, "Copy Results" (a button each window places, the diagram's
// menu, Ctrl+Shift+C anywhere, Ctrl+C in a result box) and "Export
// Results..." to a text file. Each window keeps its own state and its own
// update; the main window reaches it only through what it offers.

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>

#include "analysis/solution/SolutionStep.h"
#include "desktop/services/Services.h"
#include "desktop/widgets/InputReader.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace tq::desktop {
class DiagramMenu;
class ResultsCopier;
}  // namespace tq::desktop
namespace tq::drawing {
class DiagramImage;
class DiagramView;
}  // namespace tq::drawing

namespace tq::windows {

class TToolWindow : public QMainWindow {
  Q_OBJECT

 public:
  TToolWindow(desktop::Services services, QWidget* parent = nullptr);

  QMenu* ImageMenu = nullptr;
  QAction *CopyImage = nullptr, *SaveImageAs = nullptr, *CopyResults1 = nullptr, *ExportResults1 = nullptr;
  QAction* NextDiagram1 = nullptr;  // F6: the focus to the diagram
  // The buttons every Tools window has (ButtonRow).
  QPushButton *copyResults = nullptr, *exportResults = nullptr, *showWork = nullptr;
  // The one diagram (BuildDiagram): its group box, its view, and the line
  // under the view that says why the diagram is blank or lacks a part.
  QGroupBox* diagramGroup = nullptr;
  drawing::DiagramView* diagramView = nullptr;
  QLabel* lblMessage = nullptr;

  void CopyImageOfDiagram();
  void SaveImageOfDiagram();
  // Caption, tab, value lines of what the window shows.
  void CopyResults();
  // The same lines in a text file chosen in the save box.
  void ExportResults();
  // What the diagram shows, drawn on image: for the screen and the SVG alike.
  virtual void DrawFigure(drawing::DiagramImage* image) const = 0;
  // The same with a worked step's part lit over it, for the Worked Solution
  // window; a window whose steps light nothing draws the figure alone.
  virtual void DrawLitFigure(drawing::DiagramImage* image, const analysis::CircleMark& /*mark*/) const {
    DrawFigure(image);
  }

  // The worked solution of what the window shows; none while it shows
  // nothing to work out.
  virtual std::optional<analysis::Solution> WorkedSolution() const = 0;
  // The diagram in words, as the last update described it.
  const std::string& DiagramDescription() const { return description_; }

  // What the user typed and chose, to find again when the window is opened
  // again in the same run; Restore takes what Kept gave. A window that
  // keeps nothing leaves both as they are.
  virtual QStringList Kept() const { return {}; }
  virtual void Restore(const QStringList& /*kept*/) {}

 signals:
  // Just before the window goes, with what it keeps.
  void Closing(const QStringList& kept);
  // "Show Work": the worked solution is wanted in its window.
  void ShowWorkRequested();
  // After every update, with or without results: whatever shows the work
  // follows.
  void Analysed();

 protected:
  // The area under the frame, for the window's layout.
  QWidget* Client() const { return client_; }
  // A group box captioned title, drawn through the cached panels.
  QGroupBox* Group(const QString& title, const char* name);
  // Such a group holding a grid of caption and box rows, the rows a little
  // closer than the style's, so that a window fits a 1080-line screen at
  // 200 % with the panel and title bar taken off.
  QGridLayout* GridGroup(const QString& title, const char* name, QGroupBox*& group);
  // At row of grid, a caption and an input box holding text beside it; the
  // box is named name, the caption name + "Label". The box shows its whole
  // text in its tool tip, for a long value put there.
  QLineEdit* AddInputRow(QGridLayout* grid, int row, const char* caption, const char* name, const QString& text,
                      QLabel*& label);
  // At row, column of grid, a caption and a result box at least minWidth
  // wide, which takes the room the grid gives; Ctrl+C in it copies the results.
  QLineEdit* AddResultRow(QGridLayout* grid, int row, int column, const char* caption, const char* name, int minWidth,
                       QLabel*& label);
  // The Tab key's way through the controls, in the order given.
  static void ChainTabs(const QList<QWidget*>& order);
  // The one diagram: a group box captioned title (diagramGroup) holding the
  // view (diagramView), at least width x height and growing with the window,
  // with its menu, F6 to reach it and its accessible name, and under the
  // view a message line with room for messageLines lines (lblMessage).
  void BuildDiagram(const QString& title, int width, int height, int messageLines);
  // The inputs' group beside the diagram's, the results' below both: low
  // enough for a 1080-line screen at 200 %.
  void PlaceBesideDiagram(QWidget* inputs, QWidget* results);
  // The window's own first button, then "Copy Results", "Export
  // Results..." and "Show Work", in a row for the window to place.
  QHBoxLayout* ButtonRow(QWidget* parent, QPushButton* first);
  // Redraws the diagram at the screen's ratio and sets its description.
  void ShowDiagram(const std::string& description);
  virtual QString ResultsText() const = 0;
  // The export's proposed file name.
  virtual QString ExportName() const = 0;

  // Runs on Enter in one of these boxes and when the focus leaves one for
  // another control of this window (UpdatingBoxes), as in the main window;
  // not while an update is under way. update takes the reader's
  // InputReader::Once itself.
  void UpdateFromBoxes(const QList<QLineEdit*>& boxes, std::function<void()> update);
  // A caption, tab and value line.
  static QString Line(const QLabel* caption, const QString& value);
  // The text a box following the main window takes for a value it stored:
  // what was typed there where it reads back as the very value ("1e6"
  // stays 1e6), else a text that does.
  QString FollowedText(double value, const QString& typed) const;

  void Guarded(const std::function<void()>& handler);
  void closeEvent(QCloseEvent* event) override;
  // The least size its layout gives is one at which every control reads
  // (the size hints say it); a window manager that shrinks the window below
  // it anyway (fluxbox, none) is asked once for that size back.
  void resizeEvent(QResizeEvent* event) override;

  desktop::Services services_;
  std::string decimalSeparator_;
  desktop::InputReader reader_;

 private:
  QWidget* client_ = nullptr;
  desktop::DiagramMenu* menu_ = nullptr;
  desktop::ResultsCopier* copier_ = nullptr;
  std::string description_;
  bool askedForLeastSize_ = false;  // not again while the window manager keeps it smaller
};

}  // namespace tq::windows
