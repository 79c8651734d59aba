#pragma once

// Writing over an existing file in place, for a folder that takes no new
// file beside it (so no temporary file and rename): the file's new length
// is reserved before anything changes, so a full disk or a file-size limit
// is met while nothing has, and the old bytes the new ones cover are kept
// and put back should anything fail after that. POSIX only.

#include <string_view>

// 0, or the errno that stopped it, with the file then as it was.
int WriteInPlace(const char* path, std::string_view bytes);
