// The batch program as a user runs it: files in, text and exit status out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <map>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/criteria/FailureCriteria.h"
#include "analysis/plane/StressAnalysis.h"
#include "tests/programs/batch/BatchRun.h"
#include "tests/support/Materials.h"
#include "tests/support/QuadReference.h"

using namespace tq::analysis;
using tq::reference::Pi;
using tq::reference::PlaneRadius;
using tq::reference::PlaneRoots;
using tq::reference::Quad;
using tq::reference::Rounded;
using tq::reference::UlpsFrom;

namespace {

using batchrun::Outcome;
using batchrun::Read;
using batchrun::Write;
namespace fs = std::filesystem;

// A fresh folder per test, the program run inside it, so messages name the
// input as given ("in.csv").
class BatchProgram : public batchrun::BatchRun {
 protected:
  Outcome Program(const std::string& args, const std::string& input, bool inputFile = true) {
    Write(dir_ / "in.csv", input);
    const std::string from = inputFile ? " in.csv" : " < in.csv";
    return Shell(batchrun::Program() + " " + args + from);
  }
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return cells;
    start = comma + 1;
  }
}

// The output row as a map from column name to cell.
std::map<std::string, std::string> Row(const std::string& header, const std::string& line) {
  const auto names = Cells(header), cells = Cells(line);
  std::map<std::string, std::string> row;
  for (std::size_t i = 0; i < names.size() && i < cells.size(); ++i) row[names[i]] = cells[i];
  return row;
}

double Number(const std::string& text) {
  double value = std::nan("");
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

const char* const kPlaneColumns[] = {"average",         "max_normal",       "min_normal",
                                     "max_shear",       "principal_angle",  "max_shear_angle",
                                     "rotated_normal_x", "rotated_normal_y", "rotated_shear"};

// Each row through the program is the plane analysis, bit for bit,
// and its whole-state columns are those worked out by hand.
struct StateCase {
  const char* name;
  StressInputs in;
  double s1, s2, s3, vonMises;  // worked out independently; sz = tyz = tzx = 0
};

class States : public BatchProgram, public ::testing::WithParamInterface<StateCase> {};

TEST_P(States, TheWindowsFiguresBitForBitAndTheWholeState) {
  const StateCase& c = GetParam();
  char line[200];
  std::snprintf(line, sizeof line, "sx,sy,txy,angle\n%.17g,%.17g,%.17g,%.17g\n", c.in.normalX, c.in.normalY,
                c.in.shearXY, c.in.rotationAngle);
  const Outcome run = Program("", line);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  auto row = Row(lines[0], lines[1]);
  // The window's circle, with the exact angles and turned element.
  const StressResults window = ExactStressResults(c.in);
  const double expected[] = {window.average,        window.maxNormal,      window.minNormal,
                             window.maxShear,       window.principalAngle, window.maxShearAngle,
                             window.rotatedNormalX, window.rotatedNormalY, window.rotatedShear};
  for (int i = 0; i < 9; ++i) {
    if (window.anyAngle && (i == 4 || i == 5)) {
      EXPECT_EQ(row[kPlaneColumns[i]], "") << kPlaneColumns[i];
      continue;
    }
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Number(row[kPlaneColumns[i]])), std::bit_cast<std::uint64_t>(expected[i]))
        << kPlaneColumns[i] << " " << row[kPlaneColumns[i]];
  }
  const double tol = 1e-12 * std::max({std::fabs(c.in.normalX), std::fabs(c.in.normalY), std::fabs(c.in.shearXY)});
  EXPECT_NEAR(Number(row["s1"]), c.s1, tol);
  EXPECT_NEAR(Number(row["s2"]), c.s2, tol);
  EXPECT_NEAR(Number(row["s3"]), c.s3, tol);
  EXPECT_NEAR(Number(row["tresca"]), c.s1 - c.s3, 2 * tol);
  EXPECT_NEAR(Number(row["abs_max_shear"]), (c.s1 - c.s3) / 2, tol);
  EXPECT_NEAR(Number(row["von_mises"]), c.vonMises, 2 * tol);
}

