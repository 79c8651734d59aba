/*
 * Decides which file name to write and which kind of file it stands for, by comparing the end of
 * the name with a list of extensions. The position in that list is the kind, and the list's size
 * means that no extension matched. Letter case is ignored for ASCII letters only, and an extension
 * the user typed is kept as typed.
 */
#include "analysis/text/FileNames.h"

namespace tq::analysis {

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EndsInAnyCase(std::string_view name, std::string_view ending) {
  // An empty ending matches nothing; otherwise an empty extension in a list would claim every
  // name.
  if (ending.empty() || name.size() < ending.size()) return false;
  const std::string_view tail = name.substr(name.size() - ending.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (AsciiUpper(tail[i]) != AsciiUpper(ending[i])) return false;
  return true;
}

// The kind whose extension name ends in, or extensions.size().
std::size_t KindOfName(std::string_view name, std::span<const std::string_view> extensions) {
  for (std::size_t kind = 0; kind < extensions.size(); ++kind)
    if (EndsInAnyCase(name, extensions[kind])) return kind;
  return extensions.size();
}

}  // namespace

std::string WithExtension(std::string_view chosen, std::string_view extension) {
  if (EndsInAnyCase(chosen, extension)) return std::string(chosen);
  return std::string(chosen) + std::string(extension);
}

NamedFile NameOfKind(std::string_view chosen, std::span<const std::string_view> extensions, std::size_t filterKind) {
  const std::size_t typed = KindOfName(chosen, extensions);
  if (typed < extensions.size()) return {std::string(chosen), typed};
  // A filter number outside the list falls back to the first kind, so the list needs at least one
  // entry.
  if (filterKind >= extensions.size()) filterKind = 0;
  return {std::string(chosen) + std::string(extensions[filterKind]), filterKind};
}

std::string NameForFilter(std::string_view shown, std::span<const std::string_view> extensions, std::size_t kind) {
  const std::size_t typed = KindOfName(shown, extensions);
  if (typed == extensions.size() || typed == kind) return std::string(shown);
  // Only the matched ending is replaced: "m2.SVG" becomes "m2.png" for the ".png" kind. kind must
  // be a valid index.
  return std::string(shown.substr(0, shown.size() - extensions[typed].size())) + std::string(extensions[kind]);
}

std::string FilterExtension(std::string_view filter) {
  const std::size_t open = filter.find("(*.");
  if (open == std::string_view::npos) return {};
  const std::size_t start = open + 2;  // at the dot
  // For "PNG image (*.png)" start is 12 and end is 16, which gives ".png". A bare "(*.)" has
  // nothing after the dot and gives an empty text.
  const std::size_t end = filter.find_first_of(" )", start);
  if (end == std::string_view::npos || end == start + 1) return {};
  return std::string(filter.substr(start, end - start));
}

}  // namespace tq::analysis
