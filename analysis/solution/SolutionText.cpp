/*
 * Turns a worked solution into text in four forms: plain, Markdown with LaTeX, rich text and words
 * for speech. Each line of a step goes through Sides, which writes the parts the line has in one
 * form; the writers then differ in how they join those parts and in how they treat the words of
 * titles and notes. Whole-solution writers number the steps from 1, while the per-step ones take
 * the number from their caller. Values arrive as finished text, so no figure is worked out or
 * rounded here, and nothing is kept between calls.
 */
#include "analysis/solution/SolutionText.h"

#include "analysis/solution/FormulaText.h"

namespace tq::analysis {

using namespace formula;

namespace {

// Pieces joined (GCC 12 warns, wrongly, on a literal added to a temporary string).
std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view part : parts) out += part;
  return out;
}

// Characters on screen, for lining up the "=" of continued lines.
std::size_t Width(std::string_view text) {
  // Counts the bytes that do not continue a UTF-8 character (those not of the form 10xxxxxx), so
  // "σ1" is three bytes but has width 2. Padding by byte count would push the "=" signs out of
  // line after a Greek letter.
  std::size_t n = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A number is "∞", or a text with a digit and no space: "1.5e-4" passes, "Any Angle" does not.
// ValueText relies on this to decide on the unit and on the number writers.
bool IsNumberText(std::string_view text) {
  return !text.empty() && (text == "\u221E" || (text.find_first_of("0123456789") != std::string_view::npos &&
                                               text.find(' ') == std::string_view::npos));
}

// The unit follows only a number, so a value in words never reads as "Any Angle°". In LaTeX the
// words need \text, since math mode would drop their spaces and set them as variables.
std::string ValueText(const SolutionLine& line, FormulaForm form) {
  const std::string& v = line.value;
  const bool number = IsNumberText(v);
  std::string text;
  switch (form) {
    case FormulaForm::kLatex: text = number ? LatexNumber(v) : "\\text{" + v + "}"; break;
    case FormulaForm::kSpoken: text = number ? SpokenNumber(v) : v; break;
    case FormulaForm::kRichText: text = EscapedHtml(v); break;
    default: text = v;
  }
  return number ? text + UnitText(line.unit, form) : text;
}

// The sides of a line in one form: lhs, then whichever of symbols, numbers
// and value it has.
std::vector<std::string> Sides(const SolutionLine& line, FormulaForm form, std::string_view sep) {
  // The left side is put in whether empty or not, so callers can use sides[0]. The other parts are
  // skipped when empty, which keeps a doubled "=" out of the joined line.
  std::vector<std::string> sides{FormulaText(line.lhs, form, sep)};
  if (!line.symbolic.Empty()) sides.push_back(FormulaText(line.symbolic, form, sep));
  if (!line.substituted.Empty()) sides.push_back(FormulaText(line.substituted, form, sep));
  if (!line.value.empty()) sides.push_back(ValueText(line, form));
  return sides;
}

std::string Joined(const std::vector<std::string>& sides, std::string_view equals) {
  std::string out;
  for (std::size_t i = 0; i < sides.size(); ++i) out += (i ? std::string(equals) : "") + sides[i];
  return out;
}

std::string MarkdownWords(std::string_view text) {
  std::string out;
  for (char c : text) {
    // The backslash is in the list too, so that one already in the text is not taken as the escape
    // of the character after it. "$" has to be there because it would open a math span.
    if (c == '\\' || c == '*' || c == '_' || c == '`' || c == '$' || c == '[' || c == ']' || c == '<' || c == '#')
      out += '\\';
    out += c;
  }
  return out;
}

// Words as they stand, every formula in its own $…$.
std::string MarkdownRow(const Expr& row, std::string_view sep) {
  // An expression that is not a row is one formula and gets a single span. In a row, nothing is
  // put between the parts, so the spaces around a formula must be in the neighbouring words.
  if (row.kind != Expr::Kind::kRow) return Cat({"$", FormulaText(row, FormulaForm::kLatex, sep), "$"});
  std::string out;
  for (const Expr& part : row.parts)
    out += part.kind == Expr::Kind::kWords ? MarkdownWords(part.text) : Cat({"$", FormulaText(part, FormulaForm::kLatex, sep), "$"});
  return out;
}

// Signs a screen reader would skip or spell, inside sentences.
std::string SpokenWords(std::string_view text) {
  // The signs are replaced in table order, each over the whole text, and the search goes on after
  // the inserted words. Those with spaces around them match only when spaced: "√2 / 3" becomes
  // "the square root of 2 over 3", but "a/b" stays.
  static const std::pair<std::string_view, std::string_view> kSigns[] = {
      {"\u2212", "minus "}, {"\u00B1", "plus or minus "}, {"\u2265", "at least"}, {" < ", " is less than "},
      {" > ", " is greater than "}, {"\u00B0", " degrees"}, {" / ", " over "}, {"\u221A", "the square root of "}, {"X'", "X prime"}, {"Y'", "Y prime"}};
  std::string out(text);
  for (const auto& [sign, words] : kSigns)
    for (auto at = out.find(sign); at != std::string::npos; at = out.find(sign, at + words.size()))
      out.replace(at, sign.size(), words);
  return out;
}

std::string SpokenRow(const Expr& row, std::string_view sep) {
  if (row.kind != Expr::Kind::kRow) return FormulaText(row, FormulaForm::kSpoken, sep);
  std::string out;
  for (const Expr& part : row.parts)
    out += part.kind == Expr::Kind::kWords ? SpokenWords(part.text) : FormulaText(part, FormulaForm::kSpoken, sep);
  return out;
}

std::string Heading(const SolutionStep& step, int number) { return std::to_string(number) + ". " + step.title; }

}  // namespace

