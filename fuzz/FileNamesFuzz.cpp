// The rule that gives a saved file its extension, on any name the user may
// type and any extension. Properties:
//  - the name as typed is kept whole, at the start;
//  - the extension is appended, or the name is left as it is exactly when
//    it already ends in the extension in any ASCII letter case;
//  - the result ends in the extension, and applying the rule again keeps it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "analysis/text/FileNames.h"

using namespace tq::analysis;

namespace {

[[noreturn]] void Broken(const char* what, std::string_view chosen, std::string_view extension) {
  std::fprintf(stderr, "property broken: %s (name \"%.*s\", extension \"%.*s\")\n", what,
               static_cast<int>(chosen.size()), chosen.data(), static_cast<int>(extension.size()), extension.data());
  std::abort();
}

// ASCII letters folded to lower case, every other byte as it is.
char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EndsInAnyCase(std::string_view name, std::string_view tail) {
  if (tail.size() > name.size()) return false;
  name.remove_prefix(name.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (Folded(name[i]) != Folded(tail[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks one of the program's extensions, or takes the
  // extension's length from the input that follows.
  static constexpr std::string_view kExtensions[] = {".txt", ".png", ".svg"};
  const std::string_view all(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string_view extension, chosen;
  if (data[0] < 3 * 64) {
    extension = kExtensions[data[0] % 3];
    chosen = all;
  } else {
    const std::size_t length = std::min<std::size_t>(data[0] % 8, all.size());
    extension = all.substr(0, length);
    chosen = all.substr(length);
  }

  const std::string named = WithExtension(chosen, extension);
  if (!std::string_view(named).starts_with(chosen)) Broken("the name as typed is not kept", chosen, extension);
  const bool kept = named.size() == chosen.size();
  if (!kept && std::string_view(named).substr(chosen.size()) != extension)
    Broken("something else than the extension appended", chosen, extension);
  if (kept != EndsInAnyCase(chosen, extension)) Broken("kept or appended against the letter case", chosen, extension);
  if (!EndsInAnyCase(named, extension)) Broken("the result lacks the extension", chosen, extension);
  if (WithExtension(named, extension) != named) Broken("a second time changes the name", chosen, extension);
  return 0;
}
