#pragma once

// Writing a file the user chose, whole or not at all.

#include <QByteArray>
#include <QString>

namespace tq::files {

// Writes bytes to path through a temporary file beside it, renamed into
// place only when everything was written: a failure at any point leaves no
// half file and keeps an existing one. Where the folder takes no new file,
// an existing file is written in place, its new length reserved first and
// the bytes it loses kept until the end, so that a failure there too leaves
// it exactly as it was. Throws std::runtime_error with
// "Cannot create file "<full path>". <the system's reason>" on failure, the
// path quoted as the user's texts are.
void SaveBytes(const QString& path, const QByteArray& bytes);

}  // namespace tq::files
