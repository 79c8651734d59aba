/*
 * Pins down the exact bytes expected of quoted user text on three levels: the whole warning
 * sentence, the quoted text alone under a character limit, and the bare cut into a head and a
 * tail. Three of the tests walk through tables whose first field is printed when a row fails. The
 * other builds a long text and takes its message apart piece by piece, from the fixed frame
 * inwards to the two kept ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/text/QuotedText.h"

using namespace tq::analysis;

namespace {

// Written out here rather than taken from the code under test.
const std::string FSI = "\xE2\x81\xA8", PDI = "\xE2\x81\xA9", LRI = "\xE2\x81\xA6", RLO = "\xE2\x80\xAE",
                  RLM = "\xE2\x80\x8F", ELLIPSIS = "\xE2\x80\xA6";
const std::string kTail = " is an illegal value!";

struct Warning {
  const char* proves;
  std::string text;
  std::string message;
};

// Control characters in the text survive, but isolate openings and closings must balance. A
// leading PDI would close the quote's own FSI too early, so the row expects a second FSI in front;
// an open LRI likewise gets a second PDI. An override needs no partner, because the PDI that
// closes the isolate ends it too.
TEST(IllegalValueWarning, QuotesTheTextIsolatedAndWhole) {
  const Warning cases[] = {
      {"an ordinary text", "12a", "\"" + FSI + "12a" + PDI + "\"" + kTail},
      {"blanks around stay", "  5 ", "\"" + FSI + "  5 " + PDI + "\"" + kTail},
      {"an empty box", "", "\"" + FSI + PDI + "\"" + kTail},
      {"a right-to-left override stays inside", RLO + "123", "\"" + FSI + RLO + "123" + PDI + "\"" + kTail},
      {"a right-to-left mark stays inside", RLM + "-5", "\"" + FSI + RLM + "-5" + PDI + "\"" + kTail},
      {"Arabic digits and letters", "\xD9\xA1\xD9\xA2\xD8\xA8", "\"" + FSI + "\xD9\xA1\xD9\xA2\xD8\xA8" + PDI + "\"" + kTail},
      {"a stray closing gets an opening of its own", PDI + RLO + "1",
       "\"" + FSI + FSI + PDI + RLO + "1" + PDI + "\"" + kTail},
      {"an isolate left open gets a closing of its own", LRI + "1", "\"" + FSI + LRI + "1" + PDI + PDI + "\"" + kTail},
      {"a balanced isolate needs nothing more", LRI + "1" + PDI, "\"" + FSI + LRI + "1" + PDI + PDI + "\"" + kTail},
  };
  for (const Warning& c : cases) EXPECT_EQ(IllegalValueWarning(c.text), c.message) << c.proves;
}

// The number of characters, counting a UTF-8 sequence once.
std::size_t Characters(const std::string& text) {
  std::size_t n = 0;
  // UTF-8 continuation bytes have the top bits 10, so only lead bytes and ASCII add one: the
  // ellipsis E2 80 A6 counts as 1.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(IllegalValueWarning, ALongTextIsShortenedInTheMiddleWithTheQuotesAndTheEndWhole) {
  std::string digits;
  // The digits run 0741852963 and repeat, so ten neighbours all differ and an end shifted by one
  // place fails the comparison.
  for (int i = 0; i < 10000; ++i) digits += static_cast<char>('0' + (i * 7) % 10);
  const std::string message = IllegalValueWarning(digits);
  // These assertions stop the test if the frame is wrong, as the slice below relies on its
  // lengths; the 2 there stands for the two quotes.
  ASSERT_EQ(message.substr(0, 1 + FSI.size()), "\"" + FSI);
  ASSERT_EQ(message.substr(message.size() - PDI.size() - 1 - kTail.size()), PDI + "\"" + kTail);
  const std::string shown = message.substr(1 + FSI.size(), message.size() - 2 - FSI.size() - PDI.size() - kTail.size());
  EXPECT_EQ(Characters(shown), 60u);
  const std::size_t cut = shown.find(ELLIPSIS);
  // Must stop here: npos plus the ellipsis length would wrap round to a small, valid offset.
  ASSERT_NE(cut, std::string::npos);
  EXPECT_EQ(shown.substr(0, cut), digits.substr(0, cut)) << "the beginning";
  const std::string end = shown.substr(cut + ELLIPSIS.size());
  EXPECT_EQ(end, digits.substr(digits.size() - end.size())) << "the end";
  // The mark takes one of the 60 characters and the head gets the odd one of the other 59: 30 + 1
  // + 29. Byte offsets serve as counts because digits are single bytes.
  EXPECT_EQ(cut, 30u);
  EXPECT_EQ(end.size(), 29u);
}

struct Shortening {
  const char* proves;
  std::string text;
  std::size_t max;
  std::string quoted;
};

// The mark counts towards the limit: "abcdefg" at 6 keeps 3 + 1 + 2. Controls count as characters
// as well, so in the last row RLO and "1" form the head, "9" and PDI the tail. Balancing must look
// at the shortened text, where that PDI needs an extra FSI.
TEST(QuotedUserText, ShortensByCharactersNeverInsideOne) {
  const std::string alpha = "\xCE\xB1", han = "\xE6\x97\xA5";  // α, 日
  const Shortening cases[] = {
      {"up to the limit, whole", "abcdef", 6, "\"" + FSI + "abcdef" + PDI + "\""},
      {"one over, shortened", "abcdefg", 6, "\"" + FSI + "abc" + ELLIPSIS + "fg" + PDI + "\""},
      {"two-byte characters count once", alpha + alpha + alpha + alpha, 4, "\"" + FSI + alpha + alpha + alpha + alpha + PDI + "\""},
      {"a cut between characters, not bytes", han + han + "x" + han + han, 4,
       "\"" + FSI + han + han + ELLIPSIS + han + PDI + "\""},
      {"no limit keeps everything", std::string(500, 'z'), kWholeText, "\"" + FSI + std::string(500, 'z') + PDI + "\""},
      {"an override cut off still ends at the closing", RLO + "123456789" + PDI, 5,
       "\"" + FSI + FSI + RLO + "1" + ELLIPSIS + "9" + PDI + PDI + "\""},
  };
  for (const Shortening& c : cases) EXPECT_EQ(QuotedUserText(c.text, c.max), c.quoted) << c.proves;
}

struct Cut {
  const char* proves;
  std::string text;
  // Both are measured in the row's unit; markUnits is the room taken off the limit for a mark,
  // which the cut itself does not insert.
  std::size_t most, markUnits;
  CutUnit unit;
  std::string head, tail;  // tail empty: kept whole in head
};

// Each end may fall short of its half rather than split a character. With 10 bytes, "abcd" and a
// two-byte alpha would need 6 where the head has 5, so the head stays at 4 and the spare byte is
// not given to the tail.
TEST(CutInMiddle, KeepsWholeCharactersAtBothEnds) {
  const std::string alpha = "\xCE\xB1", han = "\xE6\x97\xA5";  // α, 日
  const std::string digits = "0123456789";
  const Cut cases[] = {
      {"bytes up to the limit, whole", digits, 10, 0, CutUnit::kBytes, digits, ""},
      {"bytes one over: half at each end, no room for the mark", digits + "a", 10, 0, CutUnit::kBytes, "01234",
       "6789a"},
      {"a character across the head's end is left out whole", "abcd" + alpha + "xyz" + "0123", 10, 0, CutUnit::kBytes,
       "abcd", "z0123"},
      {"a character across the tail's start is left out whole", "0123456" + han + "ab", 8, 0, CutUnit::kBytes, "0123",
       "ab"},
      {"characters: the mark counts at the end", han + han + han + han + han + han + han, 5, 1,
       CutUnit::kCharacters, han + han, han + han},
      {"characters counted, not bytes", alpha + alpha + alpha, 3, 1, CutUnit::kCharacters, alpha + alpha + alpha, ""},
      {"too small a most for a cut keeps all", digits, 2, 1, CutUnit::kCharacters, digits, ""},
  };
  for (const Cut& c : cases) {
    const MiddleCut kept = CutInMiddle(c.text, c.most, c.markUnits, c.unit);
    // An empty expected tail means "not cut", so a row that expects a cut needs a tail that is not
    // empty.
    EXPECT_EQ(kept.cut, !c.tail.empty()) << c.proves;
    EXPECT_EQ(kept.head, c.head) << c.proves;
    EXPECT_EQ(kept.tail, c.tail) << c.proves;
  }
}

}  // namespace
