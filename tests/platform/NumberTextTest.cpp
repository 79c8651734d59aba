/*
 * Checks the two directions between a double and its decimal text, FormatFloat and TryStrToFloat,
 * both given the decimal separator as an argument. Two tables drive them: a row of the first holds
 * a value and its exact text, a row of the second holds a text, whether it is legal and the value
 * it gives. The closing test feeds what the formatter wrote to the parser and bounds the
 * difference. The tests share no state, so rows can be added without regard to order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "NumberText.h"

namespace {

// The separator is a string, not a char, since it may take several bytes.
struct FormatCase {
  const char* pattern;
  double value;
  const char* sep;
  const char* text;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside the type; without it a
// failing row prints as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern << " " << c.value; }

class Formatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, GivesTheText) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(FormatFloat(c.pattern, c.value, c.sep), c.text) << c.value;
}

// From 1E18 up the text turns to exponent form, with a mantissa of at most 15 significant digits:
// 123456789012345678901 gives 1.23456789012346E20, and 9.999999999999999e22 carries to 1E23. Rows
// are named by their index from 0, so one inserted early renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, Formatting,
    ::testing::Values(
        FormatCase{"0.###", 132, ".", "132"},
        FormatCase{"0.###", -1.3e-12, ".", "0"},          // no "-0"
        FormatCase{"0.###", -0.0, ".", "0"},
        FormatCase{"0.###", -0.0004, ".", "0"},
        FormatCase{"0.###", 0.0005, ".", "0.001"},        // half away from zero
        FormatCase{"0.###", -0.0005, ".", "-0.001"},
        FormatCase{"0.###", 2.5, ".", "2.5"},
        FormatCase{"0.###", 1234.5, ".", "1234.5"},       // no grouping
        FormatCase{"0.###", 1234.5, ",", "1234,5"},
        FormatCase{"0.###", 0.5, ".", "0.5"},             // never ".5"
        FormatCase{"0.###", 48.43078061834694, ".", "48.431"},
        FormatCase{"0.###", 9.9996, ".", "10"},           // carry through the point
        FormatCase{"0.###", 999.9999, ".", "1000"},
        FormatCase{"0.###", 100.12345, ".", "100.123"},
        FormatCase{"0.###", 0.1235, ".", "0.123"},        // 0.123499999999999999 in 18 digits
        FormatCase{"0.###", 1.0005, ".", "1"},            // 1.00049999999999994
        // Exactly 1234567.00849999999627…, but its 18 digits read …0085000.
        FormatCase{"0.###", 1234567.0085, ".", "1234567.009"},
        FormatCase{"0.###", 2.4355, ".", "2.436"},        // 2.43550000000000022
        FormatCase{"0.##", 48.43078, ".", "48.43"},
        FormatCase{"0.##", 48.43078, ",", "48,43"},
        FormatCase{"0.##", -41.321, ".", "-41.32"},
        FormatCase{"0.##", 0.005, ".", "0.01"},
        FormatCase{"0.##", -0.004, ".", "0"},
        FormatCase{"0.###", 999999999999999872.0, ".", "999999999999999872"},
        FormatCase{"0.###", 1e18, ".", "1E18"},
        FormatCase{"0.###", -1e18, ".", "-1E18"},
        FormatCase{"0.###", 1.5e20, ",", "1,5E20"},
        FormatCase{"0.###", 123456789012345678901.0, ".", "1.23456789012346E20"},
        FormatCase{"0.###", 9.999999999999999e22, ".", "1E23"},
        FormatCase{"0.###", 1.7976931348623157e308, ".", "1.79769313486232E308"},
        FormatCase{"0.###", 5e-324, ".", "0"},
        // Exactly 19 significant digits ending in 5: a tie at the 18th digit,
        // which must go away from zero, not to the even 2.
        FormatCase{"0.###", 123456789012345.0625, ".", "123456789012345.063"},
        FormatCase{"0.###", -123456789012345.0625, ".", "-123456789012345.063"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// The literal is split before the 5 because a hex escape takes in every hex digit that follows it.
TEST(FormatFloat, MultiByteSeparator) {
  EXPECT_EQ(FormatFloat("0.###", 2.5, "\xd9\xab"), "2\xd9\xab" "5");
}

// The value counts only where legal is true; elsewhere its 0 is a filler.
struct ParseCase {
  const char* text;
  const char* sep;
  bool legal;
  double value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class Parsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(Parsing, AcceptsExactlyTheDecimalForm) {
  const ParseCase& c = GetParam();
  // A start value that no row gives, so a parser that writes before it refuses is caught.
  double v = -12345.0;
  ASSERT_EQ(TryStrToFloat(c.text, c.sep, v), c.legal) << '"' << c.text << '"';
  if (c.legal)
    EXPECT_EQ(v, c.value);
  else
    EXPECT_EQ(v, -12345.0) << "an illegal text must leave the value alone";
}

// Overflow is illegal, but underflow reads as zero: 1e400 is refused and 1e-400 gives 0. Control
// bytes around the number are trimmed like blanks; the two bytes of a no-break space are not.
INSTANTIATE_TEST_SUITE_P(
    Table, Parsing,
    ::testing::Values(
        ParseCase{"100", ".", true, 100}, ParseCase{"-48", ".", true, -48},
        ParseCase{"+30", ".", true, 30}, ParseCase{"  5  ", ".", true, 5},
        ParseCase{"\t5\r\n", ".", true, 5}, ParseCase{"\x01" "5\x1f", ".", true, 5},
        ParseCase{"1e3", ".", true, 1000}, ParseCase{"1E+3", ".", true, 1000},
        ParseCase{"25e-1", ".", true, 2.5}, ParseCase{"1.5", ".", true, 1.5},
        ParseCase{"1,5", ",", true, 1.5}, ParseCase{".5", ".", true, 0.5},
        ParseCase{"5.", ".", true, 5}, ParseCase{"-.5e1", ".", true, -5},
        ParseCase{"100.12345", ".", true, 100.12345}, ParseCase{"-0", ".", true, -0.0},
        ParseCase{"1e-400", ".", true, 0.0}, ParseCase{"0.000e999999", ".", true, 0.0},
        ParseCase{"1.7976931348623157e308", ".", true, 1.7976931348623157e308},
        ParseCase{"1e400", ".", false, 0}, ParseCase{"-1e400", ".", false, 0},
        ParseCase{"1e99999999999999999999", ".", false, 0},
        ParseCase{"1,5", ".", false, 0}, ParseCase{"1.5", ",", false, 0},
        ParseCase{"12a", ".", false, 0}, ParseCase{"", ".", false, 0},
        ParseCase{"   ", ".", false, 0}, ParseCase{".", ".", false, 0},
        ParseCase{"-", ".", false, 0}, ParseCase{"1e", ".", false, 0},
        ParseCase{"1e+", ".", false, 0}, ParseCase{"e5", ".", false, 0},
        ParseCase{"1 000", ".", false, 0}, ParseCase{"1,000.5", ".", false, 0},
        ParseCase{"inf", ".", false, 0}, ParseCase{"nan", ".", false, 0},
        ParseCase{"0x10", ".", false, 0}, ParseCase{"--5", ".", false, 0},
        ParseCase{"5-", ".", false, 0}, ParseCase{"1.2.3", ".", false, 0},
        ParseCase{"\xc2\xa0" "5", ".", false, 0}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// Three decimals put the text at most 0.0005 from the value, which -99999.9995 reaches; 1e-12
// allows for the error of the doubles themselves.
TEST(FormatFloat, RoundTripsThroughTheParserWithinHalfAUnit) {
  for (double v : {0.0, 1.0, -2.5, 48.430780618346945, 1e-5, 123456.78949, -99999.9995}) {
    for (const char* sep : {".", ","}) {
      double back = 0;
      ASSERT_TRUE(TryStrToFloat(FormatFloat("0.###", v, sep), sep, back));
      EXPECT_LE(std::fabs(back - v), 0.0005 + 1e-12) << v;
    }
  }
}

}  // namespace
