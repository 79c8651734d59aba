#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <future>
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

// A job that has to wait for the pool's thread still runs there, not on
// the waiting caller: there the raster engine would split its blends again.
TEST(PaintingJob, AJobQueuedBehindAnotherStillRunsOnThePoolThread) {
  RunPaintingJob([] {});  // the policy: one pool thread
  std::promise<void> open;
  std::atomic<bool> busy = false;
  QThreadPool::globalInstance()->start([&busy, gate = open.get_future().share()] {
    busy = true;
    gate.wait();
  });
  while (!busy) QThread::yieldCurrentThread();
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

// The fonts a pass makes are kept per thread: every pass of the program,
// its tests and its benchmarks alike runs on the one kept pool thread.
TEST(PaintingJob, EveryJobRunsOnTheOneKeptPoolThread) {
  const QThread* first = nullptr;
  RunPaintingJob([&] { first = QThread::currentThread(); });
  for (int job = 0; job < 3; ++job) {
    const QThread* ranOn = nullptr;
    RunPaintingJob([&] { ranOn = QThread::currentThread(); });
    EXPECT_EQ(ranOn, first) << "job " << job;
  }
  EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), 1);
  EXPECT_EQ(QThreadPool::globalInstance()->expiryTimeout(), -1) << "the thread is kept between updates";
}

}  // namespace
