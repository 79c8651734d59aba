#pragma once

// What the window asks of the desktop, behind interfaces that tests replace:
// modal message boxes, the save box and the browser. A test that met a real
// one would block in its nested event loop.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace tq::desktop {

struct SaveChoice {
  QString path;
  int filter = 0;  // which of the filters offered
};

// Whether the save box asks before a file is replaced.
enum class Replacing { Silently, AfterAsking };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A modal warning with one OK button.
  virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
  // The default error box: the application's title as caption, an error
  // icon, OK.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // A modal save box offering the filters ("Text files (*.txt)", say),
  // the first one chosen, in the folder of the last save box of this run
  // that was not cancelled; the full path and the filter the user chose, or
  // nothing on cancel. No extension is added to the name. With several
  // filters, choosing one puts its extension in place of another's at the
  // end of the name, and the file the name stands for is the one
  // NameOfKind names: the one asked about when replacing is AfterAsking.
  virtual std::optional<SaveChoice> ChooseSaveFile(QWidget* parent, const QStringList& filters,
                                                   const QString& proposedName, Replacing replacing) = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Opens the address in the default browser; the outcome is not looked at.
  virtual void Open(const QUrl& url) = 0;
};

struct Services {
  Dialogs& dialogs;
  UrlOpener& urls;
};

// The real ones, for the running program.
Services DesktopServices();

// Runs handler; what it throws is shown in the error box over parent
// instead of going on up the event loop, its text ending in a full stop as
// the platform's do.
void ShowingErrors(Dialogs& dialogs, QWidget* parent, const std::function<void()>& handler);

// The locale's decimal separator, for reading and showing numbers.
std::string LocaleDecimalSeparator();

}  // namespace tq::desktop
