#include "PaintingThreads.h"

#include <QThreadPool>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <mutex>

void RunPaintingJob(const std::function<void()>& job) {
  QThreadPool* pool = QThreadPool::globalInstance();
  static std::once_flag policy;
  std::call_once(policy, [pool] {
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
  });
  // Qt hands the job over and back through its own atomics, which a thread
  // checker cannot see (Debian's Qt is not built for one); marking the same
  // hand-overs on a standard mutex makes them plain to the checker.
  std::mutex handOver;
  auto mark = [&handOver] { const std::lock_guard<std::mutex> lock(handOver); };
  mark();
  QFuture<void> done = QtConcurrent::run(pool, [&] {
    mark();
    try {
      job();
    } catch (...) {
      mark();
      throw;
    }
    mark();
  });
  try {
    done.waitForFinished();
  } catch (const QUnhandledException& wrapped) {
    // Anything but a QException arrives wrapped.
    mark();
    if (wrapped.exception()) std::rethrow_exception(wrapped.exception());
    throw;
  }
  mark();
}
