#pragma once

// Where the diagrams are painted. Qt 6.4's raster engine splits every blend
// of 96 spans or more across the global thread pool and waits for the parts,
// unless it already runs on a thread of that pool. For diagrams this small,
// waking other threads costs more than the blend, so a whole update's passes
// run as one task on the pool's thread, which blends directly.

#include <functional>

// One pool thread for all of it, kept alive between updates. Call once,
// after the application object exists; the pixels are the same either way.
void KeepPaintingOnOnePoolThread();

// Runs job on a thread of the global pool and waits for it; what it throws
// is thrown here. The job must not touch widgets, only images and fonts.
void RunPaintingJob(const std::function<void()>& job);
