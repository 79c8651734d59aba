#pragma once

#include <QTimer>

// Fails the test, and closes the window, when a modal window shows up that
// the test did not ask for, instead of hanging in its loop.
class ModalWatchdog {
 public:
  ModalWatchdog();
  ~ModalWatchdog();
  void Expect(bool modalExpected) { expected_ = modalExpected; }

 private:
  QTimer timer_;
  bool expected_ = false;
};
