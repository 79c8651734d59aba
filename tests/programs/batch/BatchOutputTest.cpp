// What the batch program writes and where: every digit of the plane
// figures, the output file and its owner, standard output as "-", signals
// the program inherited as ignored, and the sharded line of the manual.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "tests/programs/batch/BatchRun.h"

namespace {

using batchrun::Outcome;
using batchrun::Read;
using batchrun::Write;
namespace fs = std::filesystem;

const std::string kProgram = batchrun::Program();

// A fresh folder per test, the program run inside it.
using BatchOutput = batchrun::BatchRun;

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const auto end = text.find(at, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The one output row of a run on a header and one row, by column name.
std::map<std::string, std::string> OnlyRow(const std::string& out) {
  const auto lines = Split(out, '\n');
  std::map<std::string, std::string> row;
  if (lines.size() != 3) return row;
  const auto names = Split(lines[0], ','), cells = Split(lines[1], ',');
  for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
  return row;
}

// The plane columns as the program writes them, every digit: the cells
// expected as texts were worked out by hand (exact values; a whole number
// with ".0", as a float column), the others from their closed forms.
struct PlaneCase {
  const char* name;
  std::string input;
  std::vector<std::pair<std::string, std::string>> cells;
  std::vector<std::pair<std::string, double>> near;  // within 1.5e-14
};

void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

class PlaneFigures : public BatchOutput, public ::testing::WithParamInterface<PlaneCase> {};

TEST_P(PlaneFigures, AreExactToTheLastDigit) {
  const PlaneCase& c = GetParam();
  Write(dir_ / "in.csv", c.input);
  const Outcome run = Shell(kProgram + " in.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  auto row = OnlyRow(run.out);
  ASSERT_FALSE(row.empty()) << run.out;
  for (const auto& [column, text] : c.cells) EXPECT_EQ(row[column], text) << column;
  for (const auto& [column, value] : c.near) {
    double read = std::nan("");
    std::from_chars(row[column].data(), row[column].data() + row[column].size(), read);
    EXPECT_NEAR(read, value, 1.5e-14) << column << " " << row[column];
  }
}

const PlaneCase kPlaneCases[] = {
    {"PureShear", "sx,sy,txy\n0,0,50\n",
     {{"principal_angle", "45.0"}, {"max_shear_angle", "90.0"}, {"rotated_normal_x", "0.0"}, {"rotated_shear", "50.0"}}, {}},
    {"PureNegativeShearGivesThePlaneAt45", "sx,sy,txy\n0,0,-50\n",
     {{"principal_angle", "45.0"}, {"max_shear_angle", "90.0"}}, {}},
    {"EqualNormalsWithShear", "sx,sy,txy\n30,30,-10\n", {{"principal_angle", "45.0"}, {"max_shear_angle", "90.0"}}, {}},
    // pandas and numpy write a negative zero as -0.0.
    {"NegativeZeroShearXBelowY", "sx,sy,txy\n60,100,-0.0\n",
     {{"principal_angle", "0.0"}, {"max_shear_angle", "45.0"}, {"rotated_normal_x", "60.0"}, {"rotated_normal_y", "100.0"},
      {"rotated_shear", "-0.0"}},
     {}},
    // (0.1 + 0.7) / 2 + (0.1 - 0.7) / 2 is not 0.1 in doubles.
    {"NoAngleColumnGivesTheEnteredStresses", "sx,sy,txy\n0.1,0.7,0.2\n",
     {{"rotated_normal_x", "0.1"}, {"rotated_normal_y", "0.7"}, {"rotated_shear", "0.2"}}, {}},
    {"NegativeZeroAngle", "sx,sy,txy,angle\n0.1,0.7,0.2,-0\n",
     {{"rotated_normal_x", "0.1"}, {"rotated_normal_y", "0.7"}, {"rotated_shear", "0.2"}}, {}},
    {"QuarterTurn", "sx,sy,txy,angle\n0.1,0.7,0.2,90\n",
     {{"rotated_normal_x", "0.7"}, {"rotated_normal_y", "0.1"}, {"rotated_shear", "-0.2"}}, {}},
    {"EighthTurn", "sx,sy,txy,angle\n100,0,0,45\n",
     {{"rotated_normal_x", "50.0"}, {"rotated_normal_y", "50.0"}, {"rotated_shear", "-50.0"}}, {}},
    // 50 +- 50 cos 60; the shear -50 sin 60.
    {"ThirtyDegrees", "sx,sy,txy,angle\n100,0,0,30\n",
     {{"rotated_normal_x", "75.0"}, {"rotated_normal_y", "25.0"}},
     {{"rotated_shear", -43.30127018922193}}},
    // 1e20 = 360 * 277777777777777777 + 280: 50 - 50 cos 20, 50 + 50 cos 20, 50 sin 20.
    {"HugeAngle", "sx,sy,txy,angle\n100,0,0,1e20\n", {},
     {{"rotated_normal_x", 3.015368960704581}, {"rotated_normal_y", 96.98463103929542},
      {"rotated_shear", 17.101007166283438}}},
    // The radius of stresses whose squares underflow.
    {"TinyStress", "sx,sy,txy\n1e-200,0,0\n",
     {{"average", "5e-201"}, {"max_normal", "1e-200"}, {"min_normal", "0.0"}, {"max_shear", "5e-201"},
      {"principal_angle", "0.0"}, {"max_shear_angle", "45.0"}, {"s1", "1e-200"}}, {}},
    {"TinyStressKeepsItsDigits", "sx,sy,txy\n1e-160,0,0\n", {{"max_normal", "1e-160"}, {"max_shear", "5e-161"}}, {}},
    // Without shear the normal stresses are the principal ones, however
    // they differ in size: the centre minus the radius would leave the
    // smaller 0.0012000000000114142, 0.0010000000474974513, 0.
    {"SmallerPrincipalKeepsItsDigits", "sx,sy,txy\n250,0.0012,0\n",
     {{"max_normal", "250.0"}, {"min_normal", "0.0012"}, {"s2", "0.0012"}}, {}},
    {"MillionAndAThousandth", "sx,sy,txy\n1e6,1e-3,0\n", {{"min_normal", "0.001"}, {"s2", "0.001"}}, {}},
    {"TinyNegativeKeepsItsSign", "sx,sy,txy\n2.77024e8,-2.37785e-08,0\n",
     {{"min_normal", "-2.37785e-08"}, {"s3", "-2.37785e-08"}}, {}},
    {"TinyPositiveBesideALargeNegative", "sx,sy,txy\n-2.77024e8,2.98986e-08,0\n",
     {{"max_normal", "2.98986e-08"}, {"s1", "2.98986e-08"}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlaneFigures, ::testing::ValuesIn(kPlaneCases),
                         [](const auto& info) { return std::string(info.param.name); });

const std::string kSmallInput = "sx,sy,txy\n100,60,-48\n";

TEST_F(BatchOutput, DashIsStandardOutputAndNoHeaderOutLeavesTheHeaderOff) {
  Write(dir_ / "in.csv", kSmallInput);
  const Outcome plain = Shell(kProgram + " in.csv");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const Outcome dash = Shell(kProgram + " -o - in.csv");
  EXPECT_EQ(dash.status, 0) << dash.err;
  EXPECT_EQ(dash.out, plain.out);
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"in.csv"});

  const Outcome rows = Shell(kProgram + " --no-header-out in.csv");
  EXPECT_EQ(rows.status, 0) << rows.err;
  EXPECT_EQ(rows.out, plain.out.substr(plain.out.find('\n') + 1));
}

TEST_F(BatchOutput, SomethingThatIsNotARegularFileIsWrittenDirectly) {
  Write(dir_ / "in.csv", kSmallInput);
  const Outcome devNull = Shell(kProgram + " -o /dev/null in.csv");
  EXPECT_EQ(devNull.status, 0) << devNull.err;
  EXPECT_EQ(devNull.out + devNull.err, "");

  ASSERT_EQ(mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  // Bounded: a program that never opens the pipe leaves cat waiting.
  const Outcome fifo = Shell("(" + kProgram + " -o pipe in.csv & timeout 20 cat pipe; wait $!)");
  EXPECT_EQ(fifo.status, 0) << fifo.err;
  EXPECT_TRUE(fifo.out.starts_with("sx,sy,txy,average,")) << fifo.out;

  const Outcome folder = Shell(kProgram + " -o . in.csv");
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "tensorquadrantix-batch: cannot write \".\": Is a directory\n");
}

// Editors' safe writers keep a file's owner: a file that root rewrites for
// another user must stay that user's, or its owner can no longer read it.
TEST_F(BatchOutput, ReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  const uid_t nobody = 65534;
  const gid_t nogroup = 65534;
  Write(dir_ / "in.csv", kSmallInput);
  Write(dir_ / "out.csv", "old\n");
  ASSERT_EQ(chown((dir_ / "out.csv").c_str(), nobody, nogroup), 0);
  ASSERT_EQ(chmod((dir_ / "out.csv").c_str(), 0640), 0);
  const Outcome run = Shell(kProgram + " -o out.csv in.csv");
  ASSERT_EQ(run.status, 0) << run.err;
  struct stat st {};
  ASSERT_EQ(stat((dir_ / "out.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, nobody);
  EXPECT_EQ(st.st_gid, nogroup);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_TRUE(Read(dir_ / "out.csv").starts_with("sx,sy,txy,average,"));
}

// A run with -o reading from a pipe, sent a signal once its temporary file
// is open (and with it the handlers that remove a named one): a signal it
// inherited as ignored, as under nohup or in a script's background job,
// must not end it; one it did not must end it, leaving the old file and no
// temporary one, SIGKILL (the out-of-memory killer's) too, which no handler
// sees.
struct SignalCase {
  const char* name;
  int signal;
  bool inheritedIgnored;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class SignalDuringRun : public BatchOutput, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringRun, EndsTheRunOnlyWhenNotIgnoredBefore) {
  const SignalCase& c = GetParam();
  Write(dir_ / "out.csv", "keep me\n");
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(pipeEnds[0], STDIN_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    std::signal(SIGPIPE, SIG_DFL);
    std::signal(c.signal, c.inheritedIgnored ? SIG_IGN : SIG_DFL);
    if (chdir(dir_.c_str()) != 0) _exit(120);
    execl(TQ_BATCH_PROGRAM, TQ_BATCH_PROGRAM, "-j1", "-o", "out.csv", static_cast<char*>(nullptr));
    _exit(121);
  }
  close(pipeEnds[0]);
  // The child may be gone before everything is written.
  const auto oldPipe = std::signal(SIGPIPE, SIG_IGN);
  const auto send = [&](const std::string& text) { return write(pipeEnds[1], text.data(), text.size()); };
  send("sx,sy,txy\n1,2,3\n");
  // Named or not, the temporary file is the child's one descriptor on a
  // file of this folder.
  const auto temporaryExists = [&] {
    std::error_code error;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(child) + "/fd", error)) {
      const fs::path file = fs::read_symlink(fd.path(), error);
      if (!error && file.parent_path() == dir_) return true;
    }
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!temporaryExists() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(temporaryExists());
  kill(child, c.signal);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  send("4,5,6\n");
  close(pipeEnds[1]);
  int raw = 0;
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  std::signal(SIGPIPE, oldPipe);
  if (c.inheritedIgnored) {
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const auto lines = Split(Read(dir_ / "out.csv"), '\n');
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[2].starts_with("4,5,6,")) << lines[2];
  } else {
    ASSERT_TRUE(WIFSIGNALED(raw));
    EXPECT_EQ(WTERMSIG(raw), c.signal);
    EXPECT_EQ(Read(dir_ / "out.csv"), "keep me\n");
  }
  EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"out.csv"});
}

const SignalCase kSignalCases[] = {
    {"HangUpUnderNohup", SIGHUP, true},
    {"InterruptInABackgroundJob", SIGINT, true},
    {"HangUp", SIGHUP, false},
    {"Interrupt", SIGINT, false},
    {"Kill", SIGKILL, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, SignalDuringRun, ::testing::ValuesIn(kSignalCases),
                         [](const auto& info) { return std::string(info.param.name); });

// gzip input of many times the buffers inflated ahead, in two members
// whose seam falls inside a record, file and pipe: the same bytes as the
// plain input, and a cut-off stream still its own error after the rows.
TEST_F(BatchOutput, GzipInputInflatedAheadGivesThePlainBytes) {
  std::string input = "id,sx,sy,txy\n";
  for (int i = 0; i < 120000; ++i)
    input += std::to_string(i) + "," + std::to_string(i % 1013 - 500) + ".25," + std::to_string(i % 89) + "," +
             std::to_string(-(i % 97)) + ".5\n";
  const std::size_t seam = input.size() / 2 + 3;
  Write(dir_ / "in.csv", input);
  Write(dir_ / "head", input.substr(0, seam));
  Write(dir_ / "tail", input.substr(seam));
  ASSERT_EQ(Shell("gzip -c head > in.csv.gz && gzip -c tail >> in.csv.gz && rm head tail").status, 0);
  const Outcome plain = Shell(kProgram + " in.csv");
  ASSERT_EQ(plain.status, 0) << plain.err;
  for (const std::string& command : {kProgram + " in.csv.gz", "cat in.csv.gz | " + kProgram + " -j1"}) {
    const Outcome packed = Shell(command);
    EXPECT_EQ(packed.status, 0) << command << ": " << packed.err;
    EXPECT_TRUE(packed.out == plain.out) << command << ": " << packed.out.size() << " bytes, " << plain.out.size()
                                         << " wanted";
  }
  const Outcome cut = Shell("head -c 300000 in.csv.gz | " + kProgram);
  EXPECT_EQ(cut.status, 1);
  EXPECT_EQ(cut.err, "tensorquadrantix-batch: cannot read \"(standard input)\": the gzip data is cut off\n");
  EXPECT_TRUE(plain.out.starts_with(cut.out)) << "the rows before the cut as they were";
  EXPECT_GT(cut.out.size(), 1000000u) << "the rows before the cut written";
}

// The sharded line of the manual and the README, word for word but for the
// count of parts, the program's path and parallel's --will-cite (which only
// keeps its citation notice quiet): each part its own share of the
// file (--part), written whole or not at all, the parts put together into
// a file renamed into place only when every part succeeded; parallel stops
// the others at the first failure, with its status.
std::string ShardedCommand(int parts) {
  return "n=" + std::to_string(parts) + "; parts=$(mktemp -d .out.csv.XXXXXX)\n"
         "seq $n | parallel --will-cite --halt now,fail=1 \"" + std::string(TQ_BATCH_PROGRAM) +
         " -j1 --part {}/$n -o $parts/{} in.csv\" &&\n"
         "  cat $(seq -f \"$parts/%g\" $n) > $parts/all && mv $parts/all out.csv\n"
         "status=$?; rm -r $parts; exit $status";
}

// Rows with a cell over two lines with quotes in it (every third), which a
// cut by lines would split, and one malformed row where asked.
std::string ShardedInput(int rows, int badRow, const std::string& bad) {
  std::string input = "id,note,sx,sy,txy,angle\n";
  for (int i = 0; i < rows; ++i) {
    const std::string note = i % 3 == 0 ? "\"first line\nsecond \"\"line\"\" " + std::to_string(i) + "\"" : "plain";
    input += std::to_string(i) + "," + note + "," + std::to_string(i % 97 - 40) + ".5," +
             (i == badRow ? bad : std::to_string(i % 13)) + "," + std::to_string(-(i % 29)) + ".25," +
             std::to_string(i % 360) + "\n";
  }
  return input;
}

struct ShardCase {
  const char* name;
  int badRow;  // -1: none
  std::string bad;  // its cell sy
};

void PrintTo(const ShardCase& c, std::ostream* os) { *os << c.name; }

class ShardedLine : public BatchOutput, public ::testing::WithParamInterface<ShardCase> {};

TEST_P(ShardedLine, GivesOneRunsBytesOrFailsAsItDoesLeavingNoOutput) {
  const ShardCase& c = GetParam();
  Write(dir_ / "in.csv", ShardedInput(3000, c.badRow, c.bad));
  const Outcome whole = Shell(kProgram + " in.csv");
  const Outcome sharded = Shell(ShardedCommand(12));
  if (c.badRow < 0) {
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(sharded.status, 0) << sharded.err;
    EXPECT_EQ(sharded.err, "");
    EXPECT_EQ(Read(dir_ / "out.csv"), whole.out);
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"in.csv", "out.csv"}));
  } else {
    // The part's own message, its line counted in the whole file as one
    // run counts it; no output, nothing of the parts left.
    ASSERT_EQ(whole.status, 1);
    EXPECT_EQ(sharded.status, 1) << sharded.err;
    EXPECT_TRUE(sharded.err.starts_with(whole.err)) << sharded.err << "\nwanted first:\n" << whole.err;
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"in.csv"});
  }
}

