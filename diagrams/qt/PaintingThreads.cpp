#include "PaintingThreads.h"

#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <mutex>

void RunPaintingJob(const std::function<void()>& job) {
  QThreadPool* pool = QThreadPool::globalInstance();
  static std::once_flag policy;
  std::call_once(policy, [pool] {
    pool->setMaxThreadCount(1);
    pool->setExpiryTimeout(-1);
  });
  // Not QtConcurrent::run(...).waitForFinished(): that wait takes a job the
  // pool has not started yet off the pool and runs it on the waiting thread,
  // where the raster engine splits its blends again. The hand-over both ways
  // goes through one standard mutex, so whatever the caller did before is
  // seen by the job and the job's pixels by the caller after, plainly for
  // any checker too.
  std::mutex handOver;
  std::condition_variable finished;
  bool done = false;
  std::exception_ptr failure;
  { const std::lock_guard<std::mutex> before(handOver); }
  pool->start([&] {
    { const std::lock_guard<std::mutex> start(handOver); }
    try {
      job();
    } catch (...) {
      failure = std::current_exception();
    }
    const std::lock_guard<std::mutex> end(handOver);
    done = true;
    finished.notify_one();
  });
  std::unique_lock<std::mutex> wait(handOver);
  finished.wait(wait, [&] { return done; });
  if (failure) std::rethrow_exception(failure);
}
