// The batch program on the data users have every day: stray quotes,
// over-long records, spreadsheet exports, other delimiters and decimal
// commas, other column names, missing values, compressed input, and the
// messages about them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/programs/batch/BatchRun.h"

namespace {

using namespace batchrun;

using BatchOptions = BatchRun;

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

// A 100, 60, -48 state: average 80, radius sqrt(20^2 + 48^2) = 52.
constexpr const char* kRow = "100,60,-48";

// A reader that took the quote in row 1 for an opening one would swallow the rows after it. Row 1
// alone is bad, and the loop adds 2999 good ones.
TEST_F(BatchOptions, AStrayQuoteIsItsRowsErrorAlone) {
  std::string input = "id,sx,sy,txy,note\n1,2,3,4,pipe 2\" long\n";
  for (int i = 2; i <= 3000; ++i) input += std::to_string(i) + "," + kRow + ",ok\n";
  const Outcome kept = Run("--keep-going", input);
  // Status 2 tells that the run went to its end with rows failed; without --keep-going the same
  // input gives 1.
  EXPECT_EQ(kept.status, 2);
  EXPECT_EQ(kept.err, "in.csv: 1 row failed; see the column \"error\"\n");
  const auto records = Records(kept.out);
  // The header and 3000 rows: the failed row is written too, in its place.
  ASSERT_EQ(records.size(), 3001u);
  for (const auto& record : records) ASSERT_EQ(record.size(), records[0].size());
  // Column leaves the header out, so index 0 is the first data row.
  const auto note = Column(records, "note"), maxNormal = Column(records, "max_normal"), error = Column(records, "error");
  EXPECT_EQ(note[0], "pipe 2\" long") << "read back as it was";
  EXPECT_EQ(maxNormal[0], "");
  EXPECT_EQ(error[0], "cell 5 \"pipe 2\\\" long\": a quote inside a cell that does not start with one");
  // Average 80 plus radius 52 makes 132.0 in every good row.
  EXPECT_EQ(std::count(maxNormal.begin(), maxNormal.end(), "132.0"), 2999);
  EXPECT_EQ(std::count(error.begin(), error.end(), ""), 2999);

  const Outcome stopped = Run("", input);
  EXPECT_EQ(stopped.status, 1);
  EXPECT_EQ(stopped.err, "in.csv:2: cell 5 \"pipe 2\\\" long\": a quote inside a cell that does not start with one\n");
}

// The shell sends a header, a good row and a third line that opens a quote, and then yes writes
// rows without end. Should the bound not stop the program, timeout does after 60 seconds, and its
// status 124 fails the check for 1.
TEST_F(BatchOptions, AQuoteNeverClosedEndsTheRunOnceTheBoundIsRead) {
  // An endless input: only the bound ends the record, and so the run.
  const struct {
    // With no option the default bound holds: 4194304 bytes, four times the 1M of the first case.
    std::string args;
    std::string bytes;
  } bounds[] = {{"--max-record-bytes 1M", "1048576"}, {"", "4194304"}};
  for (const auto& bound : bounds) {
    const Outcome run =
        Shell("{ printf 'sx,sy,txy\\n1,2,3\\n\"x,'; yes 1,2,3; } | timeout 60 " + Program() + " " + bound.args);
    EXPECT_EQ(run.status, 1) << bound.args;
    // The line named is the one where the record starts, not the one reached when the bound was
    // met.
    EXPECT_EQ(run.err, "(standard input):3: a record longer than " + bound.bytes +
                           " bytes (--max-record-bytes), a quoted cell still open there\n");
    // The header and the row before the open quote are still written.
    EXPECT_EQ(Records(run.out).size(), 2u);
  }
}

// The long record has 308 bytes: 302 for the quoted cell and 6 for ",1,2,3". A bound of 200
// therefore falls inside the quotes, and the 400 of the last check lets the record through.
TEST_F(BatchOptions, ARecordLongerThanTheBoundEndsTheRunAtItsLine) {
  // Found inside a block as well as by the reader: the same line and
  // message whatever the threads, even keeping going.
  const std::string input = "n,sx,sy,txy\n" + Repeat("a,1,2,3\n", 100) + "\"" + std::string(300, 'x') + "\",1,2,3\n" +
                            Repeat("b,1,2,3\n", 100);
  // --keep-going does not turn this into a row's error: the status stays 1 and the rows after it
  // are not written.
  for (const std::string args : {"-j1", "-j2", "--keep-going"}) {
    const Outcome run = Run("--max-record-bytes 200 " + args, input);
    EXPECT_EQ(run.status, 1) << args;
    EXPECT_EQ(run.err,
              "in.csv:102: a record longer than 200 bytes (--max-record-bytes), a quoted cell still open there\n")
        << args;
    // The header and the 100 rows before the long record, whatever the number of threads.
    EXPECT_EQ(Records(run.out).size(), 101u) << args;
  }
  EXPECT_EQ(Run("--max-record-bytes 400", input).status, 0);
}

// Four kinds of malformed row and a good one go through one run. The width must hold for each, or
// a reader of the output would find results under the wrong names.
TEST_F(BatchOptions, EveryOutputRowHasTheHeadersCellsKeepingGoing) {
  const Outcome run = Run("--keep-going",
                          "sx,sy,txy,note\n"
                          "1,2,3,a,b,c\n"        // long
                          "1,2\n"                // short
                          "1,2\"\"x,3,n\n"       // a stray quote
                          "\"1\"x,2,3,n\n"       // text after a closing quote
                          "100,60,-48,fine\n");  // and a good row between them all
  EXPECT_EQ(run.status, 2);
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 6u);
  // The input's 4 cells, 15 results and the error column make 20. A long row is cut to the
  // header's width and a short one filled up to it.
  for (const auto& record : records) EXPECT_EQ(record.size(), 4u + 15u + 1u);
  EXPECT_EQ(Column(records, "error"),
            (std::vector<std::string>{"6 cells where the header has 4 (its last 2 not written)",
                                      "2 cells where the header has 4",
                                      "cell 2 \"2\\\"\\\"x\": a quote inside a cell that does not start with one",
                                      "cell 1 \"\\\"1\\\"x\": text after the closing quote", ""}));
  // A doubled quote stands for one quote only inside a quoted cell; in this unquoted cell both are
  // text, and the output must give both back.
  EXPECT_EQ(Column(records, "sy")[2], "2\"\"x") << "the cell's bytes read back as they were";
  EXPECT_EQ(Column(records, "max_normal")[4], "132.0");
}