std::string PlainSolution(const Solution& s) {
  const std::string_view sep = s.decimalSeparator;
  std::string out = s.title + "\n";
  if (!s.given.Empty()) out += "Given: " + FormulaText(s.given, FormulaForm::kPlain, sep) + "\n";
  int number = 0;
  for (const SolutionStep& step : s.steps) out += Cat({"\n", PlainStep(step, ++number, sep)});
  return out;
}

std::string PlainStep(const SolutionStep& step, int number, std::string_view sep) {
  std::string out = Heading(step, number) + "\n";
  for (const SolutionLine& line : step.lines) {
    const auto sides = Sides(line, FormulaForm::kPlain, sep);
    const std::string indent = "   ";
    out += indent + sides[0];
    // The padding is the indent plus the left side's width on screen: for "σ1" it is 3 + 2 = 5
    // spaces, which puts each later " = " right under the first.
    const std::string under(indent.size() + Width(sides[0]), ' ');
    for (std::size_t i = 1; i < sides.size(); ++i) out += (i == 1 ? std::string(" = ") : "\n" + under + " = ") + sides[i];
    out += "\n";
  }
  for (const Expr& note : step.notes) out += "   " + FormulaText(note, FormulaForm::kPlain, sep) + "\n";
  return out;
}

std::string MarkdownSolution(const Solution& s) {
  const std::string_view sep = s.decimalSeparator;
  std::string out = "## " + MarkdownWords(s.title) + "\n";
  if (!s.given.Empty()) out += "\nGiven: " + MarkdownRow(s.given, sep) + "\n";
  int number = 0;
  for (const SolutionStep& step : s.steps) {
    out += "\n### " + MarkdownWords(Heading(step, ++number)) + "\n";
    for (const SolutionLine& line : step.lines) out += "\n$" + Joined(Sides(line, FormulaForm::kLatex, sep), " = ") + "$\n";
    for (const Expr& note : step.notes) out += Cat({"\n", MarkdownRow(note, sep), "\n"});
  }
  return out;
}

std::string PlainSolutions(const std::vector<Solution>& solutions) {
  std::string out;
  // The separator is left out before the first solution. Each solution ends with a line end
  // already, so two more leave two blank lines between sections; the Markdown version adds one and
  // leaves one blank line.
  for (const Solution& s : solutions) out += Cat({out.empty() ? "" : "\n\n", PlainSolution(s)});
  return out;
}

std::string MarkdownSolutions(const std::vector<Solution>& solutions) {
  std::string out;
  for (const Solution& s : solutions) out += Cat({out.empty() ? "" : "\n", MarkdownSolution(s)});
  return out;
}

std::string RichTextStep(const SolutionStep& step, int number, std::string_view sep) {
  std::string out = "<p><b>" + EscapedHtml(Heading(step, number)) + "</b></p>";
  for (const SolutionLine& line : step.lines)
    out += "<p>" + Joined(Sides(line, FormulaForm::kRichText, sep), " = ") + "</p>";
  // A note is written whole here, words and symbols together, as in the plain form. Markdown and
  // speech go through the row part by part instead, because their words need their own escaping or
  // wording.
  for (const Expr& note : step.notes) out += "<p>" + FormulaText(note, FormulaForm::kRichText, sep) + "</p>";
  return out;
}

std::string RichTextGiven(const Solution& s) {
  return "<p>Given: " + FormulaText(s.given, FormulaForm::kRichText, s.decimalSeparator) + "</p>";
}

std::string SpokenStep(const SolutionStep& step, int number, std::string_view sep) {
  std::string out = "Step " + std::to_string(number) + ", " + step.title + ".";
  for (const SolutionLine& line : step.lines) out += Cat({" ", Joined(Sides(line, FormulaForm::kSpoken, sep), ", equals "), "."});
  for (const Expr& note : step.notes) out += Cat({" ", SpokenRow(note, sep)});
  return out;
}

}  // namespace tq::analysis
