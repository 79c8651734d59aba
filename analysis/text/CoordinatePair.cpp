#include "analysis/text/CoordinatePair.h"

#include "analysis/text/NumberText.h"

namespace tq::analysis {

std::string CoordinatePair(double first, double second, std::string_view sep) {
  std::string pair = "[";
  pair += FormatFloat(kLabelPattern, first, sep);
  pair += ',';
  pair += FormatFloat(kLabelPattern, second, sep);
  pair += ']';
  return pair;
}

}  // namespace tq::analysis
