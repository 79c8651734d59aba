#pragma once

// The numbers a worked solution puts into its formulas, and the rule that
// keeps every line of it true and every figure one text.
//
// A figure (an average, a radius, a principal stress, 2θp) is written as
// its window shows it, digit for digit, unless that text would not be true:
// where the window's text loses the value's significance (0 for a value
// that is not zero, or fewer than four significant digits of it), or where
// a line that carries the figure into a later step would not work out to
// its own shown digits with it. Then the figure is written with more
// digits, at least four significant and as many as the lines that carry it
// need, in every step that shows it, the step that works it out included;
// that step says once how the window shows it. So a student sees one text
// for one quantity, and every substituted line worked out by hand, rounding
// a half upward, gives the value it states.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/solution/Formula.h"
#include "analysis/solution/SolutionStep.h"

namespace tq::analysis {

// The input as typed (blanks trimmed, a separator with no decimal after it
// dropped) when it reads back as exactly the stored value, sign of zero
// included; otherwise the shortest exact text.
formula::Expr TypedNumber(std::string_view typed, double stored, std::string_view decimalSeparator);

// The shortest text that reads back as value exactly.
formula::Expr ExactNumber(double value, std::string_view decimalSeparator);

// A small whole number (2, 45, 180, 360) as it is written.
formula::Expr Whole(int value);

// The result pattern's text of value: what the windows' boxes show.
std::string ShownText(double value, std::string_view decimalSeparator);

// value rounded at the decimal place 10^place (a half away from zero),
// trailing zeros dropped: plainly, or with an exponent after "e" where that
// is shorter ("1.5e-4"); from 1e18 on in the result pattern's general form
// ("2.854101966249685E18").
std::string RoundedText(double value, int place, std::string_view decimalSeparator);

// A sweep of the circle's arc for twice an angle, within ±360: the arc
// from X round to where the angle's plane stands. A plane the same as the
// element's own (2θ a whole number of turns, to well below the digits any
// box shows) has no arc: a sweep of 0, never a whole turn.
double ArcSweep(double doubledDegrees);

// The figures of one solution and the digits each is written with.
class Figures {
 public:
  // window: how a sentence names where the user sees the figures ("The
  // results panel"). scale: the magnitude the figure of a quantity is
  // worked out at (the largest input of its kind); a value a million
  // millionth of it or less is what rounding leaves of a zero, and is
  // written as the window writes it.
  Figures(std::string_view decimalSeparator, std::string window, std::function<double(Quantity)> scale);

  // Builds the steps, again with more digits where a line needed them,
  // until every line holds, and adds the notes on figures written with
  // more digits than their windows show.
  std::vector<SolutionStep> Settle(const std::function<std::vector<SolutionStep>()>& build);

  // A figure carried into a formula, as the solution writes it.
  formula::Expr Of(Quantity figure, double value);
  std::string TextOf(Quantity figure, double value) const;

  // lhs = symbolic = substituted = value unit, where value is the figure's
  // text and substituted() the formula with the user's numbers and carried
  // figures (Of). A figure that is not finite is windowText, unchecked.
  SolutionLine Line(formula::Expr lhs, formula::Expr symbolic, const std::function<formula::Expr()>& substituted,
                    Quantity quantity, Quantity figure, double value, std::string windowText,
                    std::string unit = {});

 private:
  struct Precision {
    int place = -3;      // the decimal place of the last digit written
    bool panel = true;   // the window's own text
    bool exact = false;  // every digit: nothing more to add
  };
  Precision PrecisionOf(Quantity figure, double value) const;
  // A figure's text and the value it reads back as, kept while its value
  // and digits stay: the passes write each figure many times.
  struct Written {
    Precision precision;
    std::string text;
    double read = 0;
  };
  const Written& WrittenOf(Quantity figure, double value) const;
  bool Holds(const formula::Expr& formula, Quantity figure, double value) const;
  bool Grow(Quantity figure);
  void AddNotes(std::vector<SolutionStep>& steps) const;

  std::string sep_;
  std::string window_;
  std::function<double(Quantity)> scale_;
  std::map<Quantity, int> extra_;     // digits beyond the window's text or the four significant ones
  std::map<Quantity, double> values_;  // each figure's value, as last written
  mutable std::map<Quantity, std::pair<std::pair<double, int>, Written>> written_;  // by value and extra digits
  std::vector<Quantity> used_;        // the figures the formula being built carries
  bool grown_ = false;   // a figure took a digit more in this pass
  bool frozen_ = false;  // the last pass: no figure grows
};

// "a = 1, b = 2": the inputs as a row.
formula::Expr GivenRow(const std::vector<std::pair<formula::Expr, formula::Expr>>& symbolAndNumber);

}  // namespace tq::analysis