const ShardCase kShardCases[] = {
    {"MultiLineCells", -1, ""},
    {"FailingRowInAMiddlePart", 1500, "x"},
    {"FailingRowInTheLastPart", 2999, "x"},
    // A quote never closed: the rest of the file is one record, which
    // every part after it passes over.
    {"UnclosedQuoteInAMiddlePart", 1500, "\"2"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShardedLine, ::testing::ValuesIn(kShardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// However many parts, their outputs put together are one run's bytes: each
// record in exactly one part, cut points falling inside quoted cells with
// line breaks, the first part alone with the header, and a part whose
// share holds no record start giving nothing.
TEST_F(BatchOutput, PartsPutTogetherAreOneRunsBytes) {
  Write(dir_ / "in.csv", "\n\n" + ShardedInput(200, -1, ""));  // empty lines before the header
  const Outcome whole = Shell(kProgram + " in.csv");
  ASSERT_EQ(whole.status, 0) << whole.err;
  // 97 parts of about 90 bytes: some hold no record start, as a record
  // with its quoted cell is longer.
  for (const int parts : {1, 2, 3, 7, 16, 97}) {
    std::string together;
    for (int k = 1; k <= parts; ++k) {
      const Outcome part = Shell(kProgram + " --part " + std::to_string(k) + "/" + std::to_string(parts) + " in.csv");
      ASSERT_EQ(part.status, 0) << k << "/" << parts << ": " << part.err;
      together += part.out;
    }
    EXPECT_EQ(together, whole.out) << parts << " parts";
  }
}

// A line of a row in the middle part is the line in the whole file, line
// breaks in the quoted cells of the parts before it counted, standard
// input from the file too; and an input that cannot be cut is refused.
TEST_F(BatchOutput, PartsCountLinesInTheWholeFileAndNeedAFile) {
  Write(dir_ / "in.csv", ShardedInput(300, 150, "x"));
  const Outcome whole = Shell(kProgram + " in.csv");
  ASSERT_EQ(whole.status, 1);
  // Row 150 follows the header and 150 rows, 50 of them over two lines.
  EXPECT_EQ(whole.err, "in.csv:202: column sy: \"x\" is not a number\n");
  EXPECT_EQ(Shell(kProgram + " --part 2/3 in.csv").err, whole.err);
  EXPECT_EQ(Shell(kProgram + " --part 2/3 < in.csv").err, "(standard input):202: column sy: \"x\" is not a number\n");
  // Megabytes before the share without quotes (passed over by counting
  // line feeds), with CR LF line ends too (walked): row 250000 on line 250002.
  for (const std::string end : {"\n", "\r\n"}) {
    std::string plain = "sx,sy,txy" + end;
    for (int i = 0; i < 300000; ++i) plain += std::to_string(i) + "," + (i == 250000 ? "x" : "2") + ",3" + end;
    Write(dir_ / "plain.csv", plain);
    EXPECT_EQ(Shell(kProgram + " -j1 --part 3/3 plain.csv").err,
              "plain.csv:250002: column sy: \"x\" is not a number\n");
  }
  const Outcome piped = Shell("cat in.csv | " + kProgram + " --part 1/2");
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err,
            "tensorquadrantix-batch: --part: (standard input) is no file that can be cut into parts (a pipe?); give "
            "the file itself\n");
  const Outcome gzip = Shell("gzip -c in.csv > in.csv.gz && " + kProgram + " --part 1/2 in.csv.gz");
  EXPECT_EQ(gzip.status, 1);
  EXPECT_EQ(gzip.err,
            "tensorquadrantix-batch: --part: \"in.csv.gz\" is compressed (gzip), which cannot be cut into parts; "
            "decompress it first\n");
}

}  // namespace
