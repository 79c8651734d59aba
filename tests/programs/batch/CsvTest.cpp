/*
 * Checks the CSV functions on short texts held in memory: splitting a record into cells, finding
 * where records end, counting line ends and quoting a cell for output. Three tables of cases feed
 * parameterized tests, and the plain tests take on other delimiters, a comment byte and the flag
 * for blanks. Splitting takes one record's body, while the functions for record ends take text
 * that may hold several records and stop in the middle of one. The last test closes the loop by
 * splitting what CsvCell has written and comparing the text read with the text given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/batch/Csv.h"

using namespace tq::batch;

namespace {

struct SplitCase {
  const char* name;
  std::string body;
  // Runs parallel to texts: cells[i] and texts[i] describe the same cell, so a row needs as many
  // of one as of the other.
  std::vector<std::string> cells;  // as they stand, quotes kept
  std::vector<std::string> texts;  // as read
  // Also takes kBlankRuns, which makes a run of blanks one separator instead of naming a single
  // byte.
  char delimiter = ',';
};

class Splitting : public ::testing::TestWithParam<SplitCase> {};

TEST_P(Splitting, CellsAsTheyStandAndAsRead) {
  const SplitCase& c = GetParam();
  std::vector<std::string_view> cells;
  ASSERT_TRUE(SplitCsvRecord(c.body, cells, c.delimiter).has_value());
  // Must stop the test on a mismatch, since the loop indexes the expected vectors by the number of
  // cells found.
  ASSERT_EQ(cells.size(), c.cells.size());
  std::string scratch;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i], c.cells[i]) << i;
    // Compared at once, before the next turn hands the same scratch string to CsvCellText again.
    EXPECT_EQ(CsvCellText(cells[i], scratch), c.texts[i]) << i;
  }
}

// Blanks behave differently by delimiter. Between commas " a " keeps its blanks, and ",," is three
// empty cells. With kBlankRuns the blanks at the edges make no cells, so "  1  2\t \t3  " is three
// cells, yet a record of blanks alone is still one empty cell.
const SplitCase kSplits[] = {
    {"PlainCells", "a,b,c", {"a", "b", "c"}, {"a", "b", "c"}},
    {"EmptyCellsEverywhere", ",,", {"", "", ""}, {"", "", ""}},
    {"EmptyRecordIsOneEmptyCell", "", {""}, {""}},
    {"BlanksKept", " a , b", {" a ", " b"}, {" a ", " b"}},
    {"QuotedComma", "\"x,y\",2", {"\"x,y\"", "2"}, {"x,y", "2"}},
    {"DoubledQuotes", "\"say \"\"hi\"\"\",3", {"\"say \"\"hi\"\"\"", "3"}, {"say \"hi\"", "3"}},
    {"OnlyADoubledQuote", "\"\"\"\"", {"\"\"\"\""}, {"\""}},
    {"QuotedLineBreaks", "\"one\r\ntwo\",x", {"\"one\r\ntwo\"", "x"}, {"one\r\ntwo", "x"}},
    {"EmptyQuoted", "\"\",1", {"\"\"", "1"}, {"", "1"}},
    {"QuotedLastCell", "1,\"z\"", {"1", "\"z\""}, {"1", "z"}},
    {"TrailingCommaMakesAnEmptyCell", "1,2,", {"1", "2", ""}, {"1", "2", ""}},
    {"BlanksBeforeAnOpeningQuote", "\"sx\", \"sy\",\t\"t,xy\"", {"\"sx\"", " \"sy\"", "\t\"t,xy\""}, {"sx", "sy", "t,xy"}},
    {"Semicolons", "1,5;\"a;b\";", {"1,5", "\"a;b\"", ""}, {"1,5", "a;b", ""}, ';'},
    {"TabsAreNoBlanksWhenTheyDelimit", "\t\"a\"\tb", {"", "\"a\"", "b"}, {"", "a", "b"}, '\t'},
    {"RunsOfBlanksEdgesIgnored", "  1  2\t \t3  ", {"1", "2", "3"}, {"1", "2", "3"}, kBlankRuns},
    {"RunsOfBlanksAroundAQuotedCell", "a \"b  c\"\td", {"a", "\"b  c\"", "d"}, {"a", "b  c", "d"}, kBlankRuns},
    {"RunsOfBlanksOnlyBlanks", "  \t", {""}, {""}, kBlankRuns},
};

// The name field becomes part of the test's name, so it must be unique in its table and hold
// letters and digits alone, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, Splitting, ::testing::ValuesIn(kSplits),
                         [](const auto& info) { return std::string(info.param.name); });

struct ProblemCase {
  const char* name;
  std::string body;
  CsvProblem problem;
  // Counted from 0: in 1,"abc,d the open quote is in cell 1, and it swallows the second comma,
  // which leaves two cells.
  std::size_t cell;
  std::size_t cellCount;  // every cell split, after the problem too
};

class Problems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Problems, NamedWithTheirCell) {
  const ProblemCase& c = GetParam();
  std::vector<std::string_view> cells;
  const auto split = SplitCsvRecord(c.body, cells);
  ASSERT_FALSE(split.has_value());
  EXPECT_EQ(split.error().problem, c.problem);
  EXPECT_EQ(split.error().cell, c.cell);
  // The cells are filled on failure as well: the row with two problems reports cell 1, yet all
  // four of its cells are there.
  EXPECT_EQ(cells.size(), c.cellCount);
}

// A problem is judged by how the cell starts. A quote first, then more text after the closing
// quote, is kTextAfterQuote, even if that text is one blank. A quote after other bytes is
// kStrayQuote, and the three bytes of a byte order mark count as such bytes.
const ProblemCase kProblems[] = {
    {"QuoteNeverClosed", "1,\"abc,d", CsvProblem::kUnterminatedQuote, 1, 2},
    {"ClosedByADoubledQuoteOnly", "\"abc\"\"", CsvProblem::kUnterminatedQuote, 0, 1},
    {"QuoteInsidePlainCell", "1,ab\"c\",3", CsvProblem::kStrayQuote, 1, 3},
    {"TextAfterClosingQuote", "\"ab\"c,2", CsvProblem::kTextAfterQuote, 0, 2},
    {"BlankAfterClosingQuote", "1,\"ab\" ", CsvProblem::kTextAfterQuote, 1, 2},
    {"FirstOfTwoProblemsNamed", "1,2\" x,\"a\"b,4", CsvProblem::kStrayQuote, 1, 4},
    {"ByteOrderMarkBeforeAQuote", "\xEF\xBB\xBF\"sx\",sy", CsvProblem::kStrayQuote, 0, 2},
};

INSTANTIATE_TEST_SUITE_P(Cases, Problems, ::testing::ValuesIn(kProblems),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndCase {
  const char* name;
  std::string text;
  // An offset just past the line end, so it is also the length of the first record: "a,b\nc,d\n"
  // gives 4, and 8 for the last end.
  std::size_t recordEnd;  // npos: no whole record
  // 0 when no record is known to be whole.
  std::size_t lastEnd;
  // True too when the text stops right after a closing quote, because a second quote could follow
  // and keep the cell open.
  bool endsQuoted = false;
};

class RecordEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RecordEnds, OnlyLineFeedsOutsideQuotesEndRecords) {
  const EndCase& c = GetParam();
  EXPECT_EQ(CsvRecordEnd(c.text), c.recordEnd);
  EXPECT_EQ(CsvLastRecordEnd(c.text), c.lastEnd);
  EXPECT_EQ(CsvEndsInQuotedCell(c.text), c.endsQuoted);
}

// The two searches differ on a CR that is the last byte: for "a\r" the first record ends at 2,
// while the last end is 0, as that CR is held back.
const EndCase kEnds[] = {
    {"TwoPlainRecords", "a,b\nc,d\n", 4, 8},
    {"CrLf", "a\r\nb\r\n", 3, 6},
    {"UnfinishedLast", "a\nbc", 2, 2},
    {"NoLineFeed", "abc", std::string::npos, 0},
    {"LineFeedInQuotes", "\"a\nb\",c\nd\n", 8, 10},
    {"DoubledQuoteKeepsCellOpen", "\"a\"\"\nb\"\nc", 8, 8},
    {"OpenQuoteToTheEnd", "x\n\"a\nb\nc", 2, 2, true},
    // A quote inside a cell is text: the records after it are still found.
    {"StrayQuoteOpensNothing", "1,pipe 2\" long\n2,3\n4,5\n", 15, 23},
    {"StrayQuotesInEveryRow", "a\"\nb\"\nc\"", 3, 6},
    {"QuoteAfterBlanksOpens", "1, \"a\nb\"\nc\n", 9, 11},
    {"ClosedThenTextThenLineFeed", "\"a\"b\"\nc\n", 6, 8},
    {"QuoteAtTheVeryEndMayBeDoubled", "x\n\"a\"", 2, 2, true},
    // Excel's Macintosh CSV ends its lines with a CR alone.
    {"LoneCarriageReturns", "a\rb\rc", 2, 4},
    {"MixedLineEnds", "a\r\nb\rc\n", 3, 7},
    // More may follow: a LF next would make it a CR LF.
    {"CarriageReturnLastMayBeHalfACrLf", "a\nb\r", 2, 2},
    {"OnlyACarriageReturnLast", "a\r", 2, 0},
    {"CarriageReturnInQuotesIsText", "\"a\rb\",c\rd\r", 8, 8},
};

INSTANTIATE_TEST_SUITE_P(Cases, RecordEnds, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordEnds, FoundAtTheDelimiterGiven) {
  // With semicolons, a quote after a comma is inside a cell: text.
  const std::string text = "a;1,\"b\n\"c\nd\";e\nf\n";
  // Seven bytes, a;1,"b and its line feed.
  EXPECT_EQ(CsvRecordEnd(text, ';'), 7u);
  // The second record starts with a quote, so its cell runs over the line feed after c up to d"
  // and the record ends at 15; the last one ends at 17, the whole size.
  EXPECT_EQ(CsvLastRecordEnd(text, ';'), text.size());
  EXPECT_EQ(CsvRecordEnd(text, ','), 10u);  // at commas the quote opens a cell: "b\n"
}

TEST(RecordEnds, ACommentLineIsOneRecordWhateverItsQuotes) {
  const std::string text = "x\n# a, \"b\ny\n";
  const CsvDialect hashes(',', '#');
  // The text from the # on is 8 bytes with its line feed; the open quote in it has no effect.
  EXPECT_EQ(CsvRecordEnd(text.substr(2), hashes), 8u);
  EXPECT_EQ(CsvLastRecordEnd(text, hashes), text.size());
  EXPECT_FALSE(CsvEndsInQuotedCell(text, hashes));
  // Not a comment, the quote after the blank opens a cell never closed.
  EXPECT_EQ(CsvRecordEnd(text.substr(2)), std::string::npos);
  // Read as a row, the quoted cell takes in everything after it, which leaves x and its line feed
  // as the one whole record.
  EXPECT_EQ(CsvLastRecordEnd(text), 2u);
  EXPECT_TRUE(CsvEndsInQuotedCell(text));
  // Only at a record's start: a '#' inside a row is text.
  EXPECT_EQ(CsvRecordEnd("1,#,\"a\nb\"\nc\n", hashes), 10u);
}

TEST(CsvLineEnds, ACrLfCountsOnce) {
  EXPECT_EQ(CsvLineEnds("a\r\nb\rc\n\n"), 4u);
  EXPECT_EQ(CsvLineEnds("no end"), 0u);
  // A CR in last place counts here, unlike in CsvLastRecordEnd, which waits for the byte after it.
  EXPECT_EQ(CsvLineEnds("\r"), 1u);
}

TEST(CsvStandardCell, BlanksBeforeAnOpeningQuoteDropped) {
  EXPECT_EQ(CsvStandardCell(" \t\"a,b\""), "\"a,b\"");
  EXPECT_EQ(CsvStandardCell(" a b "), " a b ") << "a plain cell's blanks are its text";
  EXPECT_EQ(CsvStandardCell("\"x\""), "\"x\"");
  // The record without such blanks goes first: the flag starts false, so it has to be left that
  // way before the second call sets it.
  bool blanks = false;
  std::vector<std::string_view> cells;
  ASSERT_TRUE(SplitCsvRecord("1,\"a\",b", cells, ',', &blanks).has_value());
  EXPECT_FALSE(blanks);
  ASSERT_TRUE(SplitCsvRecord("1, \"a\",b", cells, ',', &blanks).has_value());
  EXPECT_TRUE(blanks);
}

// One line end of whichever kind comes off, and a body without one is returned as it is.
TEST(CsvRecordBody, LineEndRemoved) {
  EXPECT_EQ(CsvRecordBody("a,b\r\n"), "a,b");
  EXPECT_EQ(CsvRecordBody("a,b\n"), "a,b");
  EXPECT_EQ(CsvRecordBody("a,b"), "a,b");
  EXPECT_EQ(CsvRecordBody("\r\n"), "");
  EXPECT_EQ(CsvRecordBody("a,b\r"), "a,b");
}

TEST(CsvCell, QuotedOnlyWhereAReaderNeedsIt) {
  EXPECT_EQ(CsvCell("plain"), "plain");
  EXPECT_EQ(CsvCell(""), "");
  EXPECT_EQ(CsvCell("a,b"), "\"a,b\"");
  EXPECT_EQ(CsvCell("column sy: \"five\" is not a number"), "\"column sy: \"\"five\"\" is not a number\"");
  EXPECT_EQ(CsvCell("two\nlines"), "\"two\nlines\"");
  EXPECT_EQ(CsvCell(" padded"), "\" padded\"");
  // What needs quotes depends on the delimiter: a comma is plain text between semicolons.
  EXPECT_EQ(CsvCell("a,b", ';'), "a,b");
  EXPECT_EQ(CsvCell("a;b", ';'), "\"a;b\"");
  // Whatever is written reads back as the same text.
  for (std::string text : {"a,b", "\"", "x\"\"y", " lead", "trail\r", "\n"}) {
    const std::string cell = CsvCell(text);
    // These are views and own no text, so the written cell is kept in a named string that outlives
    // them.
    std::vector<std::string_view> cells;
    ASSERT_TRUE(SplitCsvRecord(cell, cells).has_value()) << cell;
    // A delimiter left unquoted would show here as a second cell.
    ASSERT_EQ(cells.size(), 1u);
    std::string scratch;
    EXPECT_EQ(CsvCellText(cells[0], scratch), text);
  }
}

}  // namespace