// von Mises of (s1, s2, 0): sqrt(s1^2 - s1 s2 + s2^2).
const StateCase kStates[] = {
    {"Default", {100, 60, -48, 30}, 132, 28, 0, 120.46576277100478},
    {"Hydrostatic", {50, 50, 0, 10}, 50, 50, 0, 50},
    {"PurePositiveShearBoundary", {0, 0, 50, 0}, 50, 0, -50, 86.60254037844386},
    {"XBelowYTurned", {0, 100, 50, -22.5}, 120.71067811865476, 0, -20.710678118654755, 132.28756555322954},
    {"BothCompressive", {-20, -80, 0, 45}, 0, -20, -80, 72.11102550927978},
    {"ThirteenDecimalPiBoundary", {0, 0, -50, 90}, 50, 0, -50, 86.60254037844386},
    // 1/2 +- sqrt((1/6)^2 + 1/100) = 1/2 +- sqrt(17/450).
    {"Thirds", {1.0 / 3, 2.0 / 3, 0.1, 33.3}, 0.69436506316151, 0.30563493683848997, 0, 0.6027713773341709},
};

INSTANTIATE_TEST_SUITE_P(Cases, States, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

// Normal stresses apart by 1e3 to 1e300, of both signs, without shear and
// with shears up to near the geometric mean of the two (where sx sy - txy^2
// cancels): every principal stress and the max shear within 4 doubles of
// its exact value, against the characteristic polynomial's roots in 113
// bits; s1..s3 are those two and sz = 0 in order.
TEST_F(BatchProgram, PrincipalStressesKeepTheirOwnDigits) {
  std::vector<StressInputs> states;
  for (int apart = 3; apart <= 300; apart += apart < 30 ? 9 : 45)
    for (const double signs : {1.0, -1.0})
      for (const double shear : {0.0, 1e-4, 0.9})
        for (const double smaller : {3.7e-2, 1e-150}) {
          const double larger = 1.3 * smaller * std::pow(10.0, apart);
          const double mean = std::sqrt(larger) * std::sqrt(smaller);
          states.push_back({larger, signs * smaller, shear * mean, 0});
          states.push_back({-signs * smaller, -larger, shear * mean, 0});
        }
  std::string input = "sx,sy,txy\n";
  char line[100];
  for (const StressInputs& s : states) {
    std::snprintf(line, sizeof line, "%.17g,%.17g,%.17g\n", s.normalX, s.normalY, s.shearXY);
    input += line;
  }
  const Outcome run = Program("", input);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), states.size() + 1);
  for (std::size_t i = 0; i < states.size(); ++i) {
    const StressInputs& s = states[i];
    auto row = Row(lines[0], lines[i + 1]);
    const auto roots = PlaneRoots(s.normalX, s.normalY, s.shearXY);
    std::array<Quad, 3> whole{roots[0], roots[1], 0};
    std::sort(whole.begin(), whole.end(), [](Quad a, Quad b) { return a > b; });
    const std::pair<const char*, Quad> figures[] = {{"max_normal", roots[0]},
                                                    {"min_normal", roots[1]},
                                                    {"max_shear", PlaneRadius(s.normalX, s.normalY, s.shearXY)},
                                                    {"s1", whole[0]},
                                                    {"s2", whole[1]},
                                                    {"s3", whole[2]}};
    for (const auto& [column, exact] : figures)
      EXPECT_LE(UlpsFrom(Number(row[column]), exact), 4u)
          << lines[i + 1] << ": " << column << " " << row[column] << " for " << Rounded(exact);
  }
}

