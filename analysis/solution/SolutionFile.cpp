#include "analysis/solution/SolutionFile.h"

#include <span>

#include "analysis/report/Charset.h"
#include "analysis/text/FileNames.h"

namespace tq::analysis {

SolutionFileName SolutionFileNamed(std::string_view chosen, int filter) {
  const NamedFile file = NameOfKind(chosen, std::span(kSolutionExtensions), static_cast<std::size_t>(filter));
  return {file.name, file.kind == 1 ? SolutionFormat::kMarkdown : SolutionFormat::kText};
}

namespace {

// The length of the UTF-8 sequence that lead starts, and its code point.
std::size_t SequenceLength(unsigned char lead) {
  return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

unsigned CodePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  if (sequence.size() == 1) return byte(0);
  unsigned code = byte(0) & (0x7Fu >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) code = (code << 6) | (byte(i) & 0x3Fu);
  return code;
}

}  // namespace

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
    const std::string_view sequence = utf8.substr(i, SequenceLength(lead));
    i += sequence.size();
    if (!math && EncodeInCharset(sequence, charset) == "?")
      out += "&#" + std::to_string(CodePoint(sequence)) + ";";
    else
      out += sequence;
  }
  return out;
}

}  // namespace tq::analysis