// The output of one run is the input of the next, so every result name is already taken there. A
// repeated name would leave a reader unable to tell the columns apart.
TEST_F(BatchOptions, AddedColumnsNeverRepeatTheInputs) {
  const Outcome first = Run("", std::string("sx,sy,txy\n") + kRow + "\n");
  ASSERT_EQ(first.status, 0) << first.err;
  const Outcome again = Run("", first.out);
  EXPECT_EQ(again.status, 1);
  // The message names average, the first of the result columns.
  EXPECT_EQ(again.err,
            "in.csv:1: the input has a column \"average\" already, which the results would add again; --prefix names "
            "every added column (--prefix tq_ writes tq_average)\n");
  const Outcome prefixed = Run("--prefix tq_", first.out);
  ASSERT_EQ(prefixed.status, 0) << prefixed.err;
  const auto records = Records(prefixed.out);
  // The input's 3 columns, the first run's 15 results and the 15 prefixed ones; index 18 is thus
  // the first prefixed name.
  EXPECT_EQ(records[0].size(), 3u + 15u + 15u);
  EXPECT_EQ(records[0][18], "tq_average");
  // The same stresses were read again, so the results must agree text for text.
  EXPECT_EQ(Column(records, "tq_max_normal"), Column(records, "max_normal"));

  // An error column of the input's own, in any case, and --keep-going.
  const std::string withError = std::string("sx,sy,txy,Error\n") + kRow + ",old\n";
  // The input writes Error and the program error: names clash whatever their case, and the message
  // gives the program's spelling.
  const Outcome clash = Run("--keep-going", withError);
  EXPECT_EQ(clash.status, 1);
  EXPECT_EQ(clash.err,
            "in.csv:1: the input has a column \"error\" already, which the results would add again; --prefix names "
            "every added column (--prefix tq_ writes tq_error)\n");
  const Outcome named = Run("--keep-going --prefix r.", withError);
  EXPECT_EQ(named.status, 0) << named.err;
  // The prefix goes before the name as it stands, with nothing put between, and the input's own
  // Error column passes through.
  EXPECT_TRUE(named.out.starts_with("sx,sy,txy,Error,r.average,")) << named.out;
  // The error column takes the prefix too and comes last, after the results.
  EXPECT_NE(named.out.find(",r.tresca,r.error\n"), std::string::npos);
  // There is no data row here: the clash is found from the header alone. As a prefix was given
  // already, the advice is to choose another.
  EXPECT_EQ(Run("--prefix tq_", "sx,sy,txy,tq_s1\n").err,
            "in.csv:1: the input has a column \"tq_s1\" already, which the results would add again; choose another "
            "--prefix\n");
}

