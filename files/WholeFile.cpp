#include "files/WholeFile.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

namespace tq::files {

namespace {

constexpr std::size_t kWriteBehindBytes = 8 << 20;

// The one temporary file a fatal signal must not leave behind, in a buffer
// a signal handler may read (unlink is async-signal-safe).
char gPending[PATH_MAX + 64];
volatile std::sig_atomic_t gHavePending = 0;

extern "C" void RemovePendingAndDie(int signal) {
  if (gHavePending) unlink(gPending);
  std::signal(signal, SIG_DFL);
  raise(signal);
}

// A signal inherited as ignored is left so: under nohup, or in a script's
// background job, SIGHUP or SIGINT is meant not to end the run.
constexpr int kFatalSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void WatchSignals() {
  for (int s : kFatalSignals) {
    struct sigaction before {};
    if (sigaction(s, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemovePendingAndDie;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
}

tl::unexpected<std::string> Failure(int error = errno) { return tl::unexpected<std::string>(std::strerror(error)); }

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

WholeFile::~WholeFile() { Discard(); }

tl::expected<void, std::string> WholeFile::Open(const std::string& path, [[maybe_unused]] TemporaryName naming) {
  Discard();
  target_ = path;
  // A link is followed to the file it names, which the rename replaces.
  if (char* real = realpath(path.c_str(), nullptr)) {
    target_ = real;
    std::free(real);
  }
  struct stat existing {};
  const bool exists = stat(target_.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    // A folder is refused by open itself.
    fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) return Failure();
    direct_ = true;
    return {};
  }
  temporary_ = FolderOf(target_) + "/." + NameOf(target_) + ".XXXXXX";
  if (temporary_.size() >= sizeof gPending) return Failure(ENAMETOOLONG);
  // No fatal signal comes between the file's creation and the handlers'
  // knowing its name.
  sigset_t fatal, before;
  sigemptyset(&fatal);
  for (int s : kFatalSignals) sigaddset(&fatal, s);
  pthread_sigmask(SIG_BLOCK, &fatal, &before);
  WatchSignals();
  int created = 0;
#if defined(O_TMPFILE)
  // A file without a name, which nothing can leave behind, not even
  // SIGKILL: the system frees it with its last descriptor. Where the file
  // system (or the kernel) has no such files, a named one as before.
  // Commit names it through /proc (AT_EMPTY_PATH may want a privilege,
  // CAP_DAC_READ_SEARCH): without /proc a whole run's work could be lost there.
  if (naming == TemporaryName::kNoneWherePossible && access("/proc/self/fd", X_OK) == 0) {
    fd_ = open(FolderOf(target_).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    created = errno;
    unnamed_ = fd_ >= 0;
    if (fd_ < 0 && created != EOPNOTSUPP && created != EISDIR && created != EINVAL) {
      pthread_sigmask(SIG_SETMASK, &before, nullptr);
      temporary_.clear();
      return Failure(created);
    }
  }
#endif
  if (!unnamed_) {
    fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
    created = errno;
    if (fd_ >= 0) {
      std::memcpy(gPending, temporary_.c_str(), temporary_.size() + 1);
      gHavePending = 1;
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd_ < 0 || unnamed_) temporary_.clear();
  if (fd_ < 0) return Failure(created);
  // An existing file's owner and group, where this user may give them: as
  // root both, otherwise perhaps the group. Before the mode, since a change
  // of owner clears the set-user and set-group bits.
  if (exists && (existing.st_uid != geteuid() || existing.st_gid != getegid())) {
    if (fchown(fd_, existing.st_uid, existing.st_gid) != 0 && fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0) {
      // Neither is allowed: the new file is this user's, as any file it writes.
    }
  }
  // mkstemp makes it private; the result gets the mode an existing file has,
  // or the one a new file would get under the umask.
  mode_t mode = 0;
  if (exists) {
    mode = existing.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  if (fchmod(fd_, mode) != 0) {
    const int error = errno;
    Discard();
    return Failure(error);
  }
  return {};
}

tl::expected<void, std::string> WholeFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      Discard();
      return Failure(error);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
    written_ += static_cast<std::size_t>(n);
  }
#if defined(__linux__)
  // The disk starts on what was written while the rows go on, so that the
  // sync in Commit waits for the last few megabytes only, not for all.
  // Failures here are the sync's to report.
  if (!direct_ && written_ - writeBehind_ >= kWriteBehindBytes) {
    sync_file_range(fd_, static_cast<off_t>(writeBehind_), static_cast<off_t>(written_ - writeBehind_),
                    SYNC_FILE_RANGE_WRITE);
    writeBehind_ = written_;
  }
#endif
  return {};
}

tl::expected<void, std::string> WholeFile::Commit() {
  if (fd_ < 0) return tl::unexpected<std::string>("nothing to commit");
  if (direct_) {
    const bool closed = close(fd_) == 0;
    fd_ = -1;
    direct_ = false;
    if (!closed) return Failure();
    return {};
  }
  const bool synced = fsync(fd_) == 0;
  const int syncErrno = errno;
  if (synced && unnamed_) {
    // The unnamed file gets a name beside the target, to be renamed over
    // it: a link cannot replace a file, and the rename keeps the
    // replacement one step.
    if (const auto named = NameUnnamed(); !named) {
      Discard();
      return named;
    }
  }
  const bool closed = close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed) {
    const int error = synced ? errno : syncErrno;
    Discard();
    return Failure(error);
  }
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    Discard();
    return Failure(error);
  }
  gHavePending = 0;
  temporary_.clear();
  // The rename itself lasts only once the folder is synced.
  const int folder = open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return {};
}

tl::expected<void, std::string> WholeFile::NameUnnamed() {
  // The descriptor as a path, for linkat to follow; should /proc have gone
  // since Open, AT_EMPTY_PATH, which may want a privilege.
  const std::string self = "/proc/self/fd/" + std::to_string(fd_);
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6];
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return Failure();
    std::string name = FolderOf(target_) + "/." + NameOf(target_) + ".";
    for (const unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    // Named from here until the rename: a fatal signal removes the name.
    std::memcpy(gPending, name.c_str(), name.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    gHavePending = 1;
    int linked = linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
    if (linked != 0 && errno == ENOENT) linked = linkat(fd_, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
    const int error = errno;
    if (linked == 0) {
      temporary_ = std::move(name);
      return {};
    }
    gHavePending = 0;
    if (error != EEXIST) return Failure(error);
  }
  return Failure(EEXIST);
}

void WholeFile::Discard() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  direct_ = false;
  unnamed_ = false;  // closing freed it; a name Commit gave it is temporary_
  written_ = writeBehind_ = 0;
  if (!temporary_.empty()) {
    gHavePending = 0;
    unlink(temporary_.c_str());
    temporary_.clear();
  }
}

}  // namespace tq::files
