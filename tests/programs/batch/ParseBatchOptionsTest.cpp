// The batch program's command line read without starting the program: the
// settings each option gives, and each refusal with its whole message.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "programs/batch/BatchOptions.h"

using namespace tq::batch;

namespace {

// Runs the parser as main would, with the program's name in front as argv[0]. The result holds
// either the options or an OptionsExit with a status and the texts for the two output streams.
tl::expected<BatchOptions, OptionsExit> Parse(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"tensorquadrantix-batch"};
  // The pointers lead into the strings of args, which the caller keeps alive until the parser has
  // returned. No null pointer follows the last one, so the count is what bounds the array.
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  return ParseBatchOptions(static_cast<int>(argv.size()), argv.data());
}

// What a run without options does; the bound on a record is 4 MiB as the
// manual says, whatever BatchSettings starts with.
BatchOptions With(const std::function<void(BatchOptions&)>& change) {
  BatchOptions options;
  options.settings.maxRecordBytes = std::size_t{4} << 20;
  // Runs after the bound is set, so a case may replace it, as those for --max-record-bytes do.
  change(options);
  return options;
}

// Compares field by field, so that a failure names the setting as well as the case. A setting that
// is not listed here is not compared: one added to the options needs its own line, or a wrong
// value in it goes unnoticed.
void ExpectSame(const BatchOptions& got, const BatchOptions& wanted, const std::string& proves) {
  const BatchSettings &g = got.settings, &w = wanted.settings;
  EXPECT_EQ(got.input, wanted.input) << proves;
  EXPECT_EQ(got.output, wanted.output) << proves;
  EXPECT_EQ(got.noHeaderOut, wanted.noHeaderOut) << proves;
  EXPECT_EQ(got.jobs, wanted.jobs) << proves;
  EXPECT_EQ(got.part, wanted.part) << proves;
  EXPECT_EQ(got.parts, wanted.parts) << proves;
  EXPECT_EQ(g.rosette, w.rosette) << proves;
  EXPECT_EQ(g.rosetteGiven, w.rosetteGiven) << proves;
  EXPECT_EQ(g.microstrain, w.microstrain) << proves;
  EXPECT_EQ(g.elastic, w.elastic) << proves;
  // Exact comparison of floating-point values is enough here, because both sides are the nearest
  // double to the same decimal number: 2.1e5 as typed and 210000 as wanted are equal.
  EXPECT_EQ(g.youngsModulus, w.youngsModulus) << proves;
  EXPECT_EQ(g.poissonsRatio, w.poissonsRatio) << proves;
  EXPECT_EQ(g.keepGoing, w.keepGoing) << proves;
  EXPECT_EQ(g.delimiter, w.delimiter) << proves;
  EXPECT_EQ(g.decimalComma, w.decimalComma) << proves;
  EXPECT_EQ(g.empty, w.empty) << proves;
  EXPECT_EQ(g.columnNames, w.columnNames) << proves;
  EXPECT_EQ(g.select, w.select) << proves;
  EXPECT_EQ(g.prefix, w.prefix) << proves;
  EXPECT_EQ(g.maxRecordBytes, w.maxRecordBytes) << proves;
  EXPECT_EQ(g.whitespace, w.whitespace) << proves;
  EXPECT_EQ(g.comment, w.comment) << proves;
  EXPECT_EQ(g.skipLines, w.skipLines) << proves;
  EXPECT_EQ(g.names, w.names) << proves;
  EXPECT_EQ(g.constants, w.constants) << proves;
  EXPECT_EQ(g.criteria, w.criteria) << proves;
  // Compared in each case, those without any strength included, so a strength that was set by an
  // unrelated option would show.
  const tq::analysis::Material &gm = g.material, &wm = w.material;
  EXPECT_EQ(gm.yieldStrength, wm.yieldStrength) << proves;
  EXPECT_EQ(gm.yieldTension, wm.yieldTension) << proves;
  EXPECT_EQ(gm.yieldCompression, wm.yieldCompression) << proves;
  EXPECT_EQ(gm.ultimateTension, wm.ultimateTension) << proves;
  EXPECT_EQ(gm.ultimateCompression, wm.ultimateCompression) << proves;
  EXPECT_EQ(gm.cohesion, wm.cohesion) << proves;
  EXPECT_EQ(gm.frictionAngle, wm.frictionAngle) << proves;
  EXPECT_EQ(gm.porePressure, wm.porePressure) << proves;
}