// Each input holds the one state 100, 60, -48, so the test can compare the results with fixed
// numbers.
struct ExportCase {
  const char* name;
  std::string input;
  std::string firstRowStart;  // the output's second line starts so: the cells as read, then average
  std::string header = "";    // the output's header before the results; empty: the input's own
};

// BatchRun is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class SpreadsheetExports : public BatchRun, public ::testing::WithParamInterface<ExportCase> {};

// Each cell is written so that a standard reader (RFC 4180) takes back the
// text the program read: as it stood, but for blanks before an opening
// quote, which such a reader would keep as text and split the cell at its
// inner commas.
TEST_P(SpreadsheetExports, ReadWithTheirCellsKept) {
  const ExportCase& c = GetParam();
  const Outcome run = Run("", c.input);
  ASSERT_EQ(run.status, 0) << run.err;
  // An input without a line feed gives its whole text here, which is why the case with lone
  // carriage returns states its header itself.
  std::string header = c.input.substr(0, c.input.find('\n'));
  // The carriage return belongs to the line end; left in, it would stand before ",average," and
  // match nothing.
  if (header.ends_with('\r')) header.pop_back();
  if (!c.header.empty()) header = c.header;
  EXPECT_TRUE(run.out.starts_with(header + ",average,")) << run.out;
  const std::string rows = run.out.substr(run.out.find('\n') + 1);
  // Average, largest and smallest normal stress and largest shear: 80, 80 + 52, 80 - 52 and 52.
  EXPECT_TRUE(rows.starts_with(c.firstRowStart + ",80.0,132.0,28.0,52.0,")) << rows;
  // A reader told of the byte-order mark takes it off before the cells.
  const std::string mark = "\xEF\xBB\xBF";
  // With the mark left on, the first cell would no longer start with its quote.
  const auto records = Records(run.out.starts_with(mark) ? run.out.substr(mark.size()) : run.out);
  ASSERT_EQ(records.size(), 2u);
  // Holds for the rows with trailing commas too: cells left over there must not push the results
  // to the right.
  EXPECT_EQ(records[0].size(), records[1].size());
}

// Empty cells past the header's width are dropped, where cells with text in them would fail the
// row. If the header ends in a comma too, the empty column is a real one and stays. Blanks go only
// before an opening quote: "100, 60" keeps its blank, while the blank in front of a quoted "60" is
// lost.
const ExportCase kExports[] = {
    {"ByteOrderMarkThenQuotedName", "\xEF\xBB\xBF\"sx\",\"sy\",\"txy\"\r\n100,60,-48\r\n", "100,60,-48"},
    {"BlanksAfterTheCommas", "\"sx\", \"sy\", \"txy\"\n100, 60, -48\n", "100, 60, -48", "\"sx\",\"sy\",\"txy\""},
    {"TrailingCommaOnRows", "sx,sy,txy\n100,60,-48,\n", "100,60,-48"},
    {"TrailingCommas", "sx,sy,txy\n100,60,-48,,,\n", "100,60,-48"},
    {"TrailingCommaInTheHeaderToo", "sx,sy,txy,\n100,60,-48,\n", "100,60,-48,"},
    {"CellsInTheirStandardForm", "id,sx,note,sy,txy\n\" a \",100, \"x,y\"\"\",60,-48\n",
     "\" a \",100,\"x,y\"\"\",60,-48"},
    {"QuotedNumbers", "sx,sy,txy\n\"100\", \"60\",\"-48\"\n", "\"100\",\"60\",\"-48\""},
    {"LoneCarriageReturns", "sx,sy,txy\r100,60,-48\r", "100,60,-48", "sx,sy,txy"},
};

