#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <memory>

#include "drawing/qt/DiagramView.h"
#include "tests/support/FakeServices.h"
#include "tests/support/ModalWatchdog.h"
#include "windows/main/Unit1.h"

using namespace tq::drawing;
using namespace tq::windows;

// The window shown and active, as a user meets it, with a fake desktop.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }

  void Open() {
    form.reset();
    form = std::make_unique<TForm1>(fake.services);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    form->edt1->setFocus(Qt::OtherFocusReason);
  }

  // Types into a box the way a user replaces its text.
  void Type(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    box->setText(text);
  }

  void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

  QStringList PanelTexts() const {
    QStringList texts;
    for (QLineEdit* box : form->ResultBoxes()) texts << box->text();
    return texts;
  }

  // A diagram shows its figure when the middle of its image is not blank:
  // white or a grid line.
  static bool ShowsFigure(const DiagramView* view, int x, int y) {
    const QRgb pixel = view->Bitmap().pixel(x, y);
    return qRed(pixel) != qBlue(pixel) || qRed(pixel) < 200;
  }

  FakeServices fake;
  ModalWatchdog watchdog;
  std::unique_ptr<TForm1> form;
};

// The window and a folder of its own to write files into.
class MainWindowWithFolderTest : public MainWindowTest {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  QTemporaryDir dir;
};
