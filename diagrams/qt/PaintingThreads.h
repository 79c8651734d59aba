#pragma once

// Where the diagrams are painted. Qt 6.4's raster engine splits every blend
// of 96 spans or more across the global thread pool and waits for the parts,
// unless it already runs on a thread of that pool. For diagrams this small,
// waking other threads costs more than the blend, so a whole update's passes
// run as tasks on the pool's threads, which blend directly.

#include <functional>
#include <initializer_list>

// Two, so that a window's diagrams are painted side by side on two cores.
inline constexpr int kPaintingThreads = 2;

// Runs job on a thread of the global pool and waits for it; what it throws
// is thrown here. The job must not touch widgets, only images and fonts.
//
// The first call also sets the pool's policy, for the program, its tests
// and its benchmarks alike: kPaintingThreads pool threads for all painting,
// kept alive between updates, so the fonts those threads have made stay
// made. The pixels are the same on any thread.
void RunPaintingJob(const std::function<void()>& job);

// The jobs side by side on the pool's threads, as above; returns once all
// are done, and throws what the first to fail threw. The jobs must not
// touch the same image.
void RunPaintingJobs(std::initializer_list<std::function<void()>> jobs);