INSTANTIATE_TEST_SUITE_P(Cases, SpreadsheetExports, ::testing::ValuesIn(kExports),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell can hold line ends, terminal codes or thousands of bytes; quoted in a message it must
// neither break the line nor flood it.
TEST_F(BatchOptions, CellsInMessagesAreOneShortLine) {
  // The length is given because a string made from the literal alone would end at the null byte.
  const std::string control = std::string("4\0", 2);
  const Outcome run = Run("--keep-going",
                          "sx,sy,txy\n"
                          "1,\"a\nb\x1b[31m\",3\n" +
                              control + ",2,3\n1,2," + std::string(5000, 'x') + "\n1,2," + Repeat("\xC3\xA9", 3000) +
                              "\n");
  EXPECT_EQ(run.status, 2);
  const auto error = Column(Records(run.out), "error");
  ASSERT_EQ(error.size(), 4u);
  // The line end and the escape byte are spelled out as \n and \x1b, so the message has no control
  // byte left.
  EXPECT_EQ(error[0], "column sy: \"a\\nb\\x1b[31m\" is not a number");
  EXPECT_EQ(error[1], "column sx: \"4\\x00\" is not a number") << "a control byte is no blank";
  // 5000 letters shrink to the first 30 bytes, three dots and the last 30.
  EXPECT_EQ(error[2], "column txy: \"" + std::string(30, 'x') + "..." + std::string(30, 'x') + "\" is not a number");
  // Cut in the middle between characters, never inside one.
  const std::string& accents = error[3];
  EXPECT_LT(accents.size(), 100u);
  EXPECT_NE(accents.find("\xC3\xA9...\xC3\xA9"), std::string::npos) << accents;
  // Each accented letter is the byte pair C3 A9, so a cut through one would leave the two counts
  // unequal.
  EXPECT_EQ(std::count(accents.begin(), accents.end(), '\xC3'), std::count(accents.begin(), accents.end(), '\xA9'));

  const Outcome stopped = Run("", "sx,sy,txy\n1,\"a\nb\x1b[31m\",3\n");
  EXPECT_EQ(stopped.err, "in.csv:2: column sy: \"a\\nb\\x1b[31m\" is not a number\n");
}

// Each refusal: the whole of standard error, exit status 1, nothing written.
struct RefusalCase {
  const char* name;
  std::string args;
  std::string input;
  std::string message;
};

// Uses the same pairing of fixture and parameter as the exports above.
class Refusals : public BatchRun, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(Refusals, SaySoInOneMessage) {
  const RefusalCase& c = GetParam();
  const Outcome run = Run(c.args, c.input);
  EXPECT_EQ(run.status, 1);
  // The whole text is compared, so a second message or a stray warning fails the case as well.
  EXPECT_EQ(run.err, c.message + "\n");
  EXPECT_EQ(run.out, "");
}

// A fault in the options alone is reported under the program's name; one that shows only against
// the input is reported under the file's, with the line where there is one. --select is of the
// second kind, since the results on offer depend on the header. Names match in any case: s1,S1 is
// one result twice, and sx=SY meets the sy that is still read under its own name. The quotes in
// the arguments are for the shell, which would otherwise end the command at a semicolon.
const RefusalCase kRefusals[] = {
    {"UnknownOptionWithTheProgramsName", "--no-such", "sx,sy,txy\n",
     "tensorquadrantix-batch: The following argument was not expected: --no-such\nRun with --help for more "
     "information."},
    {"ModulusOutOfRange", "--E 1e400 --nu 0.3", "ea,eb,ec\n", "tensorquadrantix-batch: --E: \"1e400\" is out of range"},
    {"MicrostrainWithStresses", "--microstrain", "sx,sy,txy\n",
     "in.csv:1: --microstrain applies to the strain columns ea, eb, ec, and the header has the stress columns instead"},
    {"RosetteWithStresses", "--rosette 0,60,120", "sx,sy,txy\n",
     "in.csv:1: --rosette applies to the strain columns ea, eb, ec, and the header has the stress columns instead"},
    {"DelimiterOfTwoBytes", "-d ';;'", "sx,sy,txy\n",
     "tensorquadrantix-batch: --delimiter: \";;\" is not one byte other than a quote, a line end or a part of a "
     "number (a tab may be written \\t)"},
    {"DelimiterInNumbers", "-d e", "sx,sy,txy\n",
     "tensorquadrantix-batch: --delimiter: \"e\" is not one byte other than a quote, a line end or a part of a "
     "number (a tab may be written \\t)"},
    {"DecimalCommaBetweenCommas", "--decimal-comma", "sx,sy,txy\n",
     "tensorquadrantix-batch: --decimal-comma: the cells are separated by commas too; give their delimiter, e.g. -d "
     "';'"},
    {"SemicolonsReadAtCommas", "", "sx;sy;txy\n1,5;2;3\n",
     "in.csv:1: the header has neither the stress columns sx, sy, txy nor the strain columns ea, eb, ec; its cells "
     "seem separated by \";\": give -d ';' (and --decimal-comma for numbers such as 2,5)"},
    {"TabsReadAtCommas", "", "sx\tsy\ttxy\n",
     "in.csv:1: the header has neither the stress columns sx, sy, txy nor the strain columns ea, eb, ec; its cells "
     "seem separated by \"\\t\": give -d '\\t'"},
    {"MappedColumnMissing", "--columns sx=S11", "sx,sy,txy\n",
     "in.csv:1: the header lacks the columns S11 (--columns sx=S11)"},
    {"MappingNoColumn", "--columns sxx=S11", "sx,sy,txy\n",
     "tensorquadrantix-batch: --columns: \"sxx=S11\" is not COLUMN=NAME with COLUMN one of sx, sy, txy, angle, sz, "
     "tyz, tzx, ea, eb, ec"},
    {"MappingOneColumnTwice", "--columns sx=A,sx=B", "sx,sy,txy\n", "tensorquadrantix-batch: --columns names sx twice"},
    {"TwoColumnsOneName", "--columns sx=SY", "sx,sy,txy\n",
     "tensorquadrantix-batch: --columns: sx and sy would both read the column \"sy\""},
    {"EmptyPolicyUnknown", "--empty maybe", "sx,sy,txy\n",
     "tensorquadrantix-batch: --empty: maybe not in {error,zero,skip}\nRun with --help for more information."},
    {"SelectNoResult", "--select von_mises,e1", "sx,sy,txy\n",
     "in.csv:1: --select: \"e1\" is no result of this input; it gives average, max_normal, min_normal, max_shear, "
     "principal_angle, max_shear_angle, rotated_normal_x, rotated_normal_y, rotated_shear, s1, s2, s3, "
     "abs_max_shear, von_mises, tresca"},
    {"SelectTwice", "--select s1,S1", "sx,sy,txy\n", "in.csv:1: --select names s1 twice"},
    {"NoRecordBytes", "--max-record-bytes 0", "sx,sy,txy\n",
     "tensorquadrantix-batch: --max-record-bytes: \"0\" is not a count of bytes from 1 to 1T (K, M, G allowed)"},
    {"BlanksReadAtCommas", "", "  sx   sy   txy\n",
     "in.csv:1: the header has neither the stress columns sx, sy, txy nor the strain columns ea, eb, ec; its cells "
     "seem separated by blanks: give --whitespace"},
    {"SetForAColumnTheInputHas", "--set txy=0", "sx,sy,TXY\n",
     "in.csv:1: --set txy: the header has the column TXY already"},
    {"SkipPastTheEnd", "--skip 3", "# one\nsx,sy,txy\n",
     "in.csv: the input ends within the 3 lines --skip passes over (no header line)"},
    {"NamesLackingAColumn", "--names sx,sy", "1,2\n", "in.csv:1: --names: the header lacks the columns txy"},
    {"OnlyCommentsNoHeader", "--comment '#'", "# sx,sy,txy\n#\n", "in.csv: the input is empty (no header line)"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Refusals, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchOptions, AClosedStandardInputIsNotAnEmptyOne) {
  // The shell's <&- starts the program with descriptor 0 closed. The next file opened would be
  // given that number, so the closed input has to be told from an empty or readable one.
  const Outcome run = Shell(Program() + " -o out.csv <&-");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tensorquadrantix-batch: cannot read the standard input: it is closed\n");
  // The refused run leaves no output file behind, though -o named one.
  EXPECT_FALSE(fs::exists(dir_ / "out.csv"));
}

// Help is asked for, so it goes to standard output with status 0. The texts are looked for as
// substrings: the wording around them may change, but a line break inside one fails the test.
TEST_F(BatchOptions, HelpNamesTheColumnsAndTheExitStatuses) {
  const Outcome help = Shell(Program() + " -h");
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"sx, sy, txy", "ea, eb, ec", "angle, sz, tyz, tzx", "Exit status: 0", "1 an error",
                           "2 --keep-going", "--delimiter", "--decimal-comma", "--columns", "--empty", "--select",
                           "--prefix", "--max-record-bytes", "--comment", "--skip", "--names", "--whitespace", "--set",
                           "--skip 2 --comment '#' --whitespace"})
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
}

