// The desktop's own message boxes, closed from a timer once looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <stdexcept>

#include "analysis/text/MakerData.h"
#include "analysis/text/QuotedText.h"
#include "desktop/services/Services.h"
#include "tests/support/FakeServices.h"  // readable QStrings in failures

using namespace tq::analysis;
using namespace tq::desktop;

namespace {

// A copy of what a message box showed, taken while it is up. The defaults differ from the expected
// PlainText, Warning and Critical, so a box that was never found fails the checks.
struct Seen {
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Runs `open`, which blocks while its box is up, and returns what the box held. The zero timer has
// to be queued first: it fires inside the box's own event loop, reads the box and accepts it,
// which lets open() return.
Seen WhatTheBoxShows(const std::function<void()>& open) {
  Seen seen;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen = {box->windowTitle(), box->text(), box->textFormat(), box->icon()};
    box->accept();
  });
  open();
  return seen;
}

TEST(Dialogs, MessagesShowTheirTextAsItStandsNotAsMarkup) {
  Dialogs& dialogs = DesktopServices().dialogs;
  const Seen warning = WhatTheBoxShows([&] { dialogs.ShowWarning(nullptr, "\"<b>1</b> a&lt;b\" is an illegal value!"); });
  EXPECT_EQ(warning.text, "\"<b>1</b> a&lt;b\" is an illegal value!");
  EXPECT_EQ(warning.format, Qt::PlainText);
  EXPECT_EQ(warning.icon, QMessageBox::Warning);
  EXPECT_EQ(warning.title, "MOHR");
  const Seen error = WhatTheBoxShows([&] { dialogs.ShowError(nullptr, "Cannot create file \"/tmp/<h1>x.txt\". No."); });
  EXPECT_EQ(error.format, Qt::PlainText);
  EXPECT_EQ(error.icon, QMessageBox::Critical);
  EXPECT_EQ(error.title, "MOHR");
}