// A figure beyond the double range is left empty on its own: the row, with
// its other figures, is written under --keep-going and counted as failed,
// its message naming each one left empty; a --select of figures that fit
// passes.
TEST_F(BatchProgram, OnlyFiguresBeyondTheRangeAreLeftEmpty) {
  // Centre and radius 1.7e308: max_normal 3.4e308; min_normal 0, as the
  // product of the two, 1.7e308^2 - 1.7e308^2, says.
  const std::string input = "id,sx,sy,txy\n1,1.7e308,1.7e308,1.7e308\n2,100,60,-48\n";
  const Outcome run = Program("--keep-going", input);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "in.csv: 1 row failed; see the column \"error\"\n");
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  auto row = Row(lines[0], lines[1]);
  EXPECT_EQ(row["average"], "1.7e+308");
  EXPECT_EQ(row["max_normal"], "");
  EXPECT_EQ(row["min_normal"], "0.0");
  EXPECT_EQ(row["max_shear"], "1.7e+308");
  EXPECT_EQ(row["principal_angle"], "45.0");
  EXPECT_EQ(row["s1"], "");
  EXPECT_EQ(row["s3"], "0.0");
  EXPECT_EQ(row["tresca"], "");
  EXPECT_TRUE(lines[1].ends_with(",\"the results max_normal, s1, abs_max_shear, von_mises and tresca are out of range "
                                 "(sx \"\"1.7e308\"\", sy \"\"1.7e308\"\", txy \"\"1.7e308\"\")\""))
      << lines[1];
  EXPECT_TRUE(lines[2].starts_with("2,100,60,-48,80.0,132.0,28.0,52.0,")) << lines[2];

  const Outcome fitting = Program("--select min_normal,average", input);
  EXPECT_EQ(fitting.status, 0) << fitting.err;
  EXPECT_EQ(fitting.out, "id,sx,sy,txy,min_normal,average\n1,1.7e308,1.7e308,1.7e308,0.0,1.7e+308\n2,100,60,-48,28.0,80.0\n");
}

