#pragma once

// Writing a file the user chose, whole or not at all.

#include <QByteArray>
#include <QString>

// Writes bytes to path through a temporary file beside it, renamed into
// place only when everything was written: a failure at any point leaves no
// half file and keeps an existing one. Where the folder takes no new file,
// an existing file is written in place; a failure then can be undone only
// until the writing starts. Throws std::runtime_error with
// "Cannot create file "<full path>". <reason>" on failure.
void SaveBytes(const QString& path, const QByteArray& bytes);
