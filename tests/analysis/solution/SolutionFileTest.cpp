/*
 * Checks how a typed file name settles the name and format a solution is saved under, and how its
 * Markdown is rewritten for a character set that lacks some of its characters. Both tests walk a
 * table of inputs and expected outputs and print the input when a row fails.
 */
#include <gtest/gtest.h>

#include "analysis/solution/SolutionFile.h"

using namespace tq::analysis;

namespace {

TEST(SolutionFileNamed, ATypedExtensionChoosesTheFormatElseTheFilterAddsItsOwn) {
  struct Case {
    const char* typed;
    // Filter 0 adds .txt and filter 1 adds .md, but only when the typed name ends in neither:
    // hw3.tex under filter 1 becomes hw3.tex.md.
    int filter;
    const char* name;
    SolutionFormat format;
  } const cases[] = {
      {"hw3.md", 0, "hw3.md", SolutionFormat::kMarkdown},  {"hw3.txt", 1, "hw3.txt", SolutionFormat::kText},
      {"hw3.MD", 0, "hw3.MD", SolutionFormat::kMarkdown},  {"hw3", 0, "hw3.txt", SolutionFormat::kText},
      {"hw3", 1, "hw3.md", SolutionFormat::kMarkdown},     {"hw3.tex", 1, "hw3.tex.md", SolutionFormat::kMarkdown},
  };
  for (const Case& c : cases) {
    const SolutionFileName file = SolutionFileNamed(c.typed, c.filter);
    EXPECT_EQ(file.name, c.name) << c.typed;
    EXPECT_EQ(file.format, c.format) << c.typed;
  }
}

TEST(MarkdownForCharset, WhatTheSetLacksBecomesACharacterReferenceOutsideTheMath) {
  struct Case {
    const char* charset;
    const char* markdown;
    // A reference carries the decimal code point: σ is U+03C3, hence &#963;.
    const char* written;
  } const cases[] = {
      {"UTF-8", "(\u03C3avg, \u2212R) $\\sigma_{1}$", "(\u03C3avg, \u2212R) $\\sigma_{1}$"},
      {"ISO-8859-1", "(\u03C3avg, \u2212R)", "(&#963;avg, &#8722;R)"},
      {"ISO-8859-1", "45\u00B0 and \u00B5\u03B5", "45\u00B0 and \u00B5&#949;"},  // Latin-1 has ° and µ
      {"ISO-8859-7", "\u03C3 \u2212", "\u03C3 &#8722;"},                           // Greek has σ, not −
      {"ISO-8859-1", "a \\$ b \u2212 $x$ \u2212", "a \\$ b &#8722; $x$ &#8722;"},     // an escaped $ opens no math
      {"ISO-8859-1", "\U0001D70E", "&#120590;"},                                     // four bytes
  };
  for (const Case& c : cases) EXPECT_EQ(MarkdownForCharset(c.markdown, c.charset), c.written) << c.markdown;
}

}  // namespace