TEST_F(BatchProgram, WholeStateColumns) {
  // 10 x the second-difference matrix: 20 + 10 sqrt 2, 20, 20 - 10 sqrt 2; von Mises sqrt 600.
  const Outcome run = Program("", "sx,sy,sz,txy,tyz,tzx\n20,20,20,-10,-10,0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  auto row = Row(lines[0], lines[1]);
  EXPECT_NEAR(Number(row["s1"]), 34.14213562373095, 1e-12 * 20);
  EXPECT_NEAR(Number(row["s2"]), 20, 1e-12 * 20);
  EXPECT_NEAR(Number(row["s3"]), 5.857864376269049, 1e-12 * 20);
  EXPECT_NEAR(Number(row["von_mises"]), 24.49489742783178, 1e-12 * 40);
  EXPECT_NEAR(Number(row["tresca"]), 28.284271247461902, 1e-12 * 40);
  // The plane columns are those of (sx, sy, txy) alone.
  EXPECT_EQ(row["max_normal"], "30.0");
  EXPECT_EQ(row["min_normal"], "10.0");
}

// The factors of safety are the criteria's, for plane and whole rows alike:
// the von Mises and Tresca ones the yield strength over the row's own
// equivalent stress, bit for bit; infinity where no load reaches an envelope.
TEST_F(BatchProgram, FactorOfSafetyColumnsAreTheCriteriasForEachRow) {
  const std::string strengths = "--sy 250 --sut 150 --suc 500 --cohesion 200 --friction-angle 30";
  const Outcome run = Program(strengths, "id,sx,sy,txy,sz,tyz,tzx\nu,100,0,0,0,0,0\nshear,0,0,50,0,0,0\n"
                                         "none,0,0,0,0,0,0\nwhole,100,50,0,-60,0,0\nconfined,-30,-30,0,-30,0,0\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_NE(lines[0].find(",tresca,fos_von_mises,fos_tresca,fos_coulomb_mohr,fos_modified_mohr,fos_max_normal,"
                          "fos_mohr_coulomb,governing"),
            std::string::npos)
      << lines[0];
  const Material material =
      materials::Combined({materials::Ductile(250), materials::Brittle(150, 500), materials::Frictional(200, 30)});
  const StressTensor states[] = {{100, 0, 0, 0, 0, 0}, {0, 0, 0, 50, 0, 0}, {}, {100, 50, -60, 0, 0, 0},
                                 {-30, -30, -30, 0, 0, 0}};
  const std::pair<const char*, Criterion> columns[] = {
      {"fos_von_mises", Criterion::kVonMises},           {"fos_tresca", Criterion::kTresca},
      {"fos_coulomb_mohr", Criterion::kBrittleCoulombMohr}, {"fos_modified_mohr", Criterion::kModifiedMohr},
      {"fos_max_normal", Criterion::kMaxNormal},         {"fos_mohr_coulomb", Criterion::kMohrCoulomb}};
  for (std::size_t i = 0; i < std::size(states); ++i) {
    auto row = Row(lines[0], lines[i + 1]);
    SCOPED_TRACE(row["id"]);
    const WholeStressResults w = AnalyseWholeStress(states[i]);
    double least = INFINITY;
    for (const auto& [column, criterion] : columns) {
      const Judgement j = Judge(criterion, w, material);
      if (std::isinf(j.factor))
        EXPECT_EQ(row[column], "inf") << column;
      else
        EXPECT_NEAR(Number(row[column]), j.factor, 1e-14 * j.factor) << column;
      if (j.factor < least) least = j.factor;
    }
    EXPECT_EQ(Number(row["fos_von_mises"]), 250 / Number(row["von_mises"]));
    EXPECT_EQ(Number(row["fos_tresca"]), 250 / Number(row["tresca"]));
    // The governing column names the least factor.
    if (std::isfinite(least)) {
      EXPECT_NEAR(Number(row["fos_" + row["governing"]]), least, 1e-14 * least);
    }
  }
  // By hand: uniaxial 100 and Sut 150 govern (the first of the equal brittle
  // three); pure shear 50: 1 / (50/150 + 50/500); the whole state's Tresca
  // counts sz: 250 / 160.
  EXPECT_EQ(Row(lines[0], lines[1])["governing"], "coulomb_mohr");
  EXPECT_EQ(Row(lines[0], lines[1])["fos_max_normal"], "1.5");
  EXPECT_EQ(Row(lines[0], lines[2])["governing"], "coulomb_mohr");
  EXPECT_EQ(Row(lines[0], lines[4])["fos_tresca"], "1.5625");
  // No load and a confined compression: never reached, written as floats' infinity.
  EXPECT_EQ(Row(lines[0], lines[3])["fos_von_mises"], "inf");
  EXPECT_EQ(Row(lines[0], lines[3])["fos_mohr_coulomb"], "inf");
  EXPECT_EQ(Row(lines[0], lines[5])["fos_mohr_coulomb"], "inf");
  EXPECT_EQ(Row(lines[0], lines[5])["fos_von_mises"], "inf");
  EXPECT_EQ(Row(lines[0], lines[5])["fos_max_normal"], "16.666666666666668");

  // --select and --prefix apply to them; the governing criterion of a
  // ductile material alone.
  const Outcome selected = Program("--sy 250 --select governing,fos_tresca --prefix tq_", "sx,sy,txy\n0,0,50\n");
  ASSERT_EQ(selected.status, 0) << selected.err;
  EXPECT_EQ(selected.out, "sx,sy,txy,tq_governing,tq_fos_tresca\n0,0,50,tresca,2.5\n");
  // Stresses from strains are judged too; strains alone are not.
  EXPECT_EQ(Program("--sy 250 --E 200000 --nu 0.3 --select fos_von_mises", "ea,eb,ec\n0,0,0\n").out,
            "ea,eb,ec,fos_von_mises\n0,0,0,inf\n");
  const Outcome strains = Program("--sy 250", "ea,eb,ec\n1,2,3\n");
  EXPECT_EQ(strains.status, 1);
  EXPECT_NE(strains.err.find("the strengths judge stresses"), std::string::npos) << strains.err;
}

