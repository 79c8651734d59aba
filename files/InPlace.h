#pragma once

// Writing over an existing file in place, for a folder that takes no new
// file beside it (so no temporary file and rename): the file's new length
// is reserved before anything changes, so a full disk or a file-size limit
// is met while nothing has, and the old bytes the new ones cover are kept
// and put back should anything fail after that. POSIX only.

#include <tl/expected.hpp>

#include <string_view>

namespace tq::files {

// Fails with the errno that stopped it, the file then as it was; the errno,
// not a text, so the caller words it as its own messages are.
tl::expected<void, int> WriteInPlace(const char* path, std::string_view bytes);

}  // namespace tq::files