// A solver's result table as it comes: a preamble that is no CSV (a quote
// left open), comment lines with quotes, cells aligned by runs of blanks,
// no shear column. Its cells are written back as CSV.
TEST_F(BatchOptions, SolverTablesReadAsTheyCome) {
  const std::string table =
      "** Solver 2.1, job \"bracket\n"
      "** units: MPa\n"
      "# node, \"S11\" and S22 at the nodes\n"
      "   Node        S11        S22\n"
      "      1      100.0       60.0   \n"
      "\n"
      "# a comment between rows, \"open\n"
      "\t  2\t  1.5E+02    -3.0\n"
      "      3      \"x y\"      1.0\n";
  // --skip goes by lines and --comment by the mark at a line's start. --set gives txy a constant,
  // as the table has no such column.
  const std::string args = "--skip 2 --comment '#' --whitespace --columns sx=S11,sy=S22 --set txy=0";
  const Outcome run = Run(args + " --keep-going", table);
  EXPECT_EQ(run.status, 2) << run.err;
  const auto records = Records(run.out);
  ASSERT_EQ(records.size(), 4u) << run.out;
  EXPECT_EQ(records[0][0], "Node");
  // Index 3 follows Node, S11 and S22 directly: the txy that was set is not written as a column.
  EXPECT_EQ(records[0][3], "average");
  EXPECT_EQ(Column(records, "Node"), (std::vector<std::string>{"1", "2", "3"}));
  // Runs of blanks are one delimiter, and those at either end of a line make no cell; otherwise
  // Node would be empty and the first row too long.
  EXPECT_EQ(Column(records, "S22"), (std::vector<std::string>{"60.0", "-3.0", "1.0"}));
  // (100, 60, 0) and (150, -3, 0): principal already, the shear set to zero.
  EXPECT_EQ(Column(records, "max_normal"), (std::vector<std::string>{"100.0", "150.0", ""}));
  EXPECT_EQ(Column(records, "min_normal"), (std::vector<std::string>{"60.0", "-3.0", ""}));
  EXPECT_EQ(Column(records, "error")[2], "column S11: \"x y\" is not a number");
  EXPECT_TRUE(run.out.find("\n3,x y,1.0,") != std::string::npos) << "a cell quoted for its blank need not be now";
  // Line numbers count every line of the file, the skipped and the comments.
  const Outcome stopped = Run(args, table);
  EXPECT_EQ(stopped.status, 1);
  // The bad cell is on the ninth line of the table, though it is only the third row of data.
  EXPECT_EQ(stopped.err, "in.csv:9: column S11: \"x y\" is not a number\n");

  // Without a header line: the names given, the first line a row.
  const Outcome named = Run("--names id,sx,sy,txy", "a,100,60,-48\r\nb,50,50,0\r\n");
  ASSERT_EQ(named.status, 0) << named.err;
  const auto rows = Records(named.out);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1], "sx");
  EXPECT_EQ(Column(rows, "average"), (std::vector<std::string>{"80.0", "50.0"}));
  // With the names given, an empty input is a table without rows: status 0 and a header. Without
  // them it is refused for lack of a header line.
  const Outcome none = Run("--names sx,sy,txy --select s1", "");
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.out, "sx,sy,txy,s1\n");
}

