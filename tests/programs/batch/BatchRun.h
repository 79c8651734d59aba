#pragma once

// Runs tensorquadrantix-batch as a user does: in a fresh folder, through the
// shell, its standard output, standard error and exit status kept.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace batchrun {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

inline std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

inline std::string Program() { return std::string("'") + TQ_BATCH_PROGRAM + "'"; }

class BatchRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/tq-batch-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir_ = name;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The program with args on in.csv holding input.
  Outcome Run(const std::string& args, const std::string& input) {
    Write(dir_ / "in.csv", input);
    return Shell(Program() + " " + args + " in.csv");
  }

  Outcome Shell(const std::string& command) {
    const std::string line = "cd '" + dir_.string() + "' && (" + command + ") > stdout.txt 2> stderr.txt";
    const int raw = std::system(line.c_str());
    Outcome run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = Read(dir_ / "stdout.txt");
    run.err = Read(dir_ / "stderr.txt");
    fs::remove(dir_ / "stdout.txt");
    fs::remove(dir_ / "stderr.txt");
    return run;
  }

  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// The records of a CSV text as a reader of the output takes them (RFC 4180:
// a quote opens a quoted cell at a cell's start only), each a list of cell
// texts; a malformed record makes the test fail.
inline std::vector<std::vector<std::string>> Records(const std::string& text, char delimiter = ',') {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string cell;
  std::size_t i = 0;
  bool cellStart = true;
  while (i < text.size()) {
    const char c = text[i];
    if (cellStart && c == '"') {
      ++i;
      while (true) {
        if (i >= text.size()) {
          ADD_FAILURE() << "a quoted cell is not closed in record " << records.size() + 1;
          return records;
        }
        if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          i += 2;
        } else if (text[i] == '"') {
          ++i;
          break;
        } else {
          cell += text[i++];
        }
      }
      if (i < text.size() && text[i] != delimiter && text[i] != '\n')
        ADD_FAILURE() << "text after a closing quote in record " << records.size() + 1;
      cellStart = false;
      continue;
    }
    cellStart = false;
    ++i;
    if (c == delimiter) {
      record.push_back(cell);
      cell.clear();
      cellStart = true;
    } else if (c == '\n') {
      record.push_back(cell);
      records.push_back(record);
      record.clear();
      cell.clear();
      cellStart = true;
    } else {
      if (c == '"') ADD_FAILURE() << "a stray quote in record " << records.size() + 1;
      cell += c;
    }
  }
  if (!cell.empty() || !record.empty()) ADD_FAILURE() << "the last record has no line end";
  return records;
}

// The cell under a column's name in each record after the header.
inline std::vector<std::string> Column(const std::vector<std::vector<std::string>>& records, const std::string& name) {
  std::vector<std::string> cells;
  if (records.empty()) return cells;
  std::size_t at = 0;
  while (at < records[0].size() && records[0][at] != name) ++at;
  if (at == records[0].size()) {
    ADD_FAILURE() << "no column " << name;
    return cells;
  }
  for (std::size_t r = 1; r < records.size(); ++r) cells.push_back(at < records[r].size() ? records[r][at] : "<none>");
  return cells;
}

}  // namespace batchrun