TEST_F(BatchProgram, StrainColumnsAndHookesLaw) {
  // A rectangular rosette read by hand: ex = e0, ey = e90, gxy = 2 e45 - e0 - e90;
  // E = 200000 MPa, nu = 0.3: sx = E/(1 - nu^2) (ex + nu ey) with the strains in ratios.
  const Outcome run = Program("--microstrain --E 200000 --nu 0.3", "gauge,ea,eb,ec\nR1,500,300,-200\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "gauge,ea,eb,ec,ex,ey,gxy,e1,e2,gmax,principal_strain_angle,sx,sy,txy,average,max_normal,min_normal,max_shear,principal_angle,"
            "max_shear_angle,rotated_normal_x,rotated_normal_y,rotated_shear,s1,s2,s3,abs_max_shear,von_mises,tresca");
  auto row = Row(lines[0], lines[1]);
  EXPECT_EQ(row["gauge"], "R1");
  EXPECT_EQ(row["ex"], "500.0");
  EXPECT_EQ(row["ey"], "-200.0");
  EXPECT_NEAR(Number(row["gxy"]), 300, 1e-11 * 500);
  EXPECT_NEAR(Number(row["e1"]), 530.7886552931955, 1e-11 * 800);
  EXPECT_NEAR(Number(row["e2"]), -230.7886552931954, 1e-11 * 800);
  EXPECT_NEAR(Number(row["gmax"]), 761.5773105863908, 1e-11 * 800);
  // Half the angle whose tangent is gxy / (ex - ey) = 3/7.
  EXPECT_NEAR(Number(row["principal_strain_angle"]), 11.599295256824094, 1e-9);
  EXPECT_NEAR(Number(row["sx"]), 96.7032967032967, 1e-11);
  EXPECT_NEAR(Number(row["sy"]), -10.989010989010989, 1e-11);
  EXPECT_NEAR(Number(row["txy"]), 23.076923076923073, 1e-11);
  EXPECT_NEAR(Number(row["principal_angle"]), 11.599295256824092, 1e-9);

  // A delta rosette without E and nu: the strain columns alone.
  const Outcome delta = Program("--rosette 0,60,120", "ea,eb,ec\n400,-100,250\n");
  ASSERT_EQ(delta.status, 0) << delta.err;
  const auto dl = Lines(delta.out);
  EXPECT_EQ(dl[0], "ea,eb,ec,ex,ey,gxy,e1,e2,gmax,principal_strain_angle");
  auto drow = Row(dl[0], dl[1]);
  EXPECT_NEAR(Number(drow["ey"]), -100.0 / 3, 1e-11 * 500);
  EXPECT_NEAR(Number(drow["gxy"]), -404.14518843273805, 1e-11 * 500);
  EXPECT_NEAR(Number(drow["principal_strain_angle"]), -21.50195597141141, 1e-9);
}

// Three equal readings are the uniform strain on any layout: gxy exactly
// 0 and no principal angle, every direction principal. The principal angle
// comes from true pi, as the stress side's does: 1038, -532, 1257 at
// 0/45/90 is ex 1038, ey 1257, gxy -3359, whose angle the window's
// 13-digit pi makes 43.13485536466659.
TEST_F(BatchProgram, RosetteEqualReadingsAndTruePi) {
  const Outcome equal = Program("--rosette 0,30,100", "ea,eb,ec\n5,5,5\n-0.1,-0.1,-0.1\n");
  ASSERT_EQ(equal.status, 0) << equal.err;
  const auto lines = Lines(equal.out);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "5,5,5,5.0,5.0,0.0,5.0,5.0,0.0,");
  EXPECT_EQ(lines[2], "-0.1,-0.1,-0.1,-0.1,-0.1,0.0,-0.1,-0.1,0.0,");

  const Outcome rectangular = Program("--E 200000 --nu 0.3", "ea,eb,ec\n1038,-532,1257\n");
  ASSERT_EQ(rectangular.status, 0) << rectangular.err;
  const auto rl = Lines(rectangular.out);
  ASSERT_EQ(rl.size(), 2u);
  auto row = Row(rl[0], rl[1]);
  ASSERT_EQ(row["gxy"], "-3359.0");
  const Quad exact = atan2q(-3359, Quad(1038) - 1257) * 90 / Pi() + 90;
  EXPECT_LE(UlpsFrom(Number(row["principal_strain_angle"]), exact), 1u)
      << row["principal_strain_angle"] << " for " << Rounded(exact);
  EXPECT_LE(UlpsFrom(Number(row["principal_angle"]), exact), 1u) << row["principal_angle"];
}