// What Python's csv module, a standard reader, makes of the output: the
// rows the program wrote, each as wide as the header, whatever line ends and
// lenient quotes the input had.
TEST_F(BatchOptions, OutputReadBackByAStandardReader) {
  // Line ends of three kinds are mixed in one file, so the line end has to be found anew for each
  // record.
  Write(dir_ / "in.csv",
        "id,sx,sy,txy,note\r"
        "1,100,60,-48,a\rb\r"                    // a CR inside an unquoted cell ends its line
        "2, \"100\",60,-48, \"x,y\"\r\n"          // blanks before opening quotes
        "3,100,60,-48,\"two\rlines\"\n"            // a CR in a quoted cell is its text
        "4,50,50,0,\"say \"\"hi\"\"\"\r");
  const Outcome run = Shell(Program() + " --keep-going in.csv -o out.csv");
  // The line "b" has one cell where the header has 5, so one row fails and the status is 2.
  EXPECT_EQ(run.status, 2) << run.err;
  // newline='' stops Python from translating line ends, which would alter the carriage return
  // inside the quoted cell; encode() makes that byte visible in the printed text. Row 0 is the
  // header and row 2 the failed "b", so rows 3 to 5 are ids 2 to 4.
  const Outcome read = Shell(
      "python3 -c \"import csv; rows = list(csv.reader(open('out.csv', newline=''))); "
      "print(len(rows), sorted(set(map(len, rows))), rows[3][4], rows[4][4].encode(), rows[5][4])\"");
  ASSERT_EQ(read.status, 0) << read.err;
  // The header, five rows (the line "b" is one of its own, failed), 5 + 15 + 1 cells each.
  EXPECT_EQ(read.out, "6 [21] x,y b'two\\rlines' say \"hi\"\n");
}

