#include "FastGridLines.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "PixelBlend.h"

namespace {

// Blends one colour at one coverage over a block of device pixels.
void BlendBlock(QImage& image, int left, int top, int width, int height, QRgb premultipliedSrc,
                std::uint32_t coverage) {
  const std::uint32_t src = Covered(premultipliedSrc, coverage);
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int row = top; row < top + height; ++row) {
    LayOverRun(reinterpret_cast<QRgb*>(bits + row * stride) + left, width, src);
  }
}

}  // namespace

bool FillAxisAlignedLine(QImage& image, const QTransform& t, const Pen& pen, float x1, float y1, float x2,
                         float y2) {
  if (t.type() > QTransform::TxScale || (x1 != x2 && y1 != y2) ||
      image.format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  const double half = pen.width * 0.5;
  const QRectF logical = x1 == x2 ? QRectF(QPointF(x1 - half, std::min(y1, y2)), QPointF(x1 + half, std::max(y1, y2)))
                                  : QRectF(QPointF(std::min(x1, x2), y1 - half), QPointF(std::max(x1, x2), y1 + half));
  const QRectF mapped = t.mapRect(logical);
  // Edges on whole or half pixels are where the two agree to the last bit;
  // anything else goes through the rasteriser.
  auto onHalf = [](qreal v) { return v * 2 == std::floor(v * 2); };
  if (!onHalf(mapped.left()) || !onHalf(mapped.right()) || !onHalf(mapped.top()) || !onHalf(mapped.bottom()))
    return false;
  const QRectF device = mapped.intersected(QRectF(0, 0, image.width(), image.height()));
  if (device.isEmpty()) return true;

  // Coverage of each row and each column, truncated to 0…255 as the
  // rasteriser's is; a pixel's share is their product.
  auto shares = [](qreal from, qreal to, int& first, std::array<std::uint32_t, 8>& out) {
    first = static_cast<int>(std::floor(from));
    const int last = static_cast<int>(std::ceil(to));
    if (last - first > static_cast<int>(out.size())) return -1;
    for (int i = first; i < last; ++i)
      out[i - first] = static_cast<std::uint32_t>((std::min<qreal>(i + 1, to) - std::max<qreal>(i, from)) * 255.0);
    return last - first;
  };
  const bool vertical = x1 == x2;
  // The thin direction has a few pixels; the long one is covered fully but
  // for its two end pixels.
  int firstThin = 0, firstLong = 0;
  std::array<std::uint32_t, 8> thin{};
  const int thinCount = vertical ? shares(device.left(), device.right(), firstThin, thin)
                                 : shares(device.top(), device.bottom(), firstThin, thin);
  if (thinCount < 0) return false;
  const qreal longFrom = vertical ? device.top() : device.left();
  const qreal longTo = vertical ? device.bottom() : device.right();
  firstLong = static_cast<int>(std::floor(longFrom));
  const int lastLong = static_cast<int>(std::ceil(longTo));
  auto longShare = [&](int i) -> std::uint32_t {
    if (i > firstLong && i + 1 < lastLong) return 255;
    return static_cast<std::uint32_t>((std::min<qreal>(i + 1, longTo) - std::max<qreal>(i, longFrom)) * 255.0);
  };

  // Each thin row or column runs as up to three blocks along the line: its
  // two end pixels and the fully covered stretch between them.
  const QRgb src = qPremultiply(pen.color);
  const int middleFrom = std::min(firstLong + 1, lastLong);
  const int middleTo = std::max(lastLong - 1, middleFrom);
  for (int k = 0; k < thinCount; ++k) {
    auto block = [&](int from, int to, std::uint32_t along) {
      const std::uint32_t coverage = along == 255 ? thin[k] : (thin[k] == 255 ? along : along * thin[k] / 255);
      if (from >= to || coverage == 0) return;
      if (vertical)
        BlendBlock(image, firstThin + k, from, 1, to - from, src, coverage);
      else
        BlendBlock(image, from, firstThin + k, to - from, 1, src, coverage);
    };
    block(firstLong, middleFrom, longShare(firstLong));
    block(middleFrom, middleTo, 255);
    if (middleTo < lastLong) block(middleTo, lastLong, longShare(lastLong - 1));
  }
  return true;
}
