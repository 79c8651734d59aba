#pragma once

// Writing a file whole or not at all, on POSIX alone (the batch program
// links no Qt): the bytes go to a temporary file beside the target, which
// is synced and renamed over it only by Commit. Until then an existing file
// stays as it was. Where the file system has files without a name (Linux's
// O_TMPFILE: ext4, XFS, Btrfs, tmpfs), the temporary file has none until
// Commit links it beside the target just before the rename, so nothing,
// not even SIGKILL or the out-of-memory killer, leaves it behind. Elsewhere
// it is named from the start (hidden, ".NAME.XXXXXX"): a failure, an early
// exit or a fatal signal (INT, TERM, HUP, PIPE) removes it, SIGKILL cannot.
// A signal that the program inherited as ignored (nohup, a script's
// background job) stays ignored. A
// symbolic link is followed, so the file it names is replaced and the link
// kept; an existing file's permission bits carry over to the new one, and
// its owner and group as far as the system lets this user give them.
//
// Something that is not a regular file (a device such as /dev/null, a
// named pipe) cannot be replaced: it is written directly, as it comes.
//
// Unlike the window's report writer there is no fallback of writing in
// place where the folder takes no new file: that could leave a half file.

#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace tq::files {

// Whether the temporary file may be one without a name.
enum class TemporaryName {
  kNoneWherePossible,  // O_TMPFILE where the file system has it, a name elsewhere
  kFromTheStart,       // always named, as on a file system without O_TMPFILE
};

class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;
  ~WholeFile();  // an uncommitted file is removed

  // Each fails with the system's reason, for a message. Open creates the
  // temporary file for path.
  tl::expected<void, std::string> Open(const std::string& path,
                                       TemporaryName naming = TemporaryName::kNoneWherePossible);
  tl::expected<void, std::string> Write(std::string_view bytes);
  // Syncs, closes and renames into place; on failure the temporary file is
  // removed.
  tl::expected<void, std::string> Commit();
  void Discard();

 private:
  // The unnamed file linked to a fresh hidden name beside the target, in temporary_.
  tl::expected<void, std::string> NameUnnamed();

  int fd_ = -1;
  bool unnamed_ = false;         // the temporary file has no name (O_TMPFILE)
  bool direct_ = false;          // writing straight into a file that is not a regular one
  std::size_t written_ = 0;      // bytes in the temporary file
  std::size_t writeBehind_ = 0;  // where the disk was last asked to start
  std::string target_;
  std::string temporary_;         // its name, while it has one
};

}  // namespace tq::files
