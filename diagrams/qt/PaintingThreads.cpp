#include "PaintingThreads.h"

#include <QThreadPool>

void KeepPaintingOnOnePoolThread() { QThreadPool::globalInstance()->setMaxThreadCount(1); }
