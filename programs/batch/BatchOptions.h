#pragma once

// The command line of tensorquadrantix-batch read into what the run does,
// without running anything: no file opened, nothing printed.

#include <tl/expected.hpp>

#include <cstddef>
#include <string>
#include <string_view>

#include "programs/batch/BatchRows.h"

namespace tq::batch {

inline constexpr std::string_view kBatchProgram = "tensorquadrantix-batch";

struct BatchOptions {
  BatchSettings settings;
  std::string input = "-";  // a file, or "-" for standard input
  std::string output;       // a file; empty or "-" for standard output
  bool noHeaderOut = false;
  int jobs = 0;  // worker threads; 0: all cores
  // --part K/N: the K-th of N shares of the input file (1 <= K <= N); 0/0 the whole input.
  std::size_t part = 0, parts = 0;
};

// How the program ends without reading: --help or --version (status 0, its
// text for standard output), or a refusal (status 1, its lines for standard
// error, each after the program's name).
struct OptionsExit {
  int status = 0;
  std::string out;
  std::string err;
};

tl::expected<BatchOptions, OptionsExit> ParseBatchOptions(int argc, const char* const* argv);

}  // namespace tq::batch
