/*
 * Turns the command line into a BatchOptions, or into an OptionsExit with the text and status to
 * end on. CLI11 parses argv first, storing flags and a few simple values directly and the
 * remaining values as texts in OptionTexts. ReadValues then checks those texts one after another
 * and fills BatchSettings, and --part comes last. The order of the checks matters: the comment
 * byte is compared with the delimiter already stored, and the criteria are tried on a material
 * whose strengths have already been read.
 */
#include "programs/batch/BatchOptions.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <sstream>
#include <tuple>
#include <vector>

#include "analysis/criteria/FailureCriteria.h"
#include "analysis/rosette/StrainRosette.h"
#include "analysis/text/CellNumber.h"
#include "analysis/text/NumberText.h"

namespace tq::batch {

using namespace analysis;

namespace {

// A refusal's message, as a line of standard error.
OptionsExit Refused(const std::string& text) { return {1, "", std::string(kBatchProgram) + ": " + text + "\n"}; }

// Nothing of the settings is passed in, so --decimal-comma has no say in how an option's own
// number is read. The refusal starts with the name given, which lets callers pass it on unchanged.
tl::expected<double, std::string> NumberOption(const std::string& name, const std::string& text) {
  double value = 0;
  if (ReadCellNumber(text, value)) return value;
  return tl::unexpected(name + ": " + QuotedText(text) + " is " + NumberProblem(text));
}

// The items of a comma-separated list, as they stand.
std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const auto comma = text.find(',', start);
    // There is one item more than there are commas: "a,,b" gives three with an empty one in the
    // middle, and an empty text gives one empty item. Empty items are kept, so callers have to
    // deal with them.
    items.emplace_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// A comma-separated list, each item trimmed.
std::vector<std::string> ListOption(const std::string& text) {
  std::vector<std::string> items = SplitList(text);
  for (std::string& item : items) item = std::string(TrimBlanks(item));
  return items;
}

// One byte, a tab also as "\t" or "tab", since a tab is awkward to type;
// never one that the text of a number may hold, which would split it.
tl::expected<char, std::string> ParseDelimiter(const std::string& text) {
  if (text == "\\t" || text == "tab") return '\t';
  // The test counts bytes, so a character that takes several in UTF-8 is refused. A comma passes
  // even though --decimal-comma makes it part of a number; ReadValues refuses that combination
  // once the delimiter is stored.
  if (text.size() == 1 && std::string_view("\"\n\r0123456789.+-eE").find(text[0]) == std::string_view::npos)
    return text[0];
  return tl::unexpected("--delimiter: " + QuotedText(text) +
                        " is not one byte other than a quote, a line end or a part of a number (a tab may be written "
                        "\\t)");
}

// --columns sx=S11,sy=S22,...: the header's names of the read columns.
tl::expected<void, std::string> ColumnsOption(const std::string& text, BatchSettings& settings) {
  for (const std::string& item : ListOption(text)) {
    // Only the first equals sign splits, so "sx=a=b" maps sx to the name "a=b". A name with a
    // comma cannot be given, since the list has been cut at commas before.
    const auto equals = item.find('=');
    const std::string key = item.substr(0, equals == std::string::npos ? item.size() : equals);
    const std::string name(TrimBlanks(equals == std::string::npos ? "" : std::string_view(item).substr(equals + 1)));
    int column = -1;
    for (int c = 0; c < kBatchColumnCount; ++c)
      if (TrimBlanks(key) == BatchColumnName(static_cast<BatchColumn>(c))) column = c;
    // An item without an equals sign has been given an empty name above, so this one test refuses
    // it along with "sx=" and with unknown columns, which leave column at -1 and must not reach
    // the index below.
    if (column < 0 || name.empty())
      return tl::unexpected("--columns: " + QuotedText(item) +
                            " is not COLUMN=NAME with COLUMN one of sx, sy, txy, angle, sz, tyz, tzx, ea, eb, ec");
    std::string& mapped = settings.columnNames[static_cast<std::size_t>(column)];
    // An empty entry stands for a column not mapped yet. That works because an empty name has just
    // been refused, so a mapped column cannot look unmapped.
    if (!mapped.empty())
      return tl::unexpected("--columns names " + std::string(BatchColumnName(static_cast<BatchColumn>(column))) +
                            " twice");
    mapped = name;
  }
  // Two read columns under one name would read one cell twice.
  for (int a = 0; a < kBatchColumnCount; ++a)
    for (int b = a + 1; b < kBatchColumnCount; ++b) {
      // Compares the names without regard to letter case, as the header is searched:
      // "sx=S11,sy=s11" is refused. All pairs of columns are compared, not just those in the
      // option, because a new name for one column can meet the name another is still looked up by.
      const auto named = [&](int c) { return LowerCase(WantedColumnName(settings, static_cast<BatchColumn>(c))); };
      if (named(a) != named(b)) continue;
      return tl::unexpected("--columns: " + std::string(BatchColumnName(static_cast<BatchColumn>(a))) + " and " +
                            std::string(BatchColumnName(static_cast<BatchColumn>(b))) +
                            " would both read the column " + QuotedText(named(a)));
    }
  return {};
}

// A count of bytes, with K, M or G for binary multiples.
tl::expected<std::size_t, std::string> BytesOption(const std::string& text) {
  std::size_t n = 0;
  const char* const end = text.data() + text.size();
  // For "4M" this reads n = 4 and stops at the M, one byte before the end, so the switch picks
  // 2^20 and the result is 4194304. A minus sign or a leading blank fails here, as from_chars
  // accepts neither for an unsigned number.
  const auto read = std::from_chars(text.data(), end, n);
  std::size_t unit = 1;
  if (read.ec == std::errc() && read.ptr + 1 == end) {
    switch (*read.ptr) {
      case 'K': case 'k': unit = std::size_t{1} << 10; break;
      case 'M': case 'm': unit = std::size_t{1} << 20; break;
      case 'G': case 'g': unit = std::size_t{1} << 30; break;
      // Zero marks a letter that is no known unit. It must differ from 1, which below means that
      // no letter was looked at.
      default: unit = 0;
    }
  }
  // Either the digits reach the end or exactly one letter follows them. "4MB" has two bytes left
  // over, so unit stays 1 with the pointer short of the end, and the text is refused.
  const bool whole = read.ec == std::errc() && (read.ptr == end || unit != 1);
  // The limit is divided by the unit instead of multiplying n first, so a huge n cannot overflow
  // its way past the check. With G the quotient is 1024: "1024G" passes as exactly 2^40 and
  // "1025G" does not.
  if (whole && unit != 0 && n >= 1 && n <= (std::size_t{1} << 40) / unit) return n * unit;
  return tl::unexpected("--max-record-bytes: " + QuotedText(text) +
                        " is not a count of bytes from 1 to 1T (K, M, G allowed)");
}

// --part K/N: two whole numbers, 1 <= K <= N.
tl::expected<void, std::string> PartOption(const std::string& text, BatchOptions& options) {
  const auto slash = text.find('/');
  const auto whole = [](std::string_view digits, std::size_t& n) {
    const char* const end = digits.data() + digits.size();
    const auto read = std::from_chars(digits.data(), end, n);
    // The pointer must have reached the end, which refuses anything after the digits. "2/3/4" is
    // cut at its first slash and fails here on "3/4".
    return !digits.empty() && read.ec == std::errc() && read.ptr == end;
  };
  std::size_t k = 0, n = 0;
  // The range is tested only after both numbers have been read. K of at least 1 and at most N also
  // keeps N above 0, so "0/0", the value that stands for the whole input, cannot be typed. The
  // options are written only when everything holds.
  if (slash != std::string::npos && whole(std::string_view(text).substr(0, slash), k) &&
      whole(std::string_view(text).substr(slash + 1), n) && k >= 1 && k <= n) {
    options.part = k;
    options.parts = n;
    return {};
  }
  return tl::unexpected("--part: " + QuotedText(text) + " is not K/N, the K-th of N parts (K from 1 to N)");
}

tl::expected<std::array<double, 3>, std::string> RosetteOption(const std::string& text) {
  // Not trimmed: a message quotes an angle as it was typed.
  const std::vector<std::string> parts = SplitList(text);
  if (parts.size() != 3) return tl::unexpected("--rosette: " + QuotedText(text) + " is not three angles A,B,C");
  std::array<double, 3> angles{};
  for (int i = 0; i < 3; ++i) {
    const auto angle = NumberOption("--rosette", parts[i]);
    if (!angle) return tl::unexpected(angle.error());
    angles[i] = *angle;
  }
  // The layout depends on the three angles together, so it is checked only once each of them has
  // been read as a number.
  if (const auto layout = CheckRosetteLayout(angles); !layout) return tl::unexpected("--rosette: " + layout.error());
  return angles;
}

// --comment: one byte that starts a line, never one a row could start with
// as well as a comment.
tl::expected<char, std::string> CommentOption(const std::string& text, const BatchSettings& settings) {
  const bool oneByte = text.size() == 1 && std::string_view("\"\n\r").find(text[0]) == std::string_view::npos;
  const bool blank = oneByte && (text[0] == ' ' || text[0] == '\t');
  // settings.delimiter must already hold the chosen delimiter, not its default: with -d ';' the
  // comment byte ';' is refused, while ',' is accepted.
  if (oneByte && !blank && text[0] != settings.delimiter) return text[0];
  return tl::unexpected("--comment: " + QuotedText(text) +
                        " is not one byte other than a quote, a line end, a blank or the delimiter");
}

// --names a,b,c: the column names of an input without a header line.
tl::expected<std::vector<std::string>, std::string> NamesOption(const std::string& text) {
  // A trailing comma is enough for a refusal: "sx,sy," splits into three items, the last one
  // empty.
  std::vector<std::string> names = ListOption(text);
  for (const std::string& name : names)
    if (name.empty()) return tl::unexpected("--names: " + QuotedText(text) + " has an empty name");
  return names;
}

// --set txy=0,tyz=0: a value for each read column the input lacks.
tl::expected<void, std::string> SetOption(const std::string& text, BatchSettings& settings) {
  for (const std::string& item : ListOption(text)) {
    const auto equals = item.find('=');
    const std::string key(TrimBlanks(std::string_view(item).substr(0, equals)));
    int column = -1;
    for (int c = 0; c < kBatchColumnCount; ++c)
      if (key == BatchColumnName(static_cast<BatchColumn>(c))) column = c;
    // A missing equals sign has to be refused before the value is cut out below, because npos + 1
    // wraps to 0 and the whole item would be read as the value.
    if (column < 0 || equals == std::string::npos)
      return tl::unexpected("--set: " + QuotedText(item) +
                            " is not COLUMN=VALUE with COLUMN one of sx, sy, txy, angle, sz, tyz, tzx, ea, eb, ec");
    auto& constant = settings.constants[static_cast<std::size_t>(column)];
    // The slot is an optional, so a 0 counts as given and "txy=0,txy=1" is refused like any other
    // repetition.
    if (constant) return tl::unexpected("--set gives " + key + " twice");
    const auto value = NumberOption("--set " + key, std::string(TrimBlanks(std::string_view(item).substr(equals + 1))));
    if (!value) return tl::unexpected(value.error());
    constant = *value;
  }
  return {};
}

// The options read as texts, their values checked once the command line is parsed.
struct OptionTexts {
  // The defaults are written as a user would type them and take the same path: "0,45,90", "," and
  // "4M" go through RosetteOption, ParseDelimiter and BytesOption on a run that names none of
  // these options.
  std::string rosette = "0,45,90", youngs, poisson;
  std::string delimiter = ",", columns, empty = "error", select, maxRecordBytes = "4M";
  std::string comment, names, set;
  // These tell an option given with an empty text from one left out, so that --select "" and
  // --comment "" are refused. For columns, names, set, part and the strengths, an empty text
  // counts as not given.
  bool selectGiven = false, commentGiven = false;
  std::string part;
  std::string sy, syt, syc, sut, suc, cohesion, friction, pore;  // the strengths
};

// The strengths given and the criteria they allow, in the order of their
// columns: von Mises and Tresca from Sy, Coulomb–Mohr from Syt and Syc or
// from Sut and Suc, modified Mohr and maximum normal stress from the latter,
// Mohr–Coulomb from c and phi.
tl::expected<void, std::string> StrengthsOption(const OptionTexts& texts, BatchSettings& settings) {
  Material& m = settings.material;
  // Leaves the target untouched when the text is empty, so the optionals in the material later
  // show which strengths were given.
  const auto read = [](const char* name, const std::string& text,
                       std::optional<double>& into) -> tl::expected<void, std::string> {
    if (text.empty()) return {};
    const auto value = NumberOption(name, text);
    if (!value) return tl::unexpected(value.error());
    into = *value;
    return {};
  };
  std::optional<double> pore;
  // Each tuple holds pointers to a text and to its target, so one loop serves all eight options.
  // If several are bad, the first in this order is the one refused.
  for (const auto& [name, text, into] : {std::tuple{"--sy", &texts.sy, &m.yieldStrength},
                                         std::tuple{"--syt", &texts.syt, &m.yieldTension},
                                         std::tuple{"--syc", &texts.syc, &m.yieldCompression},
                                         std::tuple{"--sut", &texts.sut, &m.ultimateTension},
                                         std::tuple{"--suc", &texts.suc, &m.ultimateCompression},
                                         std::tuple{"--cohesion", &texts.cohesion, &m.cohesion},
                                         std::tuple{"--friction-angle", &texts.friction, &m.frictionAngle},
                                         std::tuple{"--pore-pressure", &texts.pore, &pore}})
    if (auto done = read(name, *text, *into); !done) return done;
  m.porePressure = pore.value_or(0);
  // The tension value stands for its pair, since DeclareOptions makes each option of a pair need
  // the other. Both pairs together would produce two columns of the same name.
  if (m.yieldTension && m.ultimateTension)
    return tl::unexpected<std::string>(
        "--syt/--syc and --sut/--suc both give fos_coulomb_mohr (ductile and brittle): give one pair");
  // The order of insertion is kept in the settings. With --sy, --sut and --suc the list becomes
  // von Mises, Tresca, brittle Coulomb–Mohr, modified Mohr and maximum normal stress.
  std::vector<Criterion> criteria;
  if (m.yieldStrength) criteria.insert(criteria.end(), {Criterion::kVonMises, Criterion::kTresca});
  if (m.yieldTension) criteria.push_back(Criterion::kDuctileCoulombMohr);
  if (m.ultimateTension)
    criteria.insert(criteria.end(),
                    {Criterion::kBrittleCoulombMohr, Criterion::kModifiedMohr, Criterion::kMaxNormal});
  if (m.cohesion) criteria.push_back(Criterion::kMohrCoulomb);
  // A trial run on a default stress state: the judgement itself is dropped, and only a refusal
  // counts. Strengths that a criterion refuses thus end the reading of the options, and the
  // criteria are stored only if all of them pass.
  for (const Criterion criterion : criteria)
    if (const Judgement j = Judge(criterion, AnalyseWholeStress({}), m); !j.Judged()) return tl::unexpected(j.refusal);
  settings.criteria = std::move(criteria);
  return {};
}

// The settings the texts give, or the first refusal of them, in the order
// the options are checked.
tl::expected<void, OptionsExit> ReadValues(const OptionTexts& texts, BatchSettings& settings) {
  const auto angles = RosetteOption(texts.rosette);
  if (!angles) return tl::unexpected(Refused(angles.error()));
  settings.rosette = *angles;
  const auto delimiterByte = ParseDelimiter(texts.delimiter);
  if (!delimiterByte) return tl::unexpected(Refused(delimiterByte.error()));
  settings.delimiter = *delimiterByte;
  // The delimiter is a comma unless -d says otherwise, so --decimal-comma alone is refused too.
  // With --whitespace the delimiter matters only for the cells written, hence the two messages.
  if (settings.decimalComma && settings.delimiter == ',')
    return tl::unexpected(Refused(settings.whitespace
                                      ? "--decimal-comma: the cells written are separated by commas; give another "
                                        "delimiter for them, e.g. -d ';'"
                                      : "--decimal-comma: the cells are separated by commas too; give their "
                                        "delimiter, e.g. -d ';'"));
  if (!texts.columns.empty())
    if (const auto mapped = ColumnsOption(texts.columns, settings); !mapped)
      return tl::unexpected(Refused(mapped.error()));
  // The parser has let nothing but error, zero and skip through, so the last branch stands for
  // "error", given or by default.
  settings.empty = texts.empty == "zero"   ? EmptyCells::kZero
                   : texts.empty == "skip" ? EmptyCells::kSkip
                                           : EmptyCells::kError;
  if (texts.selectGiven) {
    settings.select = ListOption(texts.select);
    for (const std::string& item : settings.select)
      if (item.empty()) return tl::unexpected(Refused("--select: " + QuotedText(texts.select) + " has an empty name"));
  }
  if (texts.commentGiven) {
    const auto comment = CommentOption(texts.comment, settings);
    if (!comment) return tl::unexpected(Refused(comment.error()));
    // Where char is signed, a byte from 0x80 up would be negative; the cast keeps it between 0 and
    // 255.
    settings.comment = static_cast<unsigned char>(*comment);
  }
  if (!texts.names.empty()) {
    auto names = NamesOption(texts.names);
    if (!names) return tl::unexpected(Refused(names.error()));
    settings.names = std::move(*names);
  }
  if (!texts.set.empty())
    if (const auto set = SetOption(texts.set, settings); !set) return tl::unexpected(Refused(set.error()));
  const auto bound = BytesOption(texts.maxRecordBytes);
  if (!bound) return tl::unexpected(Refused(bound.error()));
  settings.maxRecordBytes = *bound;
  if (const auto strengths = StrengthsOption(texts, settings); !strengths)
    return tl::unexpected(Refused(strengths.error()));
  // The parser makes --E and --nu need each other, so one text that isn't empty means both were
  // given. An empty partner is still read as a number here and not skipped.
  if (!texts.youngs.empty() || !texts.poisson.empty()) {
    // Both read before either is refused, so that both are named.
    const auto e = NumberOption("--E", texts.youngs);
    const auto nu = NumberOption("--nu", texts.poisson);
    if (!e || !nu) {
      // Refused is called only for its line of text, so err holds one or two lines, each starting
      // with the program's name.
      OptionsExit refused{1, "", ""};
      if (!e) refused.err += Refused(e.error()).err;
      if (!nu) refused.err += Refused(nu.error()).err;
      return tl::unexpected(std::move(refused));
    }
    // The two constants are checked as a pair, and nothing is stored until they pass, so elastic
    // is not set without usable values beside it.
    if (const auto checked = CheckElasticConstants(*e, *nu); !checked)
      return tl::unexpected(Refused(checked.error()));
    settings.elastic = true;
    settings.youngsModulus = *e;
    settings.poissonsRatio = *nu;
  }
  return {};
}

// Not CLI::PositiveNumber: its message spells out the largest double; and
// an unsigned option takes "-1" as the largest count.
CLI::Validator WholeNumberFrom(long long least) {
  // The bound is captured by value, because the validator is stored in the option and called
  // during parsing, long after this function has returned.
  return CLI::Validator(
      [least](std::string& text) {
        long long n = 0;
        const char* const end = text.data() + text.size();
        const auto read = std::from_chars(text.data(), end, n);
        // An empty string tells CLI11 that the value is accepted; any other is the error message.
        // As n is signed, "-1" is read as -1 and falls below the bound, while "1.5" fails because
        // reading stops at the point.
        if (read.ec == std::errc() && read.ptr == end && n >= least) return std::string();
        return "\"" + text + "\" is not a whole number of at least " + std::to_string(least);
      },
      "N");
}

// Every option, bound to where its value goes.
void DeclareOptions(CLI::App& app, BatchOptions& options, OptionTexts& texts) {
  // The parser keeps references to the variables bound here and writes to them during parse, so
  // options and texts must outlive it.
  app.add_option("INPUT", options.input, "a CSV file; none or \"-\" reads standard input");
  app.add_option("-o,--output", options.output,
                 "write the result to FILE, whole or not at all (\"-\": standard output)")
      ->option_text("FILE");
  app.add_flag("--no-header-out", options.noHeaderOut,
               "write the rows without the header line (for all parts but the first)");
  app.add_option("--part", texts.part,
                 "only the K-th of N parts of the input file, cut between records (the header out by part 1 alone)")
      ->option_text("K/N");
  app.add_flag("--keep-going", options.settings.keepGoing,
               "a failed row gets its message in a last column \"error\"; exit status 2");
  app.add_option("--rosette", texts.rosette, "gauge angles in degrees of the columns ea, eb, ec (default 0,45,90)")
      ->option_text("A,B,C");
  app.add_flag("--microstrain", options.settings.microstrain, "the strain readings are in microstrain");
  app.add_option("-d,--delimiter", texts.delimiter, "the byte between cells (default \",\"; a tab as \\t)")
      ->option_text("C");
  app.add_flag("--decimal-comma", options.settings.decimalComma,
               "numbers have a comma before their fraction, in and out");
  app.add_option("--columns", texts.columns, "the header's names of the columns read, e.g. sx=S11,sy=S22,txy=S12")
      ->option_text("COL=NAME,...");
  app.add_option("--empty", texts.empty, "an empty cell in a column read: a row error, 0, or the row without results")
      ->check(CLI::IsMember({"error", "zero", "skip"}))
      ->option_text("error|zero|skip");
  app.add_option("--select", texts.select, "write only these result columns, in this order")->option_text("NAME,...");
  app.add_option("--comment", texts.comment, "skip every line that starts with this byte (e.g. '#')")
      ->option_text("C");
  app.add_option("--skip", options.settings.skipLines, "skip N lines before the header (a solver's preamble)")
      ->check(WholeNumberFrom(0))
      ->option_text("N");
  app.add_option("--names", texts.names, "the input has no header line: these are its column names")
      ->option_text("NAME,...");
  app.add_flag("--whitespace", options.settings.whitespace,
               "cells are separated by runs of blanks and tabs (written with -d's delimiter)");
  app.add_option("--set", texts.set, "a value for a read column the input lacks, e.g. txy=0")
      ->option_text("COL=VALUE,...");
  app.add_option("--prefix", options.settings.prefix, "put PFX before the name of every added column")
      ->option_text("PFX");
  app.add_option("--max-record-bytes", texts.maxRecordBytes, "a longer record ends the run (default 4M)")
      ->option_text("N");
  auto* eOption =
      app.add_option("--E", texts.youngs, "Young's modulus, in the stress unit wanted out")->option_text("VALUE");
  auto* nuOption = app.add_option("--nu", texts.poisson, "Poisson's ratio")->option_text("VALUE");
  // Needed in both directions: a single call would still let the other option be given alone.
  eOption->needs(nuOption);
  nuOption->needs(eOption);
  app.add_option("--sy", texts.sy, "yield strength: the columns fos_von_mises and fos_tresca")->option_text("S");
  // Declares two options that are valid only together. The common text comes first in both help
  // lines, which is why the callers end it with a comma: "... (ductile), in tension".
  const auto pair = [&](const char* first, std::string& firstText, const char* second, std::string& secondText,
                        const std::string& what) {
    auto* a = app.add_option(first, firstText, what + " in tension")->option_text("S");
    auto* b = app.add_option(second, secondText, what + " in compression (a magnitude)")->option_text("S");
    a->needs(b);
    b->needs(a);
  };
  pair("--syt", texts.syt, "--syc", texts.syc, "yield strength, for fos_coulomb_mohr (ductile),");
  pair("--sut", texts.sut, "--suc", texts.suc,
       "ultimate strength, for fos_coulomb_mohr (brittle), fos_modified_mohr and fos_max_normal,");
  auto* cohesion =
      app.add_option("--cohesion", texts.cohesion, "cohesion c, for fos_mohr_coulomb")->option_text("C");
  auto* friction = app.add_option("--friction-angle", texts.friction, "friction angle phi in degrees, 0 to under 90")
                       ->option_text("PHI");
  cohesion->needs(friction);
  friction->needs(cohesion);
  // This need goes one way: cohesion may be given without a pore pressure, but not the reverse. As
  // cohesion in turn needs the friction angle, a pore pressure comes with all that Mohr–Coulomb
  // takes.
  app.add_option("--pore-pressure", texts.pore,
                 "pore pressure u (a pressure, positive): Mohr–Coulomb judges sigma + u, tension positive")
      ->option_text("U")
      ->needs(cohesion);
  app.add_option("-j,--jobs", options.jobs, "worker threads (default: all cores)")
      ->check(WholeNumberFrom(1))
      ->option_text("N");
  // TQ_VERSION has to expand to a string literal, since it is joined to the blank before it by the
  // compiler.
  app.set_version_flag("--version", std::string(kBatchProgram) + " " TQ_VERSION);
  app.footer(
      "Columns read, found by name (letter case and blanks around it ignored): sx, sy, txy, or the strain readings\n"
      "ea, eb, ec; optionally angle, sz, tyz, tzx. Every other column passes through as it is.\n\n"
      "A solver's result table (a preamble of 2 lines, '#' comments, columns aligned by blanks, no shear):\n"
      "  tensorquadrantix-batch --skip 2 --comment '#' --whitespace --columns sx=S11,sy=S22 --set txy=0 nodes.txt\n\n"
      "Exit status: 0 every row done; 1 an error (its message names the input, the line, the column and the\n"
      "text); 2 --keep-going passed over failed rows (see their column \"error\").");
  // Puts the program's name before the parser's own errors, so that they read like the lines
  // Refused makes.
  app.failure_message([](const CLI::App* parsed, const CLI::Error& error) {
    return std::string(kBatchProgram) + ": " + CLI::FailureMessage::simple(parsed, error);
  });
}

}  // namespace

tl::expected<BatchOptions, OptionsExit> ParseBatchOptions(int argc, const char* const* argv) {
  CLI::App app{"Principal stresses, the whole stress state and strain-gauge rosettes for every row of a CSV file.",
               std::string(kBatchProgram)};
  BatchOptions options;
  OptionTexts texts;
  DeclareOptions(app, options, texts);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 also leaves parse by an exception for --help and --version; exit then returns 0 and
    // puts the text in out. Its various error codes all become 1, because 2 is the status for rows
    // passed over by --keep-going.
    std::ostringstream out, err;
    const int status = app.exit(e, out, err) == 0 ? 0 : 1;
    return tl::unexpected(OptionsExit{status, out.str(), err.str()});
  }
  // Counts are known only after parse, and the rosette text cannot answer this itself, as its
  // default is never empty. The other two must be set before ReadValues, which looks at them.
  options.settings.rosetteGiven = app.count("--rosette") > 0;
  texts.selectGiven = app.count("--select") > 0;
  texts.commentGiven = app.count("--comment") > 0;
  if (auto read = ReadValues(texts, options.settings); !read) return tl::unexpected(std::move(read.error()));
  // Left out, part and parts both stay 0. The numbers go into the options and not the settings, so
  // the check stands outside ReadValues and reports only when all other values are good.
  if (!texts.part.empty())
    if (const auto part = PartOption(texts.part, options); !part) return tl::unexpected(Refused(part.error()));
  return options;
}

}  // namespace tq::batch