// The decimal comma holds for the numbers read and for those written, while the semicolon
// separates the cells on both sides.
TEST_F(BatchOptions, SemicolonsAndDecimalCommasInAndOut) {
  const Outcome run = Run("-d ';' --decimal-comma", "id;sx;sy;txy\nA;100,5;60;-48\nB;1e2;6,0e1;-48\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = Records(run.out, ';');
  ASSERT_EQ(records.size(), 3u);
  // 4 cells and 15 results, with no error column since --keep-going is not given.
  EXPECT_EQ(records[0].size(), 19u);
  // (100,5 + 60) / 2 is 80,25; in the second row 1e2 and 6,0e1 are 100 and 60, hence 80,0.
  EXPECT_EQ(Column(records, "average"), (std::vector<std::string>{"80,25", "80,0"}));
  EXPECT_EQ(Column(records, "max_normal")[1], "132,0");
  // Input cells are copied as text, not written anew from the number: 1e2 stays 1e2.
  EXPECT_EQ(Column(records, "sx"), (std::vector<std::string>{"100,5", "1e2"}));
  // Selected results found at the delimiter, not at their decimal commas:
  // the same texts as in the whole output.
  const Outcome selected = Run("-d ';' --decimal-comma --select max_normal,average", "sx;sy;txy\n100,5;60;-48\n");
  // max_normal is taken from the run above, so the selected text must match the full output to the
  // last digit.
  EXPECT_EQ(selected.out, "sx;sy;txy;max_normal;average\n100,5;60;-48;" + Column(records, "max_normal")[0] + ";80,25\n");

  const Outcome noComma = Run("-d ';'", "sx;sy;txy\n1,5;2;3\n");
  // The hint fits this cell, which would be a number if the comma were the decimal separator.
  EXPECT_EQ(noComma.err,
            "in.csv:2: column sx: \"1,5\" is not a number (--decimal-comma reads a comma before the fraction)\n");

  // A tab spelled out, or given as itself.
  for (const std::string tab : {"-d '\\t'", "-d tab", "--delimiter '\t'"}) {
    const Outcome tabs = Run(tab, "note\tsx\tsy\ttxy\na,b\t100\t60\t-48\n");
    ASSERT_EQ(tabs.status, 0) << tab << tabs.err;
    EXPECT_TRUE(tabs.out.starts_with("note\tsx\tsy\ttxy\taverage\tmax_normal\t")) << tab;
    // With tabs between the cells, the comma in "a,b" is plain text and needs no quotes.
    EXPECT_NE(tabs.out.find("\na,b\t100\t60\t-48\t80.0\t132.0\t28.0\t52.0\t"), std::string::npos) << tab;
  }
}

TEST_F(BatchOptions, ColumnsFoundByTheNamesGiven) {
  // Blanks around the names and the equals signs are ignored, and s12 finds S12 whatever the case.
  const Outcome run = Run("--columns 'sx=S11, sy = S22,txy=s12'", "sx,S11,S22,S12\nkept,100,60,-48\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto records = Records(run.out);
  // Once sx is read from S11, the input's own sx is an ordinary column, so a text that is no
  // number does not fail the row.
  EXPECT_EQ(Column(records, "sx"), (std::vector<std::string>{"kept"})) << "an unmapped sx passes through";
  EXPECT_EQ(Column(records, "max_normal"), (std::vector<std::string>{"132.0"}));
}

TEST_F(BatchOptions, MissingValuesByPolicy) {
  // Row 1 has nothing in sy and row 2 two blanks; both count as missing.
  const std::string input = "id,sx,sy,txy\n1,100,,-48\n2,100,  ,-48\n3,100,60,-48\n";
  const Outcome error = Run("", input);
  EXPECT_EQ(error.status, 1);
  // The default policy is an error, and the message names the options that would take the row.
  EXPECT_EQ(error.err, "in.csv:2: column sy is empty (--empty zero or skip takes it)\n");

  // (100, 0, -48): average 50, radius sqrt(50^2 + 48^2).
  const Outcome zero = Run("--empty zero", input);
  ASSERT_EQ(zero.status, 0) << zero.err;
  const auto zeros = Records(zero.out);
  EXPECT_EQ(Column(zeros, "average"), (std::vector<std::string>{"50.0", "50.0", "80.0"}));
  // Zero goes into the calculation only; the output shows the cell as it was read.
  EXPECT_EQ(Column(zeros, "sy"), (std::vector<std::string>{"", "  ", "60"})) << "the cells as they were";
  EXPECT_NEAR(std::stod(Column(zeros, "max_normal")[0]), 119.31089380465383, 1e-12);

  // A skipped row is still written, with its results and its error cell empty, so rows of input
  // and output keep matching.
  const Outcome skip = Run("--empty skip --keep-going", input);
  EXPECT_EQ(skip.status, 0) << "a skipped row is no failure";
  const auto skipped = Records(skip.out);
  for (const auto& record : skipped) EXPECT_EQ(record.size(), 4u + 15u + 1u);
  EXPECT_EQ(Column(skipped, "average"), (std::vector<std::string>{"", "", "80.0"}));
  EXPECT_EQ(Column(skipped, "error"), (std::vector<std::string>{"", "", ""}));
}

// The order of --select decides the order of the columns: von_mises comes before s1, though the
// full output has them the other way round.
TEST_F(BatchOptions, SelectedResultsInTheOrderGiven) {
  // von Mises of (132, 28, 0): sqrt(132^2 - 132 * 28 + 28^2).
  const Outcome run = Run("--select 'von_mises, S1' --keep-going", std::string("sx,sy,txy\n") + kRow + "\nx,1,2\n");
  EXPECT_EQ(run.status, 2);
  // S1 is written as s1, the program's own spelling. The error column follows the selected ones,
  // and its message is quoted with its quotes doubled, as CSV asks.
  EXPECT_EQ(run.out,
            "sx,sy,txy,von_mises,s1,error\n100,60,-48,120.46576277100478,132.0,\n"
            "x,1,2,,,\"column sx: \"\"x\"\" is not a number\"\n");
  // Here gxy is 2 * 300 - 500 + 200 = 300 and ex - ey is 500 + 200 = 700.
  const Outcome strains = Run("--select principal_strain_angle,e1", "ea,eb,ec\n500,300,-200\n");
  ASSERT_EQ(strains.status, 0) << strains.err;
  const auto records = Records(strains.out);
  EXPECT_EQ(records[0], (std::vector<std::string>{"ea", "eb", "ec", "principal_strain_angle", "e1"}));
  // Half the angle whose tangent is gxy / (ex - ey) = 300 / 700.
  EXPECT_NEAR(std::stod(records[1][3]), 11.599295256824094, 1e-9);
}

TEST_F(BatchOptions, GzipReadWhereverItComesFrom) {
  std::string rows;
  // The first number runs from -350.5 to 349.5 and the second from 0 to 89, so the rows differ and
  // one lost or moved would show in the output.
  for (int i = 0; i < 20000; ++i) rows += std::to_string(i % 700 - 350) + ".5," + std::to_string(i % 90) + ",-48\n";
  // The cut falls inside a row: ten rows of 13 bytes and 62 of 14 make 998, so the first part ends
  // two bytes into the next row. The second gzip member must therefore carry on in the middle of a
  // line.
  Write(dir_ / "head.csv", "sx,sy,txy\n" + rows.substr(0, 1000));
  Write(dir_ / "rest.csv", rows.substr(1000));
  // The same bytes uncompressed give the output that the compressed runs are measured against.
  const Outcome plain = Shell("cat head.csv rest.csv | " + Program());
  ASSERT_EQ(plain.status, 0) << plain.err;
  // Two gzip members, as `cat a.gz b.gz` makes them, read as one stream.
  ASSERT_EQ(Shell("gzip -c head.csv > in.csv.gz && gzip -c rest.csv >> in.csv.gz && cp in.csv.gz packed").status, 0);
  // By name, by a name without the .gz ending, redirected and through a pipe: gzip has to be known
  // by its content, as the last three give no ending to go by.
  for (const std::string& command : {Program() + " in.csv.gz", Program() + " packed", Program() + " < in.csv.gz",
                                    "cat in.csv.gz | " + Program() + " -"}) {
    const Outcome run = Shell(command);
    EXPECT_EQ(run.status, 0) << command << run.err;
    // Compared inside EXPECT_TRUE, so a failure prints the command and not two outputs of 20000
    // rows.
    EXPECT_TRUE(run.out == plain.out) << command;
  }
  // The first 100 bytes end inside the gzip data. That must be an error, not a shorter table taken
  // for a whole one.
  const Outcome cut = Shell("head -c 100 in.csv.gz | " + Program());
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err, "tensorquadrantix-batch: cannot read \"(standard input)\": the gzip data is cut off\n");
  // 20 bytes keep the gzip header whole, 10 fixed bytes and the stored name head.csv with its
  // null, so the fault lies in the compressed data after it, where zeros follow.
  const Outcome corrupt = Shell("{ head -c 20 in.csv.gz; head -c 200 /dev/zero; } | " + Program());
  EXPECT_EQ(corrupt.status, 1);
  EXPECT_TRUE(corrupt.err.starts_with("tensorquadrantix-batch: cannot read \"(standard input)\": the gzip data is "
                                      "corrupt"))
      << corrupt.err;
}

}  // namespace