// A command line and the complete options it has to give, not just the ones it changes.
struct Accepted {
  const char* proves;
  std::vector<std::string> args;
  BatchOptions wanted;
};

// Every case starts from the defaults and changes what its arguments should change. Comparing the
// whole result then proves two things at once: the option reached its setting, and it left the
// other compared settings alone.
TEST(ParseBatchOptions, EachOptionSetsItsOwnSetting) {
  const Accepted cases[] = {
      {"nothing given: standard input and output, every default", {}, With([](BatchOptions&) {})},
      {"files, threads and no header", {"in.csv", "-o", "out.csv", "-j", "3", "--no-header-out"},
       With([](BatchOptions& o) {
         o.input = "in.csv";
         o.output = "out.csv";
         o.jobs = 3;
         o.noHeaderOut = true;
       })},
      {"strengths give their criteria, in the order of their columns",
       {"--sut", "150", "--suc", "500", "--sy", "250", "--cohesion", "0", "--friction-angle", "35",
        "--pore-pressure", "-4"},
       With([](BatchOptions& o) {
         using tq::analysis::Criterion;
         // The arguments put --sut before --sy, while the wanted criteria begin with von Mises and
         // Tresca: their order is fixed and does not follow the command line.
         tq::analysis::Material& m = o.settings.material;
         m.yieldStrength = 250;
         m.ultimateTension = 150;
         m.ultimateCompression = 500;
         // Zero is a value given, not a missing one: kMohrCoulomb is still wanted among the
         // criteria.
         m.cohesion = 0;
         m.frictionAngle = 35;
         // A negative pore pressure is accepted, and the leading minus must not be taken for the
         // start of another option.
         m.porePressure = -4;
         o.settings.criteria = {Criterion::kVonMises,     Criterion::kTresca,    Criterion::kBrittleCoulombMohr,
                                Criterion::kModifiedMohr, Criterion::kMaxNormal, Criterion::kMohrCoulomb};
       })},
      {"\"-\" for both streams stays as given", {"-", "--output", "-"},
       With([](BatchOptions& o) { o.output.push_back('-'); })},
      {"failed rows kept, names prefixed, results selected with blanks trimmed",
       {"--keep-going", "--prefix", "tq_", "--select", " von_mises , S1,e1"}, With([](BatchOptions& o) {
         o.settings.keepGoing = true;
         o.settings.prefix = "tq_";
         // The blanks around each name go, but its letter case stays: S1 is not folded to s1 at
         // this stage.
         o.settings.select = {"von_mises", "S1", "e1"};
       })},
      {"semicolons and decimal commas", {"-d", ";", "--decimal-comma"}, With([](BatchOptions& o) {
         // Both options are needed together: with the default delimiter a decimal comma is
         // refused, since one byte would then both split numbers and belong to them.
         o.settings.delimiter = ';';
         o.settings.decimalComma = true;
       })},
      {"a tab written \\t", {"-d", "\\t"}, With([](BatchOptions& o) { o.settings.delimiter = '\t'; })},
      {"a tab written tab", {"--delimiter", "tab"}, With([](BatchOptions& o) { o.settings.delimiter = '\t'; })},
      {"columns named, blanks around the names trimmed", {"--columns", "sx=S11, sy = S22 ,ec=Gauge C"},
       With([](BatchOptions& o) {
         o.settings.columnNames[kSx] = "S11";
         o.settings.columnNames[kSy] = "S22";
         // Trimming reaches the ends of the name alone; the blank inside Gauge C is part of it.
         o.settings.columnNames[kEc] = "Gauge C";
       })},
      {"a column named as another's own name once that one is renamed", {"--columns", "sx=sy,sy=S22"},
       With([](BatchOptions& o) {
         // Clashes have to be looked for after all the renames are in. sx=SY alone is refused
         // because sy still reads that column, whereas here sy has moved to S22, so the name is
         // free.
         o.settings.columnNames[kSx] = "sy";
         o.settings.columnNames[kSy] = "S22";
       })},
      {"missing values as zero", {"--empty", "zero"},
       With([](BatchOptions& o) { o.settings.empty = EmptyCells::kZero; })},
      {"missing values skip the row", {"--empty", "skip"},
       With([](BatchOptions& o) { o.settings.empty = EmptyCells::kSkip; })},
      {"a bound in kibibytes", {"--max-record-bytes", "64k"},
       With([](BatchOptions& o) { o.settings.maxRecordBytes = 65536; })},
      {"a bound in plain bytes", {"--max-record-bytes", "100"},
       With([](BatchOptions& o) { o.settings.maxRecordBytes = 100; })},
      {"the largest bound", {"--max-record-bytes", "1024G"},
       With([](BatchOptions& o) { o.settings.maxRecordBytes = std::size_t{1} << 40; })},
      {"a rosette in microstrain with Hooke's law",
       {"--rosette", "0,60,120", "--microstrain", "--E", "200000", "--nu", "0.3"}, With([](BatchOptions& o) {
         o.settings.rosette = {0, 60, 120};
         // Kept apart from the angles because they cannot tell: 0,45,90 typed by the user equals
         // the default, and a later case asks for just this flag to change.
         o.settings.rosetteGiven = true;
         o.settings.microstrain = true;
         // No option of its own sets this; it follows from --E and --nu, which are accepted as a
         // pair.
         o.settings.elastic = true;
         o.settings.youngsModulus = 200000;
         o.settings.poissonsRatio = 0.3;
       })},
      {"the last of twelve parts", {"--part", "12/12"}, With([](BatchOptions& o) {
         // Parts are counted from 1, so 12 of 12 is the last one and 0 is refused.
         o.part = 12;
         o.parts = 12;
       })},
      {"one part, the whole input", {"--part", "1/1"}, With([](BatchOptions& o) { o.part = o.parts = 1; })},
      {"the default rosette given is still given", {"--rosette", "0,45,90"},
       With([](BatchOptions& o) { o.settings.rosetteGiven = true; })},
      {"a solver's table: preamble, comments, blank-separated cells, shear and sz set",
       {"--skip", "3", "--comment", "#", "--whitespace", "--set", "txy=0, sz = -1.5e2"}, With([](BatchOptions& o) {
         o.settings.skipLines = 3;
         o.settings.comment = '#';
         // The delimiter keeps its default here. --whitespace is about the cells read, while the
         // cells written are still separated by the delimiter, which is why it does not make
         // --decimal-comma acceptable without -d.
         o.settings.whitespace = true;
         o.settings.constants[kTxy] = 0.0;
         // The pair is cut at the comma and then at the equals sign, with blanks around both
         // pieces dropped, so " sz = -1.5e2" gives -150.
         o.settings.constants[kSz] = -150.0;
       })},
      {"the names of a file without a header, trimmed", {"--names", "id, sx,sy ,txy"},
       With([](BatchOptions& o) { o.settings.names = {"id", "sx", "sy", "txy"}; })},
      {"elastic constants", {"--E", "2.1e5", "--nu", "0.5"}, With([](BatchOptions& o) {
         o.settings.elastic = true;
         o.settings.youngsModulus = 210000;
         // The upper limit itself is accepted; 0.6 is among the refusals.
         o.settings.poissonsRatio = 0.5;
       })},
  };
  for (const Accepted& c : cases) {
    const auto got = Parse(c.args);
    // GoogleTest evaluates the streamed text on failure alone, so error() is not called on a
    // result that holds options. The assertion also has to end the test here, since the next line
    // dereferences the result.
    ASSERT_TRUE(got) << c.proves << ": " << got.error().err;
    ExpectSame(*got, c.wanted, c.proves);
  }
}

