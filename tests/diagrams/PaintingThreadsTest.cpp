#include <gtest/gtest.h>

#include <QThread>
#include <QThreadPool>
#include <stdexcept>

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

}  // namespace