// The warning laid out as a message box lays it out: the opening quote
// leftmost, and from the closing quote on every character right of the one
// before, whatever directions the quoted text takes.
TEST(Dialogs, TheWarningsQuotesAndWordsReadLeftToRightWhateverTheText) {
  const QString texts[] = {
      QString::fromUtf8("\u202E123"),                  // a right-to-left override
      QString::fromUtf8("\u200F-5"),                   // a right-to-left mark
      QString::fromUtf8("\u05D0\u05D1 12"),            // Hebrew letters
      QString::fromUtf8("\u2069\u202E1"),              // a stray closing isolate first
      QString::fromUtf8("\u2067\u0627\u0644"),         // an isolate left open
  };
  for (const QString& text : texts) {
    const QString warning = QString::fromStdString(IllegalValueWarning(text.toStdString()));
    // A layout of its own gives the x position of each character after reordering for direction,
    // which the plain string cannot show.
    QTextLayout layout(warning, QApplication::font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    ASSERT_EQ(layout.lineCount(), 1);
    // Counts back from the end, since the quoted text varies in length: the tail has 21
    // characters, so the closing quote is at size - 22. The next line proves the index before the
    // loops rely on it.
    const qsizetype closing = warning.size() - QString(" is an illegal value!").size() - 1;
    ASSERT_EQ(warning[closing], '"');
    // Runs up to size() itself, the cursor position after the last character; position 0 is the
    // left edge of the opening quote.
    for (qsizetype i = 1; i <= warning.size(); ++i)
      EXPECT_GT(line.cursorToX(int(i)), line.cursorToX(0)) << "opening quote leftmost, " << qPrintable(text.toHtmlEscaped());
    for (qsizetype i = closing; i < warning.size(); ++i)
      EXPECT_LT(line.cursorToX(int(i)), line.cursorToX(int(i + 1))) << "at " << i << ", " << qPrintable(text.toHtmlEscaped());
  }
}

// The real save box, handled from a timer once it is up.
QFileDialog* SaveBoxUp() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }
// Finds the field by the object name Qt gives it in its own file dialog, so this works on that
// dialog and not on a platform's native one.
QLineEdit* NameField(QFileDialog* box) { return box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
// The click is handled before this returns, including any question box it opens. A caller that
// expects a question must therefore queue the answer first.
void PressSave(QFileDialog* box) {
  box->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
}

// The order matters to the key presses below: PNG comes first, so Down moves to SVG and Up back to
// PNG.
const QStringList kImageFilters = {"PNG image (*.png)", "SVG image (*.svg)"};

TEST(SaveBox, ChoosingAFilterPutsItsExtensionInTheName) {
  QStringList shown;
  QTimer::singleShot(0, [&] {
    QFileDialog* box = SaveBoxUp();
    ASSERT_NE(box, nullptr);
    QLineEdit* name = NameField(box);
    auto* kinds = box->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_TRUE(name != nullptr && kinds != nullptr);
    shown << name->text();
    QTest::keyClick(kinds, Qt::Key_Down);  // SVG
    shown << name->text();
    // SVG is already the current filter, so the test goes up to PNG and down again to make a
    // change that rewrites the name. The capital extension is still recognised and replaced,
    // giving "m2.svg".
    name->setText("m2.PNG");
    QTest::keyClick(kinds, Qt::Key_Up);  // PNG
    QTest::keyClick(kinds, Qt::Key_Down);
    shown << name->text();
    name->setText("v1.2 final");  // a dot, but no image extension
    QTest::keyClick(kinds, Qt::Key_Up);
    shown << name->text();
    box->reject();
  });
  // The box was rejected, so there is no choice to return.
  EXPECT_FALSE(DesktopServices().dialogs.ChooseSaveFile(nullptr, kImageFilters, "Mohr's Circle.png", Replacing::AfterAsking));
  EXPECT_EQ(shown, QStringList({"Mohr's Circle.png", "Mohr's Circle.svg", "m2.svg", "v1.2 final"}));
}

// Images ask before replacing the file the name stands for, and No keeps
// the box open; the report replaces without asking.
TEST(SaveBox, AsksBeforeReplacingTheFileThatWillBeWrittenOnlyWhenTold) {
  QTemporaryDir dir;
  // Empty files are enough, as only their existence matters.
  for (const char* name : {"m.png", "r.txt"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Dialogs& dialogs = DesktopServices().dialogs;
  QStringList questions;
  bool openAfterNo = false;
  QTimer::singleShot(0, [&] {
    QFileDialog* box = SaveBoxUp();
    ASSERT_NE(box, nullptr);
    NameField(box)->setText(dir.filePath("m"));  // m.png under the PNG filter
    // Queued before Save is pressed, so that it fires in the question's event loop while PressSave
    // is still waiting.
    QTimer::singleShot(0, [&] {
      auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (question == nullptr) return;
      questions << question->text();
      question->button(QMessageBox::No)->click();
    });
    PressSave(box);
    // Read after the question was answered with No; the same box then takes a second name, which
    // no file has, and closes without asking.
    openAfterNo = box->isVisible();
    NameField(box)->setText(dir.filePath("new"));
    PressSave(box);
  });
  const auto image = dialogs.ChooseSaveFile(nullptr, kImageFilters, "Mohr's Circle.png", Replacing::AfterAsking);
  // The name asked about carries the filter's extension although only "m" was typed. The invisible
  // isolate marks around it keep its direction from affecting the rest of the sentence.
  EXPECT_EQ(questions, QStringList{"\"\u2068m.png\u2069\" already exists.\nDo you want to replace it?"});
  EXPECT_TRUE(openAfterNo);
  ASSERT_TRUE(image);
  // The path comes back as typed, without an extension.
  EXPECT_EQ(image->path, dir.filePath("new"));

  QTimer::singleShot(0, [&] {
    QFileDialog* box = SaveBoxUp();
    ASSERT_NE(box, nullptr);
    // Answers a question should one appear, so that an unwanted one is recorded and fails the
    // count below instead of blocking the test.
    QTimer::singleShot(0, [&] {
      if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        questions << question->text();
        question->button(QMessageBox::No)->click();
      }
    });
    NameField(box)->setText(dir.filePath("r"));
    PressSave(box);
  });
  const auto report = dialogs.ChooseSaveFile(nullptr, {"Text files (*.txt)"}, "Mohr's Circle Results", Replacing::Silently);
  // The one entry is left from the image save above.
  EXPECT_EQ(questions.size(), 1) << "no question for the report";
  ASSERT_TRUE(report);
  EXPECT_EQ(report->path, dir.filePath("r"));
}

// Each save box opens where the last one of this run saved.
TEST(SaveBox, OpensInTheFolderOfTheLastSave) {
  QTemporaryDir first, second;
  Dialogs& dialogs = DesktopServices().dialogs;
  QStringList opened;
  // Only queues the work, so call it just before the ChooseSaveFile it is to serve. The path is
  // captured by value because the timer fires after saveTo has returned.
  auto saveTo = [&](const QString& path) {
    QTimer::singleShot(0, [&, path] {
      QFileDialog* box = SaveBoxUp();
      ASSERT_NE(box, nullptr);
      // Noted before the name is set, so it is the folder the box opened in.
      opened << box->directory().absolutePath();
      NameField(box)->setText(path);
      PressSave(box);
    });
  };
  saveTo(first.filePath("a"));
  ASSERT_TRUE(dialogs.ChooseSaveFile(nullptr, {"Text files (*.txt)"}, "Mohr's Circle Results", Replacing::Silently));
  saveTo(second.filePath("b.png"));
  ASSERT_TRUE(dialogs.ChooseSaveFile(nullptr, kImageFilters, "Mohr's Circle.png", Replacing::AfterAsking));
  QTimer::singleShot(0, [&] {
    QFileDialog* box = SaveBoxUp();
    ASSERT_NE(box, nullptr);
    opened << box->directory().absolutePath();
    box->reject();
  });
  EXPECT_FALSE(dialogs.ChooseSaveFile(nullptr, {"Text files (*.txt)"}, "Mohr's Circle Results", Replacing::Silently));
  ASSERT_EQ(opened.size(), 3);
  // The first folder is not checked, since it depends on earlier saves in the same run. The
  // report's folder carries over to the image box, and the image's to the next report box, so the
  // two kinds share one memory.
  EXPECT_EQ(opened[1], QDir(first.path()).absolutePath());
  EXPECT_EQ(opened[2], QDir(second.path()).absolutePath());
}

// A handler that throws has its message shown in the error box, ending in
// a full stop, and goes no further; one that does not shows nothing.
TEST(ShowingErrors, WhatAHandlerThrowsIsShownEndingInAFullStop) {
  // The fake collects the error texts in a list, so no box opens and no timer is needed.
  FakeDialogs dialogs;
  bool ran = false;
  ShowingErrors(dialogs, nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);
  ShowingErrors(dialogs, nullptr, [] { throw std::runtime_error("Cannot create file \"a.txt\". Disk full"); });
  ShowingErrors(dialogs, nullptr, [] { throw std::runtime_error("Already ends in one."); });
  // Not a std::exception, so it has no message and only the full stop is shown.
  ShowingErrors(dialogs, nullptr, [] { throw 42; });
  EXPECT_EQ(dialogs.errors, QStringList({"Cannot create file \"a.txt\". Disk full.", "Already ends in one.", "."}));
}

}  // namespace
