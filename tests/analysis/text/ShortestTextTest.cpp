#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "analysis/text/NumberText.h"
#include "analysis/text/ShortestText.h"

using namespace tq::analysis;

namespace {

std::string Shortest(double value) {
  char buf[kShortestTextMax];
  return std::string(buf, WriteShortest(value, buf));
}

std::string ToChars(double value) {
  char buf[64];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

struct TextCase {
  const char* name;
  double value;
  const char* text;
};

class ShortestTexts : public ::testing::TestWithParam<TextCase> {};

TEST_P(ShortestTexts, AsWorkedOut) {
  EXPECT_EQ(Shortest(GetParam().value), GetParam().text);
  EXPECT_EQ(ToChars(GetParam().value), GetParam().text);
}

// Each text chosen by its own rule: the fewer characters of the plain and
// the exponent form, the plain one on a tie, whole numbers with their own digits.
const TextCase kTexts[] = {
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "-0"},
    {"Whole", 132, "132"},
    {"WholeWithTrailingZeros", 52000, "52000"},
    {"Fraction", -33.69006752598079, "-33.69006752598079"},
    {"SmallPlainUpToThreeZeros", 0.0001234, "0.0001234"},
    {"SmallExponentBeyond", 0.00001234, "1.234e-05"},
    {"TieGoesToPlain", 10000, "10000"},  // 1e+04 is as long
    {"ExponentShorter", 100000, "1e+05"},
    {"LargeWholeOwnDigits", 0x1p60, "1152921504606846976"},
    {"ThreeDigitExponent", 1e-300, "1e-300"},
    {"Largest", std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
    {"SmallestSubnormal", 5e-324, "5e-324"},
    {"OneThird", 1.0 / 3, "0.3333333333333333"},
    {"TwoToThe70TieWithOwnDigits", 0x1p70, "1180591620717411303424"},  // 22 characters either way
    {"TwoToThe80", 0x1p80, "1.2089258196146292e+24"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShortestTexts, ::testing::ValuesIn(kTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// std::to_chars is the definition of the text: every bit pattern, and the
// kinds of numbers rows hold, give its characters exactly.
TEST(WriteShortest, SameCharactersAsToChars) {
  std::mt19937_64 random(99);
  std::uniform_real_distribution<double> stress(-1000, 1000);
  for (int n = 0; n < 400000; ++n) {
    const std::uint64_t bits = random();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    const double rounded = std::round(stress(random) * 1000) / 1000;
    const double scaled = std::ldexp(stress(random), static_cast<int>(random() % 300) - 150);
    for (double v : {any, rounded, scaled, std::floor(scaled)}) {
      if (!std::isfinite(v)) continue;
      ASSERT_EQ(Shortest(v), ToChars(v)) << v;
    }
  }
  for (int e = -325; e <= 308; ++e)
    for (double m : {1.0, 2.5, 9.999, 123.0}) {
      const double v = m * std::pow(10.0, e);
      if (std::isfinite(v)) {
        ASSERT_EQ(Shortest(v), ToChars(v)) << v;
      }
    }
}

// The float form is to_chars's text with the point given, and ".0" after a
// whole number, so that every row of a column reads back as a float, and as
// the same double.
TEST(WriteShortestFloat, ToCharsWithAPointAlways) {
  const auto floatText = [](double v, char point) {
    char buf[kShortestTextMax];
    return std::string(buf, WriteShortestFloat(v, buf, point));
  };
  const struct {
    double value;
    const char* text;
  } known[] = {{319, "319.0"}, {0, "0.0"}, {-0.0, "-0.0"}, {-48, "-48.0"}, {0x1p60, "1152921504606846976.0"},
               {1e22, "1e+22"}, {2.5, "2.5"}, {-0.000123, "-0.000123"}, {1.5e-7, "1.5e-07"}, {1e300, "1e+300"}};
  for (const auto& k : known) EXPECT_EQ(floatText(k.value, '.'), k.text) << k.value;
  EXPECT_EQ(floatText(2.5, ','), "2,5");
  EXPECT_EQ(floatText(-12, ','), "-12,0");
  EXPECT_EQ(floatText(-0.0125, ','), "-0,0125");

  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> stress(-1000, 1000);
  for (int n = 0; n < 100000; ++n) {
    const double scaled = std::ldexp(stress(random), static_cast<int>(random() % 200) - 100);
    for (double v : {scaled, std::floor(scaled), std::round(scaled * 100) / 100}) {
      const std::string exact = ToChars(v);
      const std::string text = floatText(v, '.');
      const bool marked = exact.find_first_of(".e") != std::string::npos;
      ASSERT_EQ(text, marked ? exact : exact + ".0") << v;
      ASSERT_EQ(std::strtod(text.c_str(), nullptr), v) << text;
    }
  }
}

// ExactText is the same text with the separator in place of the point, and
// writes what to_chars does for the values WriteShortest is not given.
TEST(ExactText, TheShortestTextWithTheSeparator) {
  const double values[] = {0.1, -33.69006752598079, 0x1p60, 1e-300, 100000, -0.0,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
  for (const double v : values) {
    std::string comma = ToChars(v);
    std::replace(comma.begin(), comma.end(), '.', ',');
    EXPECT_EQ(ExactText(v, "."), ToChars(v)) << v;
    EXPECT_EQ(ExactText(v, ","), comma) << v;
  }
  EXPECT_EQ(ExactText(-2.25, "\xE2\x8E\x96"), "-2\xE2\x8E\x96" "25") << "a separator of more than one byte";
}

}  // namespace
