#include "analysis/solution/SolutionFile.h"

#include <span>
#include <string>

#include "analysis/report/Charset.h"
#include "analysis/text/FileNames.h"
#include "analysis/text/QuotedText.h"

namespace tq::analysis {

SolutionFileName SolutionFileNamed(std::string_view chosen, int filter) {
  const NamedFile file = NameOfKind(chosen, std::span(kSolutionExtensions), static_cast<std::size_t>(filter));
  return {file.name, file.kind == 1 ? SolutionFormat::kMarkdown : SolutionFormat::kText};
}

std::string MarkdownForCharset(std::string_view utf8, const char* charset) {
  std::string out;
  bool math = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      // An escaped \$ of the words opens no math.
      if (utf8[i] == '$' && (i == 0 || utf8[i - 1] != '\\')) math = !math;
      out += utf8[i++];
      continue;
    }
    char32_t code = 0;
    const std::size_t length = Utf8CharacterAt(utf8, i, code);
    // A byte of no character, which the program's own texts never hold, as it is.
    const std::string_view sequence = utf8.substr(i, length > 0 ? length : 1);
    i += sequence.size();
    if (!math && length > 0 && EncodeInCharset(sequence, charset) == "?")
      out += "&#" + std::to_string(static_cast<unsigned>(code)) + ";";
    else
      out += sequence;
  }
  return out;
}

}  // namespace tq::analysis
