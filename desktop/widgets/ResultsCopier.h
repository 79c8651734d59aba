#pragma once

// "Copy Results" in every window: one action, on Ctrl+Shift+C anywhere in
// the window (and shown so in the menus that offer it), Ctrl+C in a result
// box with nothing selected, and the result boxes' own menus with the item
// added. What is copied is the window's: caption, tab, value lines.

#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QLineEdit;
class QWidget;

namespace tq::desktop {

class Dialogs;

class ResultsCopier final : public QObject {
  Q_OBJECT

 public:
  ResultsCopier(QWidget* window, Dialogs& dialogs, std::function<QString()> text);

  QAction* CopyResults1 = nullptr;

  void CopyResults();
  // The boxes' menus get the item; Ctrl+C with nothing selected copies all.
  void AddResultBox(QLineEdit* box);
  // Right-click on area (off its boxes) offers the item alone.
  void AddArea(QWidget* area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Dialogs& dialogs_;
  std::function<QString()> text_;
};

}  // namespace tq::desktop
