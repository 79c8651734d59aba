#pragma once

// Measures text with the fonts QtPainterSurface draws it in, so a formula
// set with it is drawn where it was set.

#include <QFontMetricsF>
#include <map>
#include <string>
#include <tuple>

#include "drawing/formula/TextMeasurer.h"

namespace tq::windows {

class QtTextMeasurer final : public drawing::TextMeasurer {
 public:
  double Advance(std::string_view text, const drawing::Font& font) override;
  drawing::FontReach Reach(const drawing::Font& font) override;

 private:
  const QFontMetricsF& Metrics(const drawing::Font& font);

  std::map<std::tuple<std::string, float, int>, QFontMetricsF> metrics_;
};

}  // namespace tq::windows
