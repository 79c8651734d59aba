#include "windows/solution/QtTextMeasurer.h"

#include "drawing/qt/QtPainterSurface.h"

namespace tq::windows {

using namespace drawing;

const QFontMetricsF& QtTextMeasurer::Metrics(const Font& font) {
  const auto key = std::tuple(font.family, font.emSize, font.style);
  auto at = metrics_.find(key);
  if (at == metrics_.end()) at = metrics_.emplace(key, QFontMetricsF(PainterFont(font))).first;
  return at->second;
}

double QtTextMeasurer::Advance(std::string_view text, const Font& font) {
  return Metrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

FontReach QtTextMeasurer::Reach(const Font& font) {
  const QFontMetricsF& metrics = Metrics(font);
  return {metrics.ascent(), metrics.descent()};
}

}  // namespace tq::windows
