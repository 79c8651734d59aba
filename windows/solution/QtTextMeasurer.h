#pragma once

// Measures text with the fonts QtPainterSurface draws it in, so a formula
// set with it is drawn where it was set.

#include <QFontMetricsF>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/formula/TextMeasurer.h"

namespace tq::windows {

class QtTextMeasurer final : public drawing::TextMeasurer {
 public:
  double Advance(std::string_view text, const drawing::Font& font) override;
  drawing::FontReach Reach(const drawing::Font& font) override;

 private:
  const QFontMetricsF& Metrics(const drawing::Font& font);

  // A step is set in a handful of fonts: found by size and style first.
  std::vector<std::pair<drawing::Font, QFontMetricsF>> metrics_;
  // Advances by font and text: a step's runs are mostly the same letters,
  // signs and digits from one update to the next, and shaping is most of
  // what setting a step costs.
  std::unordered_map<std::string, double> advances_;
};

}  // namespace tq::windows
