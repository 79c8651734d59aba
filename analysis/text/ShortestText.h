#pragma once

// The shortest text that reads back as exactly the same double, character
// for character what std::to_chars(first, last, value) writes: the fewer
// characters of the plain and the exponent form, the plain one on a tie.
//
// The shortest digits come from fmt's Dragonbox; only the layout is ours,
// in SSE2 registers (without SSE2, or where fmt has no Dragonbox to call,
// std::to_chars itself is called). GCC 12's std::to_chars takes twice as
// long per number (46 against 21 ns on random stresses), and a row writes
// fifteen numbers.

#include <cstddef>

namespace tq::analysis {

inline constexpr std::size_t kShortestTextMax = 40;

// Writes value at out and returns the end. out must have kShortestTextMax
// bytes of room, which may all be written over. value must be finite.
char* WriteShortest(double value, char* out);

// The same digits as a float column of pandas, Polars or DuckDB writes
// them, so that a reader types the column as floats from any of its rows:
// a whole number with ".0" after it (319.0, -0.0), and point in place of
// the decimal point (a comma for a decimal-comma export).
char* WriteShortestFloat(double value, char* out, char point = '.');

}  // namespace tq::analysis
