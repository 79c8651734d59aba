#pragma once

// Runs part of a test in a child process, for what must not touch the test
// process itself: a file-size limit, a changed user, a changed locale.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

// The child's exit status (body's result), or 128 + the signal that ended it.
// Only the forking thread lives on in the child, so body must not wait on
// what another thread might hold (an event loop, say); a child that hangs
// all the same is ended after 30 s.
inline int ExitCodeInChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(30);
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file system that is full after `bytes`: writes past it fail with EFBIG
// instead of ending the process. For the child only.
inline void LimitFileSize(rlim_t bytes) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

// Root passes every permission check, so a test of a refused write runs as
// nobody there. For the child only; false when the change failed.
inline bool WithoutRootPrivileges() {
  if (geteuid() != 0) return true;
  return setgid(65534) == 0 && setuid(65534) == 0;
}