TEST_F(BatchProgram, QuotedTextPassesThroughAsRead) {
  const std::string input =
      "Label,sx,note,sy,txy\r\n"
      "\"Smith, J.\",100,\"said \"\"hi\"\"\nover two lines\",60,-48\r\n"
      "plain,\"50\", x ,50,0\n";
  const Outcome run = Program("", input);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')),
            "Label,sx,note,sy,txy,average,max_normal,min_normal,max_shear,principal_angle,max_shear_angle,"
            "rotated_normal_x,rotated_normal_y,rotated_shear,s1,s2,s3,abs_max_shear,von_mises,tresca");
  EXPECT_NE(run.out.find("\n\"Smith, J.\",100,\"said \"\"hi\"\"\nover two lines\",60,-48,80.0,132.0,28.0,52.0,"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\nplain,\"50\", x ,50,0,50.0,50.0,50.0,0.0,,,50.0,50.0,0.0,"), std::string::npos) << run.out;

  // A cell longer than the blocks the input is read in, with line ends and
  // quotes in it, from a file and from a pipe.
  std::string huge;
  for (int i = 0; i < 30000; ++i) huge += "line \"\"" + std::to_string(i) + "\"\"\r\n";
  Write(dir_ / "in.csv", "note,sx,sy,txy\n\"" + huge + "\",100,60,-48\nshort,4,4,0\n");
  const std::string program = std::string("'") + TQ_BATCH_PROGRAM + "'";
  for (const std::string& command : {program + " in.csv", "cat in.csv | " + program}) {
    const Outcome longRun = Shell(command);
    ASSERT_EQ(longRun.status, 0) << longRun.err;
    EXPECT_EQ(Lines(longRun.out).size(), 3u + 30000u);
    EXPECT_NE(longRun.out.find("\n\"" + huge + "\",100,60,-48,80.0,132.0,28.0,52.0,"), std::string::npos);
    EXPECT_NE(longRun.out.find("\nshort,4,4,0,4.0,4.0,4.0,0.0,,,4.0,4.0,0.0,"), std::string::npos);
  }
}

TEST_F(BatchProgram, HeaderAloneGivesTheHeaderAlone) {
  const Outcome run = Program("", "SX , Sy,tXY\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            "SX , Sy,tXY,average,max_normal,min_normal,max_shear,principal_angle,max_shear_angle,rotated_normal_x,"
            "rotated_normal_y,rotated_shear,s1,s2,s3,abs_max_shear,von_mises,tresca\n");
  EXPECT_EQ(run.err, "");
}

// Every error: its message, its exit status, and the rows before it streamed.
struct ErrorCase {
  const char* name;
  std::string args;
  std::string input;
  std::string message;      // the whole of standard error
  std::size_t linesBefore;  // output lines before the error (header included)
};

class Errors : public BatchProgram, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(Errors, NamedWithInputLineColumnAndText) {
  const ErrorCase& c = GetParam();
  const Outcome run = Program(c.args, c.input);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, c.message + "\n");
  EXPECT_EQ(Lines(run.out).size(), c.linesBefore) << run.out;
}

