#pragma once

// What "Export Solution..." writes: plain text or Markdown, by the name's
// extension, in the locale's 8-bit character set as the report is.

#include <string>
#include <string_view>

namespace tq::analysis {

enum class SolutionFormat { kText, kMarkdown };

inline constexpr std::string_view kSolutionExtensions[] = {".txt", ".md"};

// The name written to and its format: a typed .txt or .md (any case)
// chooses; a name with neither gets the chosen filter's (0 text, 1 Markdown).
struct SolutionFileName {
  std::string name;
  SolutionFormat format;
};
SolutionFileName SolutionFileNamed(std::string_view chosen, int filter);

// Markdown for a file in charset: a character the set lacks is written as
// a numeric character reference (&#8722;), which every Markdown renderer
// shows as the character, instead of the "?" the report's rule would give.
// The LaTeX between $ is ASCII already; its text is left alone.
std::string MarkdownForCharset(std::string_view utf8, const char* charset);

}  // namespace tq::analysis