// A command line that must not be accepted and everything the user is then told.
struct Refusal {
  const char* proves;
  std::vector<std::string> args;
  // Compared as a whole, prefix and final line feed included, so a reworded message must be
  // changed here too.
  std::string err;  // the whole of standard error
};

// Stands in front of each message, not just once per run: where --E and --nu are both no numbers,
// two lines come out and each has it.
const std::string kName = "tensorquadrantix-batch: ";
// Ends some refusals but not all. An unknown option, a missing partner or a bad --jobs count
// carries this hint, while a value of the wrong form, such as a rosette of two angles, ends with a
// plain line feed. It begins with a line feed because the message before it has none.
const std::string kMoreHelp = "\nRun with --help for more information.\n";

TEST(ParseBatchOptions, RefusesWithTheWholeMessage) {
  // The tails below follow the refused value, which is shown in quotes as the user typed it, with
  // a quote inside it escaped: the delimiter " appears as "\"".
  const std::string columnForm =
      " is not COLUMN=NAME with COLUMN one of sx, sy, txy, angle, sz, tyz, tzx, ea, eb, ec\n";
  // The byte e is refused along with digits and signs because numbers such as 1e5 hold it, and a
  // cell could then not be told from a piece of a number.
  const std::string delimiterForm =
      " is not one byte other than a quote, a line end or a part of a number (a tab may be written \\t)\n";
  // The limit is 2 to the power 40 bytes. 1024G is exactly that and is accepted, 1025G is beyond
  // it, and 4T fails because T is not among the units, although the message names the limit as 1T.
  const std::string bytesForm = " is not a count of bytes from 1 to 1T (K, M, G allowed)\n";
  // The delimiter meant is the one chosen on the same command line: a semicolon is refused as the
  // comment byte after -d ";".
  const std::string commentForm = " is not one byte other than a quote, a line end, a blank or the delimiter\n";
  // Covers a missing value or an unknown column. If the column is known and the number is bad, the
  // message names the column instead, as in --set txy: "zero" is not a number.
  const std::string setForm =
      " is not COLUMN=VALUE with COLUMN one of sx, sy, txy, angle, sz, tyz, tzx, ea, eb, ec\n";
  // Only plain digits around the slash pass: neither a plus sign nor a blank is skipped, so +1/2
  // and 1/ 2 are refused though their numbers would fit.
  const std::string partForm = " is not K/N, the K-th of N parts (K from 1 to N)\n";
  // Checking stops at the first option refused, in an order of its own: with a bad rosette and a
  // bad delimiter, the rosette alone is named. The elastic constants are the exception in this
  // table, as both bad numbers are told at once.
  const Refusal cases[] = {
      {"an unknown option", {"--no-such"}, kName + "The following argument was not expected: --no-such" + kMoreHelp},
      {"an unknown policy", {"--empty", "maybe"}, kName + "--empty: maybe not in {error,zero,skip}" + kMoreHelp},
      {"a second input", {"a.csv", "b.csv"}, kName + "The following argument was not expected: b.csv" + kMoreHelp},
      {"an output without its file", {"-o"}, kName + "--output: 1 required TEXT missing" + kMoreHelp},
      {"no threads", {"-j", "0"}, kName + "--jobs: \"0\" is not a whole number of at least 1" + kMoreHelp},
      {"threads not a whole number", {"--jobs", "1.5"},
       kName + "--jobs: \"1.5\" is not a whole number of at least 1" + kMoreHelp},
      {"a modulus without a ratio", {"--E", "200000"}, kName + "--E requires --nu" + kMoreHelp},
      {"a ratio without a modulus", {"--nu", "0.3"}, kName + "--nu requires --E" + kMoreHelp},
      {"a rosette of two angles", {"--rosette", "0,45"}, kName + "--rosette: \"0,45\" is not three angles A,B,C\n"},
      {"a rosette angle no number", {"--rosette", "0,4x,90"}, kName + "--rosette: \"4x\" is not a number\n"},
      {"a rosette angle kept as typed, blanks included", {"--rosette", "0, 45x,90"},
       kName + "--rosette: \" 45x\" is not a number\n"},
      {"two gauges on one line", {"--rosette", "0,180,90"},
       kName + "--rosette: the gauges at 0 and 180 degrees measure along the same line, so the three readings do not "
               "determine the strain\n"},
      {"a delimiter of two bytes", {"-d", ";;"}, kName + "--delimiter: \";;\"" + delimiterForm},
      {"a delimiter that numbers hold", {"-d", "e"}, kName + "--delimiter: \"e\"" + delimiterForm},
      {"a quote as the delimiter", {"-d", "\""}, kName + "--delimiter: \"\\\"\"" + delimiterForm},
      {"a decimal comma between commas", {"--decimal-comma"},
       kName + "--decimal-comma: the cells are separated by commas too; give their delimiter, e.g. -d ';'\n"},
      {"a decimal comma written between commas", {"--whitespace", "--decimal-comma"},
       kName + "--decimal-comma: the cells written are separated by commas; give another delimiter for them, e.g. "
               "-d ';'\n"},
      {"a column that is none of the read ones", {"--columns", "sxx=S11"},
       kName + "--columns: \"sxx=S11\"" + columnForm},
      {"a column without a name", {"--columns", "sx="}, kName + "--columns: \"sx=\"" + columnForm},
      {"a column named twice", {"--columns", "sx=A,sx=B"}, kName + "--columns names sx twice\n"},
      {"two columns under one name, whatever its letter case", {"--columns", "sx=SY"},
       kName + "--columns: sx and sy would both read the column \"sy\"\n"},
      {"two renamed columns under one name", {"--columns", "ea=G,eb=g"},
       kName + "--columns: ea and eb would both read the column \"g\"\n"},
      {"no bytes", {"--max-record-bytes", "0"}, kName + "--max-record-bytes: \"0\"" + bytesForm},
      {"beyond a tebibyte", {"--max-record-bytes", "1025G"}, kName + "--max-record-bytes: \"1025G\"" + bytesForm},
      {"an unknown unit", {"--max-record-bytes", "4T"}, kName + "--max-record-bytes: \"4T\"" + bytesForm},
      {"a part beyond the count", {"--part", "3/2"}, kName + "--part: \"3/2\"" + partForm},
      {"part zero", {"--part", "0/4"}, kName + "--part: \"0/4\"" + partForm},
      {"a count alone", {"--part", "4"}, kName + "--part: \"4\"" + partForm},
      {"a signed part", {"--part", "+1/2"}, kName + "--part: \"+1/2\"" + partForm},
      {"blanks in a part", {"--part", "1/ 2"}, kName + "--part: \"1/ 2\"" + partForm},
      {"a modulus out of range", {"--E", "1e400", "--nu", "0.3"}, kName + "--E: \"1e400\" is out of range\n"},
      {"both constants no numbers, both named", {"--E", "x", "--nu", "0,3"},
       kName + "--E: \"x\" is not a number\n" + kName + "--nu: \"0,3\" is not a number\n"},
      {"a ratio beyond a half", {"--E", "200000", "--nu", "0.6"},
       kName + "Poisson's ratio must lie above -1 and at most 0.5\n"},
      {"a modulus not positive", {"--E", "0", "--nu", "0.3"}, kName + "Young's modulus must be positive\n"},
      {"no result selected", {"--select", ""}, kName + "--select: \"\" has an empty name\n"},
      {"an empty name among those selected", {"--select", "s1,,s2"}, kName + "--select: \"s1,,s2\" has an empty name\n"},
      {"a comment byte of two", {"--comment", "//"}, kName + "--comment: \"//\"" + commentForm},
      {"a comment byte that is the delimiter", {"-d", ";", "--comment", ";"}, kName + "--comment: \";\"" + commentForm},
      {"a blank as the comment byte", {"--comment", " "}, kName + "--comment: \" \"" + commentForm},
      {"lines to skip no count", {"--skip", "-1"},
       kName + "--skip: \"-1\" is not a whole number of at least 0" + kMoreHelp},
      {"a name left empty", {"--names", "sx,,txy"}, kName + "--names: \"sx,,txy\" has an empty name\n"},
      {"a value set for no read column", {"--set", "tau=0"}, kName + "--set: \"tau=0\"" + setForm},
      {"a value set without its number", {"--set", "txy"}, kName + "--set: \"txy\"" + setForm},
      {"a value set that is no number", {"--set", "txy=zero"}, kName + "--set txy: \"zero\" is not a number\n"},
      {"a column set twice", {"--set", "txy=0,txy=1"}, kName + "--set gives txy twice\n"},
      {"a yield strength of zero", {"--sy", "0"},
       kName + "von Mises needs a yield strength Sy, a positive number\n"},
      {"a strength no number", {"--sut", "1O0", "--suc", "300"}, kName + "--sut: \"1O0\" is not a number\n"},
      {"a tensile strength without the compressive", {"--syt", "100"}, kName + "--syt requires --syc" + kMoreHelp},
      {"both Coulomb-Mohr pairs", {"--syt", "1", "--syc", "2", "--sut", "1", "--suc", "2"},
       kName + "--syt/--syc and --sut/--suc both give fos_coulomb_mohr (ductile and brittle): give one pair\n"},
      {"a brittle material stronger in tension", {"--sut", "300", "--suc", "100"},
       kName + "modified Mohr needs Suc at least Sut, as a brittle material has it\n"},
      {"a friction angle of 90 degrees", {"--cohesion", "10", "--friction-angle", "90"},
       kName + "the friction angle φ must be at least 0° and under 90°\n"},
      {"a pore pressure without the frictional material", {"--pore-pressure", "10"},
       kName + "--pore-pressure requires --cohesion" + kMoreHelp},
      {"the first refusal alone: the rosette before the delimiter", {"--rosette", "1", "-d", ";;"},
       kName + "--rosette: \"1\" is not three angles A,B,C\n"},
  };
  for (const Refusal& c : cases) {
    const auto got = Parse(c.args);
    // Ends the test if the options were accepted, because error() may be called only on a result
    // that holds an error.
    ASSERT_FALSE(got) << c.proves;
    EXPECT_EQ(got.error().status, 1) << c.proves;
    EXPECT_EQ(got.error().err, c.err) << c.proves;
    // The refusal goes to standard error alone; by default standard output is where the results
    // go.
    EXPECT_EQ(got.error().out, "") << c.proves;
  }
}

