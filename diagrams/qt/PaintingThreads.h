#pragma once

// Where the diagrams are painted. Qt 6.4's raster engine splits every blend
// of 96 spans or more across the global thread pool and waits for the parts,
// unless it already runs on a thread of that pool. For diagrams this small,
// waking other threads costs more than the blend, so a whole update's passes
// run as one task on a pool thread, which blends directly.

#include <functional>

// Runs job on a thread of the global pool and waits for it; what it throws
// is thrown here. The job must not touch widgets, only images and fonts.
//
// The first call also sets the pool's policy, for the program, its tests
// and its benchmarks alike: one pool thread for all painting, kept alive
// between updates, so the fonts that thread has made stay made. The pixels
// are the same on any thread.
void RunPaintingJob(const std::function<void()>& job);
