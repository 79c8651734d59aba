/*
 * Checks that ReadCellNumber accepts and refuses the same texts as TryStrToFloat and yields the
 * same doubles, then that it obeys the separator it is given. For refused texts the second test
 * also asks NumberProblem for the reason.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "analysis/text/CellNumber.h"
#include "analysis/text/NumberText.h"

using namespace tq::analysis;

namespace {

// The short way of reading a plain decimal gives what the input boxes' rule gives.
TEST(ReadCellNumber, SameAsTheInputBoxes) {
  // The long texts press on the limits of exact integers: 12345678901234567890 does not fit a
  // signed 64-bit integer, and 9007199254740993 is 2^53 + 1, which no double holds exactly.
  const char* texts[] = {"0",      "-0",       "100",     "-48",       "1.5",        ".5",   "5.",
                         "-.25",   "007.10",   "1e3",     " 12 ",      "+3",         "1,5",  "",
                         ".",      "-",        "1..2",    "--1",       "1e999",      "five", "0.1e-400",
                         "123456789012345678", "1234567890123456789", "12345678901234567890",
                         "0.000000000000000001", "9007199254740993"};
  for (const char* text : texts) {
    double quick = -7, boxes = -7;
    const bool a = ReadCellNumber(text, quick);
    const bool b = TryStrToFloat(text, ".", boxes);
    EXPECT_EQ(a, b) << '"' << text << '"';
    if (a && b) {
      // Compares bits because == would take -0 and 0 for equal and let a lost sign through.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(boxes)) << text;
    }
  }
}

struct CellCase {
  const char* text;
  char separator;
  bool read;
  double value;
  const char* problem;  // NumberProblem's word for a text not read
};

// Each separator reads its own decimals, short or long, and only them.
TEST(ReadCellNumber, ByTheSeparatorGiven) {
  // The escape literal is split before the 5 because a hex escape would otherwise take that digit
  // in.
  const CellCase cases[] = {
      {"2,5", ',', true, 2.5, ""},
      {"-0,125", ',', true, -0.125, ""},
      {"1,5e3", ',', true, 1500, ""},
      {" 7,25\t", ',', true, 7.25, ""},
      {"2.5", ',', false, 0, "not a number"},
      {"1,5", '.', false, 0, "not a number"},
      {"1e999", '.', false, 0, "out of range"},
      {"-2,5e400", ',', false, 0, "out of range"},
      {"12\x01", '.', false, 0, "not a number"},
      {"\x1b""5", '.', false, 0, "not a number"},
      {"five", '.', false, 0, "not a number"},
  };
  for (const CellCase& c : cases) {
    double value = -7;
    EXPECT_EQ(ReadCellNumber(c.text, value, c.separator), c.read) << '"' << c.text << '"';
    // The value is compared only for texts that are read, the reason only for those refused; the 0
    // in a refused row is a filler.
    if (c.read)
      EXPECT_EQ(value, c.value) << c.text;
    else
      EXPECT_EQ(NumberProblem(c.text, c.separator), c.problem) << c.text;
  }
}

}  // namespace
