// Linked into every program of a ThreadSanitizer build, never into the
// product. Qt hands a job to a QThreadPool thread through its own futex-based
// queue, which the sanitizer cannot see, so the job's first look at what the
// caller prepared (its captured variables) would read as a race. This
// definition stands in front of Qt's QThreadPool::start(std::function) and
// tells the sanitizer of that hand-over, and of nothing else: what a job
// and the caller share after the start is still theirs to synchronise, and a
// race there is reported.
#include <QThreadPool>

#include <dlfcn.h>

#include <cstdlib>
#include <functional>
#include <utility>

extern "C" void __tsan_acquire(void* address);
extern "C" void __tsan_release(void* address);

namespace {

using Job = std::function<void()>;

// Where Qt's queue put the job's box. Qt wrote it, uninstrumented; reading
// it unrecorded keeps the box's address from looking like shared data.
__attribute__((no_sanitize("thread"))) Job* BoxOf(Job* const& stored) { return stored; }

}  // namespace

void QThreadPool::start(Job functionToRun, int priority) {
  using Start = void (*)(QThreadPool*, Job, int);
  static const auto qtStart =
      reinterpret_cast<Start>(dlsym(RTLD_NEXT, "_ZN11QThreadPool5startESt8functionIFvvEEi"));
  if (qtStart == nullptr) std::abort();
  auto* box = new Job(std::move(functionToRun));
  __tsan_release(box);  // everything the caller did up to here ...
  qtStart(this, [box] {
    Job* const job = BoxOf(box);
    __tsan_acquire(job);  // ... is seen by the job
    (*job)();
    delete job;
  }, priority);
}
