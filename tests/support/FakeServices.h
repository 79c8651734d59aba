#pragma once

// One fake of the desktop for every widget test and benchmark: it records the
// warnings, errors and opened addresses, and answers the save box from a
// script. A test that met a real modal dialog would block in its nested
// event loop.

#include <QStringList>
#include <QUrl>
#include <ostream>
#include <optional>
#include <vector>

#include "desktop/services/Services.h"

using namespace tq::desktop;

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class FakeDialogs final : public Dialogs {
 public:
  void ShowWarning(QWidget*, const QString& text) override { warnings << text; }
  void ShowError(QWidget*, const QString& text) override { errors << text; }
  std::optional<SaveChoice> ChooseSaveFile(QWidget*, const QStringList& filters, const QString& proposed,
                                           Replacing replacing) override {
    saveFilters << filters.join(";;");
    saveProposals << proposed;
    saveReplacing << replacing;
    const int filter = saveFilterAnswers.isEmpty() ? 0 : saveFilterAnswers.takeFirst();
    if (saveAnswers.isEmpty()) return std::nullopt;
    const QString answer = saveAnswers.takeFirst();
    if (answer.isEmpty()) return std::nullopt;
    return SaveChoice{answer, filter};
  }

  QStringList warnings, errors, saveFilters, saveProposals;
  QList<Replacing> saveReplacing;
  QStringList saveAnswers;       // an empty answer: the user cancels
  QList<int> saveFilterAnswers;  // the filter chosen with each answer; the first when none
};

class FakeUrlOpener final : public UrlOpener {
 public:
  void Open(const QUrl& url) override { opened.push_back(url); }
  std::vector<QUrl> opened;
};

struct FakeServices {
  FakeDialogs dialogs;
  FakeUrlOpener urls;
  Services services{dialogs, urls};
};
