/*
 * Measures text widths, ascents and descents through Qt's font metrics and keeps what it finds.
 * Advance looks in its store of widths first and asks Metrics only for a text it does not hold,
 * while Reach asks Metrics each time.
 */
#include "windows/solution/QtTextMeasurer.h"

#include "drawing/qt/QtPainterSurface.h"

namespace tq::windows {

using namespace drawing;

// The reference holds only until the next new font: adding one may move the vector's elements.
const QFontMetricsF& QtTextMeasurer::Metrics(const Font& font) {
  for (const auto& [known, metrics] : metrics_)
    if (known.emSize == font.emSize && known.style == font.style && known.family == font.family) return metrics;
  metrics_.emplace_back(font, QFontMetricsF(PainterFont(font)));
  return metrics_.back().second;
}

namespace {

constexpr std::size_t kKeptAdvances = 4096;

}  // namespace

double QtTextMeasurer::Advance(std::string_view text, const Font& font) {
  // A number's digits do not kern: its advance is theirs summed, so the
  // numbers that change with every update are never shaped.
  if (text.size() > 1 && text.find_first_not_of("0123456789.,") == std::string_view::npos) {
    double sum = 0;
    // "12.5" becomes four lookups, 1, 2, the point and 5; a single character skips this branch,
    // which ends the recursion.
    for (std::size_t i = 0; i < text.size(); ++i) sum += Advance(text.substr(i, 1), font);
    return sum;
  }
  // Text, zero byte, style, the size's raw bytes and family together, so one text in two sizes has
  // two entries.
  std::string key(text);
  key += '\0';
  key += static_cast<char>(font.style);
  key.append(reinterpret_cast<const char*>(&font.emSize), sizeof font.emSize);
  key += font.family;
  if (const auto at = advances_.find(key); at != advances_.end()) return at->second;
  // A full store is emptied whole; later texts are simply measured again.
  if (advances_.size() >= kKeptAdvances) advances_.clear();
  const double advance =
      Metrics(font).horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  advances_.emplace(std::move(key), advance);
  return advance;
}

FontReach QtTextMeasurer::Reach(const Font& font) {
  const QFontMetricsF& metrics = Metrics(font);
  return {metrics.ascent(), metrics.descent()};
}

}  // namespace tq::windows
