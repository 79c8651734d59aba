#pragma once

// Qt 6.4's raster engine splits every blend of 96 spans or more across the
// global thread pool and waits for the parts. For diagrams this small, waking
// a second thread costs more than the blend: three redraws take about a third
// less time with one pool thread. The pixels are the same either way.
// Call once, after the application object exists.
void KeepPaintingOnOnePoolThread();
