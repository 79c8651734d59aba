#include "PaintingThreads.h"

#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <mutex>

void RunPaintingJobs(std::initializer_list<std::function<void()>> jobs) {
  QThreadPool* pool = QThreadPool::globalInstance();
  static std::once_flag policy;
  std::call_once(policy, [pool] {
    pool->setMaxThreadCount(kPaintingThreads);
    pool->setExpiryTimeout(-1);
  });
  // Not QtConcurrent::run(...).waitForFinished(): that wait takes a job the
  // pool has not started yet off the pool and runs it on the waiting thread,
  // where the raster engine splits its blends again. The hand-over both ways
  // goes through one standard mutex, so whatever the caller did before is
  // seen by the jobs and their pixels by the caller after, plainly for any
  // checker too.
  std::mutex handOver;
  std::condition_variable finished;
  std::size_t done = 0;
  std::exception_ptr failure;
  { const std::lock_guard<std::mutex> before(handOver); }
  for (const std::function<void()>& job : jobs) {
    pool->start([&] {
      { const std::lock_guard<std::mutex> start(handOver); }
      std::exception_ptr thrown;
      try {
        job();
      } catch (...) {
        thrown = std::current_exception();
      }
      const std::lock_guard<std::mutex> end(handOver);
      if (!failure) failure = thrown;
      // Let go under the lock: once it is open, the caller may be gone
      // with the exception it rethrew.
      thrown = nullptr;
      if (++done == jobs.size()) finished.notify_one();
    });
  }
  std::unique_lock<std::mutex> wait(handOver);
  finished.wait(wait, [&] { return done == jobs.size(); });
  if (failure) std::rethrow_exception(failure);
}

void RunPaintingJob(const std::function<void()>& job) { RunPaintingJobs({job}); }
