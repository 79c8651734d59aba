#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "PaintingThreads.h"

namespace {

TEST(PaintingJob, RunsOnAPoolThreadWhileTheCallerWaits) {
  const QThread* caller = QThread::currentThread();
  const QThread* ranOn = nullptr;
  bool inPool = false;
  RunPaintingJob([&] {
    ranOn = QThread::currentThread();
    // There the raster engine blends directly instead of splitting.
    inPool = QThreadPool::globalInstance()->contains(QThread::currentThread());
  });
  EXPECT_NE(ranOn, nullptr) << "done before the call returned";
  EXPECT_NE(ranOn, caller);
  EXPECT_TRUE(inPool);
}

TEST(PaintingJob, WhatAPassThrowsReachesTheCallerAndTheNextPassRuns) {
  try {
    RunPaintingJob([] { throw std::runtime_error("no memory for the bitmap"); });
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no memory for the bitmap");
  }
  int runs = 0;
  RunPaintingJob([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

// A job that has to wait for the pool's threads still runs there, not on
// the waiting caller: there the raster engine would split its blends again.
TEST(PaintingJob, AJobQueuedBehindOthersStillRunsOnAPoolThread) {
  RunPaintingJob([] {});  // the policy: kPaintingThreads pool threads
  std::promise<void> open;
  std::atomic<int> busy = 0;
  const std::shared_future<void> gate = open.get_future().share();
  for (int thread = 0; thread < kPaintingThreads; ++thread) {
    QThreadPool::globalInstance()->start([&busy, gate] {
      ++busy;
      gate.wait();
    });
  }
  while (busy < kPaintingThreads) QThread::yieldCurrentThread();
  // Opened once the job below is queued, while its caller waits.
  std::thread opener([&] {
    QThread::msleep(100);
    open.set_value();
  });
  const QThread* ranOn = nullptr;
  RunPaintingJob([&] { ranOn = QThread::currentThread(); });
  opener.join();
  EXPECT_NE(ranOn, QThread::currentThread());
  EXPECT_TRUE(QThreadPool::globalInstance()->contains(ranOn));
}

// Jobs run side by side, each on a pool thread: here each waits to see the
// other started, which one thread running them in turn never would.
TEST(PaintingJob, JobsRunSideBySideAndTheFirstFailureReachesTheCaller) {
  std::atomic<int> started = 0;
  std::atomic<int> sawBoth = 0;
  auto meetTheOther = [&] {
    ++started;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (started < 2 && std::chrono::steady_clock::now() < deadline) QThread::yieldCurrentThread();
    if (started == 2) ++sawBoth;
    EXPECT_TRUE(QThreadPool::globalInstance()->contains(QThread::currentThread()));
  };
  RunPaintingJobs({meetTheOther, meetTheOther});
  EXPECT_EQ(sawBoth, 2);

  bool otherFinished = false;
  try {
    RunPaintingJobs({[] { throw std::runtime_error("no memory for Mohr's circle"); },
                     [&] {
                       QThread::msleep(50);
                       otherFinished = true;
                     }});
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no memory for Mohr's circle");
  }
  EXPECT_TRUE(otherFinished) << "returned before the other job was done";
}

// The fonts a pass makes are kept per thread: every pass of the program,
// its tests and its benchmarks alike runs on the kept pool threads.
TEST(PaintingJob, EveryJobRunsOnTheKeptPoolThreads) {
  std::set<const QThread*> threads;
  std::mutex guard;
  for (int job = 0; job < 20; ++job) {
    RunPaintingJobs({[&] {
                       const std::lock_guard<std::mutex> lock(guard);
                       threads.insert(QThread::currentThread());
                     },
                     [&] {
                       const std::lock_guard<std::mutex> lock(guard);
                       threads.insert(QThread::currentThread());
                     }});
  }
  EXPECT_LE(threads.size(), static_cast<std::size_t>(kPaintingThreads));
  EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), kPaintingThreads);
  EXPECT_EQ(QThreadPool::globalInstance()->expiryTimeout(), -1) << "the threads are kept between updates";
}

}  // namespace
