// Files written whole or not at all, with the temporary file unnamed (where
// the file system has O_TMPFILE, as /tmp's does) and named from the start
// (the way taken where it has not): until Commit the old file stays as it
// was, and nothing is left beside it however the writing ends.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "files/WholeFile.h"

namespace {

namespace fs = std::filesystem;
using tq::files::TemporaryName;
using tq::files::WholeFile;

struct NamingCase {
  const char* name;
  TemporaryName naming;
  std::size_t namesWhileWriting;  // in the folder beside the old file
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

class WholeFileWrite : public ::testing::TestWithParam<NamingCase> {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tq-wholefile-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
    std::ofstream(dir_ / "out.csv", std::ios::binary) << "old\n";
    ASSERT_EQ(chmod((dir_ / "out.csv").c_str(), 0640), 0);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Content() const {
    std::ifstream in(dir_ / "out.csv", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir_;
};

TEST_P(WholeFileWrite, CommitPutsTheNewBytesInPlaceWithTheOldMode) {
  const NamingCase& c = GetParam();
  WholeFile file;
  ASSERT_TRUE(file.Open((dir_ / "out.csv").string(), c.naming));
  ASSERT_TRUE(file.Write("new "));
  ASSERT_TRUE(file.Write("bytes\n"));
  EXPECT_EQ(Names().size(), 1 + c.namesWhileWriting);
  EXPECT_EQ(Content(), "old\n");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(Content(), "new bytes\n");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
  struct stat st {};
  ASSERT_EQ(stat((dir_ / "out.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(file.Commit()) << "nothing left to commit";
}

TEST_P(WholeFileWrite, WritingThatEndsUncommittedLeavesNothing) {
  const NamingCase& c = GetParam();
  {
    WholeFile file;
    ASSERT_TRUE(file.Open((dir_ / "out.csv").string(), c.naming));
    ASSERT_TRUE(file.Write(std::string(1 << 20, 'x')));
    EXPECT_EQ(Names().size(), 1 + c.namesWhileWriting);
    file.Discard();
    EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
    ASSERT_TRUE(file.Open((dir_ / "new.csv").string(), c.naming));
    ASSERT_TRUE(file.Write("never put in place\n"));
  }  // destroyed uncommitted
  EXPECT_EQ(Names(), std::vector<std::string>{"out.csv"});
  EXPECT_EQ(Content(), "old\n");
}

const NamingCase kNamingCases[] = {
    {"Unnamed", TemporaryName::kNoneWherePossible, 0},
    {"NamedFromTheStart", TemporaryName::kFromTheStart, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, WholeFileWrite, ::testing::ValuesIn(kNamingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
