#pragma once

// Reading a window's input boxes by the main window's rule (a decimal number
// in the locale's form), and refusing a box: the focus to it, a modal
// warning, the focus back. One reader per window also holds the window's
// one update at a time: the warning moving the focus, or the focus moving
// into a refused box, must not start a second update from inside the first.

#include <QString>
#include <optional>
#include <string>

class QLineEdit;
class QWidget;

namespace tq::desktop {

class Dialogs;

class InputReader {
 public:
  InputReader(QWidget* window, Dialogs& dialogs, std::string decimalSeparator);

  const std::string& DecimalSeparator() const { return decimalSeparator_; }

  // An empty box is refused with a line that names it by its accessible
  // name ("Enter a value for ..."), instead of the main window's quoted
  // empty text, which names no box.
  void NameEmptyBoxes() { nameEmptyBoxes_ = true; }
  // Why box's text is refused.
  QString WarningFor(const QLineEdit* box) const;

  // kWarn refuses an illegal box with the warning that quotes its text;
  // kQuiet leaves the focus and says nothing (the window follows another
  // and must not take the focus from it).
  enum class Refusal { kWarn, kQuiet };
  std::optional<double> Read(const QLineEdit* box) const;
  std::optional<double> Read(QLineEdit* box, Refusal refusal);

  // The focus to box and a modal warning with text; nothing may hand the
  // activation away when it closes, and no update runs meanwhile.
  void Refuse(QLineEdit* box, const QString& text);

  // Whether an update (or a refusal) is under way.
  bool Busy() const { return busy_; }

  // Held for the length of an update: Entered() is false when one was
  // already under way, and the caller then does nothing.
  class Once {
   public:
    explicit Once(InputReader& reader) : busy_(reader.busy_), entered_(!reader.busy_) { busy_ = true; }
    ~Once() {
      if (entered_) busy_ = false;
    }
    Once(const Once&) = delete;
    Once& operator=(const Once&) = delete;
    bool Entered() const { return entered_; }

   private:
    bool& busy_;
    bool entered_;
  };

 private:
  QWidget* window_;
  Dialogs& dialogs_;
  std::string decimalSeparator_;
  bool busy_ = false;
  bool nameEmptyBoxes_ = false;
};

}  // namespace tq::desktop
