/*
 * Compares the end of the name with the extension and appends the extension on a mismatch.
 */
#include "FileNames.h"

#include <cctype>

std::string WithExtension(std::string_view chosen, std::string_view extension) {
  // A shorter name cannot end in the extension, and the subtraction below would wrap around.
  if (chosen.size() >= extension.size()) {
    const std::string_view tail = chosen.substr(chosen.size() - extension.size());
    bool same = true;
    for (std::size_t i = 0; i < tail.size(); ++i)
      same = same && std::toupper(static_cast<unsigned char>(tail[i])) ==
                         std::toupper(static_cast<unsigned char>(extension[i]));
    if (same) return std::string(chosen);
  }
  return std::string(chosen) + std::string(extension);
}