const ErrorCase kErrors[] = {
    {"NotANumber", "", "sx,sy,txy\n1,2,3\n4,five,6\n", "in.csv:3: column sy: \"five\" is not a number", 2},
    {"CommaDecimalIsNotANumber", "", "sx,sy,txy\n1,2,3\n\"4,5\",2,3\n", "in.csv:3: column sx: \"4,5\" is not a number (--decimal-comma reads a comma before the fraction)", 2},
    {"NumberOutOfRange", "", "sx,sy,txy\n1e999,2,3\n", "in.csv:2: column sx: \"1e999\" is out of range", 1},
    {"EmptyCell", "", "Sx,Sy,Txy\n1,,3\n", "in.csv:2: column Sy is empty (--empty zero or skip takes it)", 1},
    {"ResultsOutOfRange", "", "sx,sy,txy\n1,2,3\n1.7e308,1.7e308,1.7e308\n",
     "in.csv:3: the results max_normal, s1, abs_max_shear, von_mises and tresca are out of range (sx \"1.7e308\", sy "
     "\"1.7e308\", txy \"1.7e308\")",
     2},
    {"WholeStateOutOfRange", "", "sx,sy,txy\n1.5e308,-1.5e308,0\n", "in.csv:2: the results von_mises and tresca are out of range (sx \"1.5e308\", sy \"-1.5e308\", txy \"0\")",
     1},
    {"HeaderLacksColumns", "", "sx,sy,angle\n1,2,3\n", "in.csv:1: the header lacks the columns txy", 0},
    {"HeaderHasNeither", "", "a,b\n1,2\n",
     "in.csv:1: the header has neither the stress columns sx, sy, txy nor the strain columns ea, eb, ec", 0},
    {"StressAndStrainTogether", "", "sx,sy,txy,ea,eb,ec\n",
     "in.csv:1: the stress columns sx, sy, txy and the strain columns ea, eb, ec exclude each other", 0},
    {"ColumnTwice", "", "sx,sy,txy,SX\n", "in.csv:1: the header names column sx twice", 0},
    {"EmptyInput", "", "", "in.csv: the input is empty (no header line)", 0},
    {"OnlyEmptyLines", "", "\n\r\n", "in.csv: the input is empty (no header line)", 0},
    {"UnterminatedQuote", "", "name,sx,sy,txy\na,1,2,3\n\"b,1,2,3\nc,1,2,3\n", "in.csv:3: a quoted cell is not closed", 2},
    {"UnterminatedQuoteEvenKeepingGoing", "--keep-going", "sx,sy,txy\n\"1,2,3\n", "in.csv:2: a quoted cell is not closed", 1},
    {"LineCountedAcrossQuotedBreaks", "", "n,sx,sy,txy\n\"a\nb\nc\",1,2,3\nd,1,x,3\n",
     "in.csv:5: column sy: \"x\" is not a number", 4},  // the header and the three lines of row 2
    {"TooFewCells", "", "sx,sy,txy\n1,2\n", "in.csv:2: 2 cells where the header has 3", 1},
    {"StrayQuote", "", "sx,sy,txy\n1,2\",3\n", "in.csv:2: cell 2 \"2\\\"\": a quote inside a cell that does not start with one",
     1},
    {"SingularRosette", "--rosette 0,45,180", "ea,eb,ec\n1,2,3\n",
     "tensorquadrantix-batch: --rosette: the gauges at 0 and 180 degrees measure along the same line, so the three "
     "readings do not determine the strain",
     0},
    {"RosetteNotANumber", "--rosette 0,4five,90", "ea,eb,ec\n", "tensorquadrantix-batch: --rosette: \"4five\" is not a number", 0},
    {"PoissonOutOfRange", "--E 200 --nu 0.7", "ea,eb,ec\n",
     "tensorquadrantix-batch: Poisson's ratio must lie above -1 and at most 0.5", 0},
    {"ElasticWithoutStrains", "--E 200 --nu 0.3", "sx,sy,txy\n",
     "in.csv:1: --E and --nu turn strains into stresses, but the header has no strain columns ea, eb, ec", 0},
    // gxy = 2 e45 - e0 - e90 = 4e308; ex and ey are -1e308.
    {"StrainOutOfRange", "", "ea,eb,ec\n-1e308,1e308,-1e308\n",
     "in.csv:2: the results gxy, e1, e2, gmax and principal_strain_angle are out of range (ea \"-1e308\", eb "
     "\"1e308\", ec \"-1e308\")",
     1},
    {"NoWorkers", "-j 0", "sx,sy,txy\n",
     "tensorquadrantix-batch: --jobs: \"0\" is not a whole number of at least 1\nRun with --help for more information.", 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, Errors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchProgram, StandardInputIsNamedSo) {
  const Outcome run = Program("-", "sx,sy,txy\nx,2,3\n", false);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "(standard input):2: column sx: \"x\" is not a number\n");
}

