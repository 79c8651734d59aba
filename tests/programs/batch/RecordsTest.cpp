// The one walk through records of the header's search and the rows stage.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "programs/batch/Records.h"

using namespace tq::batch;

namespace {

// One input, the bound on its records, and all that the walk should report: the calls made to
// visit and the totals returned.
struct Walk {
  const char* proves;
  std::string in;
  std::size_t maxRecord;
  std::size_t stopAfter;  // visit returns false on this record (1 the first), 0 never
  std::vector<std::pair<std::string, std::size_t>> visited;  // bodies and the line ends before them
  // Totals up to where the walk ended. A record that visit stopped at is included, one over the
  // bound is not: "ab\n0123456789\nc\n" with a bound of 8 gives 3 bytes and 1 line.
  std::size_t bytes, lines;
  bool stopped;
  // Empty unless a record over the bound ended the walk; stopped stays false in that case.
  std::string overLong;
};

TEST(ForEachRecord, VisitsEachBodyWithItsLine) {
  // The number in the text is the bound, so the cases that expect it must set maxRecord to 8.
  const std::string kLong = "a record longer than 8 bytes (--max-record-bytes)";
  const Walk cases[] = {
      {"lines of every kind of end", "a,b\r\n\nc\n", 100, 0, {{"a,b", 0}, {"", 1}, {"c", 2}}, 8, 3, false, ""},
      {"an unfinished last record", "a\nb", 100, 0, {{"a", 0}, {"b", 1}}, 3, 1, false, ""},
      {"a quoted cell of two lines counts both", "\"x\ny\",1\nz\n", 100, 0, {{"\"x\ny\",1", 0}, {"z", 2}}, 10, 3,
       false, ""},
      {"stopped at a record: it is walked, the rest is not", "h\n\nrow\nmore\n", 100, 3,
       {{"h", 0}, {"", 1}, {"row", 2}}, 7, 3, true, ""},
      {"a record over the bound ends the walk at its start", "ab\n0123456789\nc\n", 8, 0, {{"ab", 0}}, 3, 1, false,
       kLong},
      {"an open quote over the bound is said", "1\n\"open,1,2,3\n", 8, 0, {{"1", 0}}, 2, 1, false,
       kLong + ", a quoted cell still open there"},
      {"nothing to walk", "", 8, 0, {}, 0, 0, false, ""},
      {"lone carriage returns end lines too", "a\rb\r\n\rc\r", 100, 0, {{"a", 0}, {"b", 1}, {"", 2}, {"c", 3}}, 8,
       4, false, ""},
      {"a quoted cell's carriage return is a line of it", "\"x\ry\",1\rz\n", 100, 0, {{"\"x\ry\",1", 0}, {"z", 2}},
       10, 3, false, ""},
  };
  for (const Walk& c : cases) {
    std::vector<std::pair<std::string, std::size_t>> visited;
    const RecordsWalked walked = ForEachRecord(c.in, ',', c.maxRecord, [&](std::string_view body, std::size_t line) {
      // Copied into a string, because body is a view and does not own its text.
      visited.emplace_back(std::string(body), line);
      // The record is added before the comparison, so the size is at least 1 and a stopAfter of 0
      // never matches.
      return visited.size() != c.stopAfter;
    });
    EXPECT_EQ(visited, c.visited) << c.proves;
    EXPECT_EQ(walked.bytes, c.bytes) << c.proves;
    EXPECT_EQ(walked.lines, c.lines) << c.proves;
    EXPECT_EQ(walked.stopped, c.stopped) << c.proves;
    EXPECT_EQ(walked.overLong, c.overLong) << c.proves;
  }
}

TEST(ForEachRecord, PassesOverCommentLinesCountingThem) {
  std::vector<std::pair<std::string, std::size_t>> visited;
  const RecordsWalked walked =
      ForEachRecord("# sx, \"MPa\n sx\n1\n#2\n3\n", CsvDialect(',', '#'), 100, [&](std::string_view body, std::size_t line) {
        visited.emplace_back(std::string(body), line);
        return true;
      });
  // Line numbers run on over the comments: the row 3 has four line ends before it, two of them
  // from comment lines. The open quote in the first comment does not swallow the rows below.
  EXPECT_EQ(visited, (std::vector<std::pair<std::string, std::size_t>>{{" sx", 1}, {"1", 2}, {"3", 4}}));
  EXPECT_EQ(walked.lines, 5u);
}

}  // namespace
