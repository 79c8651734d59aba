#pragma once

// What the windows of the Tools menu share: an ordinary, resizable,
// non-modal top-level window with input boxes read by the main window's
// rules (the locale's separator, the same warning), one diagram with the
// main diagrams' menu (Copy Image, Save Image As... PNG or SVG) and
// "Copy Results" on Ctrl+Shift+C anywhere in the window. Each window keeps
// its own state and its own update; the main window reaches it only through
// what it offers.

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "Services.h"

class DiagramImage;
class DiagramView;
class QGridLayout;
class QGroupBox;
class QVBoxLayout;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;

class TToolWindow : public QWidget {
  Q_OBJECT

 public:
  TToolWindow(Services services, QWidget* parent = nullptr);

  QMenu* ImageMenu = nullptr;
  QAction *CopyImage = nullptr, *SaveImageAs = nullptr, *CopyResults1 = nullptr;

  void CopyImageOfDiagram();
  void SaveImageOfDiagram();
  // Caption, tab, value lines of what the window shows.
  void CopyResults();
  // What the diagram shows, drawn on image: for the screen and the SVG alike.
  virtual void DrawFigure(DiagramImage* image) const = 0;

 protected:
  // The one diagram: a group box captioned title (named grp3) holding the
  // width x height view (named img1) centred, with its menu and its
  // accessible name. Returns the box's layout, for what goes below the view.
  QVBoxLayout* BuildDiagram(QGroupBox*& box, DiagramView*& view, const QString& title, int width, int height);
  // Redraws the diagram at the screen's ratio and sets its description.
  void ShowDiagram(const std::string& description);
  virtual QString ResultsText() const = 0;

  // Runs when the focus leaves one of these boxes for another control of
  // this window (not for a popup, a menu or the window losing activation).
  void UpdateOnLeaving(const QList<QLineEdit*>& boxes, std::function<void()> update);
  // The box's value, or nothing after the warning quoting it; an empty box
  // is left to the caller when optional.
  std::optional<double> IsLegalValue(QLineEdit* box);
  void RefuseValue(QLineEdit* box);
  // The focus to box and a warning with text. Moving the focus there runs
  // no update of its own.
  void Refuse(QLineEdit* box, const QString& text);
  // A caption, tab and value line.
  static QString Line(const QLabel* caption, const QString& value);

  void Guarded(const std::function<void()>& handler);
  bool eventFilter(QObject* watched, QEvent* event) override;

  Services services_;
  std::string decimalSeparator_;

 private:
  DiagramView* view_ = nullptr;
  QList<QLineEdit*> leaveBoxes_;
  std::function<void()> leaveUpdate_;
  bool updating_ = false;
};

// A read-only box for a result, as the main panel's.
QLineEdit* ResultBox(QWidget* parent, const char* name);

// Puts label at row, column of grid and box beside it; the label names the
// box, for its Alt+key and for screen readers.
void PlaceLabelled(QGridLayout* grid, int row, int column, QLabel* label, QWidget* box);
