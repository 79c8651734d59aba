/*
 * The 200 ms timer keeps firing inside a modal dialog's nested event loop, so the check runs even
 * while the test itself is blocked there.
 */
#include "tests/support/ModalWatchdog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

ModalWatchdog::ModalWatchdog() {
  timer_.setInterval(200);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && !expected_) {
      ADD_FAILURE() << "an unexpected modal window: " << modal->objectName().toStdString();
      modal->close();
    }
  });
  timer_.start();
}

ModalWatchdog::~ModalWatchdog() { timer_.stop(); }
