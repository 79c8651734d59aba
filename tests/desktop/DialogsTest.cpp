// The desktop's own message boxes, closed from a timer once looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "MakerData.h"
#include "Services.h"

namespace {

// Holds values copied out of a box while it is up, so the checks can run after it has closed. If
// no message box was found, the defaults stay: empty strings, AutoText and NoIcon, which fail the
// checks below.
struct Seen {
  QString title, text;
  Qt::TextFormat format = Qt::AutoText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

Seen WhatTheBoxShows(const std::function<void()>& open) {
  Seen seen;
  // Queued before the box opens, because a modal box holds up the caller: its own event loop fires
  // this timer, and accepting the box lets open() return.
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
  // The tag and the entity would both vanish from view if the box read the text as markup.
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

}  // namespace
