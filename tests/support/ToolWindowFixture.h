#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/support/FakeServices.h"
#include "tests/support/ModalWatchdog.h"

// A window of the Tools menu on its own, shown and active as a user meets
// it, with a fake desktop and a folder to write files into.
template <typename Window>
class ToolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  void Open() {
    window.reset();
    window = std::make_unique<Window>(fake.services);
    window->show();
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  // Types into a box the way a user replaces its text.
  static void Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->setText(text);
  }
  static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

  QString Path(const QString& name) const { return dir.filePath(name); }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  FakeServices fake;
  ModalWatchdog watchdog;
  std::unique_ptr<Window> window;
  QTemporaryDir dir;
};
