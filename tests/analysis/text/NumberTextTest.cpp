/*
 * Checks the conversion between doubles and text in both directions. FormatFloat rounds a value to
 * the places of a pattern, TryStrToFloat reads a typed decimal strictly, and ExactText writes a
 * text that reads back as the same double. Two parameterised tables cover formatting and parsing
 * case by case, and the closing tests join writer and parser under both separators.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "analysis/text/NumberText.h"

using namespace tq::analysis;

namespace {

struct FormatCase {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  // The number of # marks is the greatest number of decimals shown; trailing zeros are dropped.
  const char* pattern;
  double value;
  const char* sep;
  const char* text;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern << " " << c.value; }

class Formatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, GivesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value, c.sep), c.text) << c.value;
}

// The expected texts follow two roundings. The value is first brought to 18 significant digits, a
// tie going away from zero, and those digits are then rounded to the places of the pattern, a half
// again going away from zero. So 123456789012345.0625, with 19 digits, becomes …345.063, and
// 0.0005 becomes 0.001. A result of zero loses its minus sign. From 1e18 upwards the pattern gives
// way to a general form of at most 15 digits with an exponent; 999999999999999872 is the largest
// double below that limit.
INSTANTIATE_TEST_SUITE_P(
    Table, Formatting,
    ::testing::Values(
        FormatCase{"Whole", "0.###", 132, ".", "132"},
        FormatCase{"TinyNegativeIsZeroWithoutSign", "0.###", -1.3e-12, ".", "0"},
        FormatCase{"NegativeZero", "0.###", -0.0, ".", "0"},
        FormatCase{"NegativeRoundingToZero", "0.###", -0.0004, ".", "0"},
        FormatCase{"HalfGoesAwayFromZero", "0.###", 0.0005, ".", "0.001"},
        FormatCase{"NegativeHalfGoesAwayFromZero", "0.###", -0.0005, ".", "-0.001"},
        FormatCase{"TrailingZerosDropped", "0.###", 2.5, ".", "2.5"},
        FormatCase{"NoGrouping", "0.###", 1234.5, ".", "1234.5"},
        FormatCase{"CommaSeparator", "0.###", 1234.5, ",", "1234,5"},
        FormatCase{"LeadingZeroKept", "0.###", 0.5, ".", "0.5"},
        FormatCase{"ThreeDecimals", "0.###", 48.43078061834694, ".", "48.431"},
        FormatCase{"CarryThroughThePoint", "0.###", 9.9996, ".", "10"},
        FormatCase{"CarryIntoANewDigit", "0.###", 999.9999, ".", "1000"},
        FormatCase{"TypedInputRounded", "0.###", 100.12345, ".", "100.123"},
        // 0.123499999999999999 in 18 digits.
        FormatCase{"BelowHalfIn18Digits", "0.###", 0.1235, ".", "0.123"},
        FormatCase{"BelowHalfJustAboveOne", "0.###", 1.0005, ".", "1"},  // 1.00049999999999994
        // Exactly 1234567.00849999999627…, but its 18 digits read …0085000.
        FormatCase{"HalfIn18DigitsThoughBelowExactly", "0.###", 1234567.0085, ".", "1234567.009"},
        FormatCase{"AboveHalfIn18Digits", "0.###", 2.4355, ".", "2.436"},  // 2.43550000000000022
        FormatCase{"LabelTwoDecimals", "0.##", 48.43078, ".", "48.43"},
        FormatCase{"LabelComma", "0.##", 48.43078, ",", "48,43"},
        FormatCase{"LabelNegative", "0.##", -41.321, ".", "-41.32"},
        FormatCase{"LabelHalfUp", "0.##", 0.005, ".", "0.01"},
        FormatCase{"LabelNegativeRoundingToZero", "0.##", -0.004, ".", "0"},
        FormatCase{"LargestFixedForm", "0.###", 999999999999999872.0, ".", "999999999999999872"},
        FormatCase{"GeneralFormFrom1e18", "0.###", 1e18, ".", "1E18"},
        FormatCase{"GeneralFormNegative", "0.###", -1e18, ".", "-1E18"},
        FormatCase{"GeneralFormComma", "0.###", 1.5e20, ",", "1,5E20"},
        FormatCase{"GeneralFormFifteenDigits", "0.###", 123456789012345678901.0, ".", "1.23456789012346E20"},
        FormatCase{"GeneralFormCarryIntoExponent", "0.###", 9.999999999999999e22, ".", "1E23"},
        FormatCase{"LargestDouble", "0.###", 1.7976931348623157e308, ".", "1.79769313486232E308"},
        FormatCase{"SmallestSubnormal", "0.###", 5e-324, ".", "0"},
        // Exactly 19 significant digits ending in 5: a tie at the 18th digit,
        // which must go away from zero, not to the even 2.
        FormatCase{"TieAt18thDigitEven", "0.###", 123456789012345.0625, ".", "123456789012345.063"},
        FormatCase{"TieAt18thDigitEvenNegative", "0.###", -123456789012345.0625, ".", "-123456789012345.063"},
        // An odd 18th digit is what to_chars already rounds up to even:
        // once away from zero, not twice.
        FormatCase{"TieAt18thDigitOdd", "0.###", 123456789012345.6875, ".", "123456789012345.688"},
        FormatCase{"TieAt18thDigitOddNegative", "0.###", -123456789012345.6875, ".", "-123456789012345.688"},
        FormatCase{"LabelTieAt18thDigitOdd", "0.##", 1000000000000000.375, ".", "1000000000000000.38"},
        FormatCase{"LabelTieAt18thDigitOddNegative", "0.##", -1000000000000000.375, ".", "-1000000000000000.38"},
        FormatCase{"LabelTieAt18thDigitEven", "0.##", 1000000000000000.125, ".", "1000000000000000.13"},
        FormatCase{"LabelTieAt18thDigitEvenNegative", "0.##", -1000000000000000.125, ".", "-1000000000000000.13"},
        // A tie below the shown places still decides the carry into them.
        FormatCase{"TieAt18thDigitBelowTheShownPlaces", "0.###", 3976946534117.796875, ".", "3976946534117.797"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormatFloat, MultiByteSeparator) {
  // The separator is a string and is put in whole, here two bytes long. The expected literal is
  // split so that the hex escape does not take in the digit 5.
  EXPECT_EQ(FormatFloat("0.###", 2.5, "\xd9\xab"), "2\xd9\xab" "5");
}

struct ParseCase {
  // Used as the test's name, under the same limits as in FormatCase.
  const char* name;
  const char* text;
  const char* sep;
  bool legal;
  // Compared only when legal is true; rows for illegal texts carry a filler 0.
  double value;
};

// Puts the text in quotes so that blanks and empty texts can be seen in a failure message.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, AcceptsExactlyTheDecimalForm) {
  const ParseCase& c = GetParam();
  // A start value that no row expects, so that any write to v on an illegal text shows up.
  double v = -12345.0;
  ASSERT_EQ(TryStrToFloat(c.text, c.sep, v), c.legal) << '"' << c.text << '"';
  if (c.legal)
    EXPECT_EQ(v, c.value);
  else
    EXPECT_EQ(v, -12345.0) << "an illegal text must leave the value alone";
}

// The accepted form is an optional sign, digits with at most one separator and at least one digit,
// then an optional exponent that must have digits of its own. Blanks and control characters around
// it are ignored, but not inside it, and a no-break space is not a blank. Too large a value is
// refused, while too small a one is read as zero. A zero mantissa stays zero whatever its
// exponent, as in 0.000e999999.
INSTANTIATE_TEST_SUITE_P(
    Table, Parsing,
    ::testing::Values(
        ParseCase{"Whole", "100", ".", true, 100},
        ParseCase{"Negative", "-48", ".", true, -48},
        ParseCase{"PlusSign", "+30", ".", true, 30},
        ParseCase{"BlanksAround", "  5  ", ".", true, 5},
        ParseCase{"TabAndLineEndsAround", "\t5\r\n", ".", true, 5},
        ParseCase{"ControlCharactersAround", "\x01" "5\x1f", ".", true, 5},
        ParseCase{"Exponent", "1e3", ".", true, 1000},
        ParseCase{"CapitalExponentWithSign", "1E+3", ".", true, 1000},
        ParseCase{"NegativeExponent", "25e-1", ".", true, 2.5},
        ParseCase{"PointFraction", "1.5", ".", true, 1.5},
        ParseCase{"CommaFraction", "1,5", ",", true, 1.5},
        ParseCase{"FractionOnly", ".5", ".", true, 0.5},
        ParseCase{"TrailingSeparator", "5.", ".", true, 5},
        ParseCase{"SignFractionExponent", "-.5e1", ".", true, -5},
        ParseCase{"StoredAsTyped", "100.12345", ".", true, 100.12345},
        ParseCase{"NegativeZero", "-0", ".", true, -0.0},
        ParseCase{"UnderflowIsZero", "1e-400", ".", true, 0.0},
        ParseCase{"ZeroWithHugeExponent", "0.000e999999", ".", true, 0.0},
        ParseCase{"LargestDouble", "1.7976931348623157e308", ".", true, 1.7976931348623157e308},
        ParseCase{"BeyondTheRange", "1e400", ".", false, 0},
        ParseCase{"BeyondTheRangeNegative", "-1e400", ".", false, 0},
        ParseCase{"ExponentBeyondAnyInteger", "1e99999999999999999999", ".", false, 0},
        ParseCase{"CommaWherePointIsTheSeparator", "1,5", ".", false, 0},
        ParseCase{"PointWhereCommaIsTheSeparator", "1.5", ",", false, 0},
        ParseCase{"TrailingLetter", "12a", ".", false, 0},
        ParseCase{"Empty", "", ".", false, 0},
        ParseCase{"BlanksOnly", "   ", ".", false, 0},
        ParseCase{"SeparatorOnly", ".", ".", false, 0},
        ParseCase{"SignOnly", "-", ".", false, 0},
        ParseCase{"ExponentWithoutDigits", "1e", ".", false, 0},
        ParseCase{"ExponentSignWithoutDigits", "1e+", ".", false, 0},
        ParseCase{"ExponentWithoutMantissa", "e5", ".", false, 0},
        ParseCase{"BlankInside", "1 000", ".", false, 0},
        ParseCase{"Grouping", "1,000.5", ".", false, 0},
        ParseCase{"Infinity", "inf", ".", false, 0},
        ParseCase{"NotANumber", "nan", ".", false, 0},
        ParseCase{"Hexadecimal", "0x10", ".", false, 0},
        ParseCase{"TwoSigns", "--5", ".", false, 0},
        ParseCase{"TrailingSign", "5-", ".", false, 0},
        ParseCase{"TwoSeparators", "1.2.3", ".", false, 0},
        ParseCase{"NoBreakSpaceIsNoBlank", "\xc2\xa0" "5", ".", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExactText, ReadsBackAsTheSameDouble) {
  // The values need many digits or lie far out in the range, where a text rounded to a few places
  // would not give the same double back.
  for (double v : {-33.690067525979785, 45.0000000000013, 0.1, -0.0, 1e20, 2.5e-300, 1.7976931348623157e308}) {
    for (const char* sep : {".", ","}) {
      double back = 1;
      ASSERT_TRUE(TryStrToFloat(ExactText(v, sep), sep, back)) << ExactText(v, sep);
      EXPECT_EQ(back, v) << ExactText(v, sep);
    }
  }
  // A short value gets no padding digits, and the separator is the one asked for.
  EXPECT_EQ(ExactText(-33.5, ","), "-33,5");
}

TEST(FormatFloat, RoundTripsThroughTheParserWithinHalfAUnit) {
  // The pattern shows steps of 0.001, so rounding moves a value by at most 0.0005; the extra 1e-12
  // is for the error of the doubles themselves. For example 48.430780618346945 is written as
  // 48.431, which is off by about 0.00022. The values near a half, such as -99999.9995, come
  // closest to the bound.
  for (double v : {0.0, 1.0, -2.5, 48.430780618346945, 1e-5, 123456.78949, -99999.9995}) {
    for (const char* sep : {".", ","}) {
      double back = 0;
      ASSERT_TRUE(TryStrToFloat(FormatFloat("0.###", v, sep), sep, back));
      EXPECT_LE(std::fabs(back - v), 0.0005 + 1e-12) << v;
    }
  }
}

}  // namespace
