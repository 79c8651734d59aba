#pragma once

// A worked solution handed out: as plain Unicode text ("Copy as Text"), as
// Markdown with LaTeX math between $ ("Copy as Markdown"), and step by step
// as Qt rich text and as words for a screen reader.

#include <string>
#include <string_view>
#include <vector>

#include "analysis/solution/SolutionStep.h"

namespace tq::analysis {

// The title, the given values, then one group of lines a step: "1. Average
// stress", each formula line as lhs = symbols, then "= numbers" and
// "= value" lined up under its first "=", then the notes; a blank line
// between groups. Line ends are "\n".
std::string PlainSolution(const Solution& solution);

// The same as Markdown: a "##" title, a "###" heading a step, each formula
// line a paragraph of one $…$ span, the notes with their symbols in $…$.
std::string MarkdownSolution(const Solution& solution);

// One step (numbered from 1) as PlainSolution writes it: "1. Average
// stress", its formula lines and its notes, each line ended by "\n".
std::string PlainStep(const SolutionStep& step, int number, std::string_view decimalSeparator);

// Several solutions (a section each) one after another.
std::string PlainSolutions(const std::vector<Solution>& solutions);
std::string MarkdownSolutions(const std::vector<Solution>& solutions);

// One step (numbered from 1) as rich text: a bold heading, a paragraph a
// formula line with subscripts, inline fractions and roots, then the notes.
std::string RichTextStep(const SolutionStep& step, int number, std::string_view decimalSeparator);
// The given values as rich text.
std::string RichTextGiven(const Solution& solution);

// One step as a screen reader should say it: "Step 1, Average stress.
// sigma average equals …", symbols as words.
std::string SpokenStep(const SolutionStep& step, int number, std::string_view decimalSeparator);

}  // namespace tq::analysis