// Help and the version travel the same way as a refusal, as an OptionsExit, although nothing is
// wrong. What sets them apart is the status of 0 and that their text is in out instead of err, so
// a caller must not take a missing value for a failure.
TEST(ParseBatchOptions, HelpAndVersionEndTheRunWithStatusZero) {
  for (const char* flag : {"-h", "--help"}) {
    const auto help = Parse({flag});
    ASSERT_FALSE(help) << flag;
    EXPECT_EQ(help.error().status, 0);
    EXPECT_EQ(help.error().err, "");
    // Looks for a few fixed pieces instead of the whole text, so the help can grow without a
    // change here, as long as the usage line, the column names, the exit status and the record
    // bound stay in it.
    for (const char* text : {"Usage: tensorquadrantix-batch", "sx, sy, txy", "Exit status: 0", "--max-record-bytes"})
      EXPECT_NE(help.error().out.find(text), std::string::npos) << flag << ": " << text;
  }
  const auto version = Parse({"--version"});
  ASSERT_FALSE(version);
  EXPECT_EQ(version.error().status, 0);
  // The version itself is left open, so a new release does not break the test; just the name
  // before it and the line feed after it are fixed.
  EXPECT_TRUE(version.error().out.starts_with("tensorquadrantix-batch ")) << version.error().out;
  EXPECT_TRUE(version.error().out.ends_with("\n")) << version.error().out;
  EXPECT_EQ(version.error().err, "");
}

}  // namespace