TEST_F(BatchProgram, KeepGoingPutsEachMessageInTheErrorColumn) {
  const Outcome run = Program("--keep-going", "id,sx,sy,txy\n1,100,60,-48\n2,1,five,3\n3,1\n4,50,50,0\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "in.csv: 2 rows failed; see the column \"error\"\n");
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].ends_with(",tresca,error"));
  EXPECT_TRUE(lines[1].starts_with("1,100,60,-48,80.0,132.0,28.0,52.0,")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(",")) << "an empty error cell";
  EXPECT_EQ(lines[2], "2,1,five,3,,,,,,,,,,,,,,,,\"column sy: \"\"five\"\" is not a number\"");
  EXPECT_EQ(lines[3], "3,1" + std::string(18, ',') + "2 cells where the header has 4");
  EXPECT_TRUE(lines[4].starts_with("4,50,50,0,50.0,50.0,50.0,0.0,,,")) << lines[4];
  // Results and messages stand under their names, short rows filled up.
  for (const auto& line : {lines[1], lines[3], lines[4]}) EXPECT_EQ(Cells(line).size(), Cells(lines[0]).size()) << line;
}

TEST_F(BatchProgram, OutputFileIsReplacedWholeOrNotAtAll) {
  Write(dir_ / "out.csv", "keep me\n");
  ASSERT_EQ(chmod((dir_ / "out.csv").c_str(), 0640), 0);
  // A failure after many good rows, in blocks the workers take apart, leaves
  // the file as it was and no temporary file; its line is counted across them.
  std::string input = "sx,sy,txy\n";
  for (int i = 0; i < 100000; ++i) input += std::to_string(i) + ",2,3\n";
  input += "1,2,bad\n";
  const Outcome failed = Program("-o out.csv", input);
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "in.csv:100002: column txy: \"bad\" is not a number\n");
  EXPECT_EQ(failed.out, "");
  EXPECT_EQ(Read(dir_ / "out.csv"), "keep me\n");
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"in.csv", "out.csv"}));

  // A run that succeeds puts the whole result in place, with the old file's mode.
  const Outcome done = Program("-o out.csv", "sx,sy,txy\n100,60,-48\n");
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "");
  EXPECT_TRUE(Read(dir_ / "out.csv").starts_with("sx,sy,txy,average,"));
  struct stat st {};
  ASSERT_EQ(stat((dir_ / "out.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"in.csv", "out.csv"}));
}

TEST_F(BatchProgram, OutputIntoAFolderThatTakesNoFileFailsBeforeReading) {
  const Outcome run = Program("-o no/such/folder/out.csv", "sx,sy,txy\n1,2,3\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tensorquadrantix-batch: cannot write \"no/such/folder/out.csv\": No such file or directory\n");
}

TEST_F(BatchProgram, ShardedRunGivesTheSameBytes) {
  // Enough rows for GNU parallel to cut the input into many blocks.
  std::string input = "id,label,sx,sy,txy,angle\n";
  for (int i = 0; i < 3000; ++i)
    input += std::to_string(i) + ",\"row " + std::to_string(i) + "\"," + std::to_string(i % 97 - 40) + ".5," +
             std::to_string(i % 13) + "," + std::to_string(-(i % 29)) + ".25," + std::to_string(i % 360) + "\n";
  const Outcome whole = Program("", input);
  ASSERT_EQ(whole.status, 0) << whole.err;
  // Each part's output starts with the header: all but the first job drop it.
  const Outcome sharded = Shell("parallel --will-cite --pipe --header : --keep-order --block 8k -j2 \"'" +
                                std::string(TQ_BATCH_PROGRAM) +
                                "' -j1 | if [ {#} -gt 1 ]; then tail -n +2; else cat; fi\" < in.csv");
  ASSERT_EQ(sharded.status, 0) << sharded.err;
  EXPECT_EQ(sharded.out, whole.out);
  EXPECT_EQ(Lines(whole.out).size(), 3001u);
}

TEST_F(BatchProgram, HelpAndVersion) {
  const Outcome help = Shell(std::string("'") + TQ_BATCH_PROGRAM + "' --help");
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--output", "--keep-going", "--rosette", "--microstrain", "--E", "--nu", "--jobs"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  const Outcome version = Shell(std::string("'") + TQ_BATCH_PROGRAM + "' --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.starts_with("tensorquadrantix-batch ")) << version.out;
  const Outcome unknown = Shell(std::string("'") + TQ_BATCH_PROGRAM + "' --no-such-option");
  EXPECT_EQ(unknown.status, 1);
}

}  // namespace
