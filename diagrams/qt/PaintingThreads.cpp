#include "PaintingThreads.h"

#include <QSemaphore>
#include <QThreadPool>
#include <exception>

void KeepPaintingOnOnePoolThread() {
  QThreadPool* pool = QThreadPool::globalInstance();
  pool->setMaxThreadCount(1);
  pool->setExpiryTimeout(-1);
}

void RunPaintingJob(const std::function<void()>& job) {
  QSemaphore done;
  std::exception_ptr failure;
  QThreadPool::globalInstance()->start([&] {
    try {
      job();
    } catch (...) {
      failure = std::current_exception();
    }
    done.release();
  });
  done.acquire();
  if (failure) std::rethrow_exception(failure);
}
