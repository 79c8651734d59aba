#include "QtPainterSurface.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <array>
#include <cmath>

#include "ArrowCap.h"

namespace {

QColor ToColor(Argb argb) { return QColor::fromRgba(argb); }

}  // namespace



QtPainterSurface::QtPainterSurface(QImage& image, std::function<void()> whenDone)
    : image_(image), whenDone_(std::move(whenDone)) {
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtPainterSurface::~QtPainterSurface() {
  painter_.end();
  if (whenDone_) whenDone_();
}

void QtPainterSurface::TranslateTransform(float dx, float dy) { painter_.translate(dx, dy); }

void QtPainterSurface::RotateTransform(float degrees) { painter_.rotate(degrees); }

void QtPainterSurface::UsePen(const Pen& pen) {
  painter_.setPen(QPen(ToColor(pen.color), pen.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
  painter_.setBrush(Qt::NoBrush);
}

void QtPainterSurface::UseBrush(Argb color) {
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(ToColor(color));
}

void QtPainterSurface::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
  if (pen.endCap == LineCap::kArrowAnchor) {
    // Shaft and head as one outline, filled once.
    QPolygonF outline;
    for (const PointF& p : ArrowOutline(x1, y1, x2, y2, pen.width)) outline << QPointF(p.x, p.y);
    UseBrush(pen.color);
    painter_.drawPolygon(outline);
    return;
  }
  if (!plainLines_ && FillAxisAlignedLine(pen, x1, y1, x2, y2)) return;
  UsePen(pen);
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPainterSurface::DrawRectangle(const Pen& pen, float x, float y, float width, float height) {
  UsePen(pen);
  painter_.drawRect(QRectF(x, y, width, height));
}

void QtPainterSurface::FillRectangle(const SolidBrush& brush, float x, float y, float width, float height) {
  UseBrush(brush.color);
  painter_.drawRect(QRectF(x, y, width, height));
}

void QtPainterSurface::DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
  UsePen(pen);
  painter_.drawEllipse(QRectF(x, y, width, height));
}

void QtPainterSurface::FillEllipse(const SolidBrush& brush, float x, float y, float width, float height) {
  UseBrush(brush.color);
  painter_.drawEllipse(QRectF(x, y, width, height));
}

void QtPainterSurface::DrawString(std::string_view text, const Font& font, const SolidBrush& brush,
                                  float x, float y) {
  if (font.family != lastFont_.family || font.emSize != lastFont_.emSize || font.style != lastFont_.style ||
      ascent_ == 0) {
    lastFont_ = font;
    qfont_ = QFont(QString::fromStdString(font.family));
    qfont_.setPixelSize(std::max(1, static_cast<int>(std::lround(font.emSize))));
    qfont_.setBold((font.style & kFontStyleBold) != 0);
    ascent_ = QFontMetricsF(qfont_).ascent();
  }
  painter_.setFont(qfont_);
  painter_.setPen(ToColor(brush.color));
  const double margin = font.emSize * kTextMarginEm;
  painter_.drawText(QPointF(x + margin, y + ascent_), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// x * a / 255 on each byte of x, with the rounding of the raster engine's
// own span blending (the source is first weighted by the share of the pixel
// it covers, 0 to 255, then laid over what is there).
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ff) * a;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
  x &= 0xff00ff00;
  return x | t;
}

// Blends one colour at one coverage over a block of device pixels.
void BlendBlock(QImage& image, int left, int top, int width, int height, QRgb premultipliedSrc,
                std::uint32_t coverage) {
  const std::uint32_t src = coverage >= 255 ? premultipliedSrc : ByteMul(premultipliedSrc, coverage);
  const std::uint32_t keep = 255 - qAlpha(src);
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  for (int row = top; row < top + height; ++row) {
    auto* pixel = reinterpret_cast<QRgb*>(bits + row * stride) + left;
    for (int i = 0; i < width; ++i) pixel[i] = src + ByteMul(pixel[i], keep);
  }
}

// A flat-capped axis-aligned line under a plain scale and translation covers
// a rectangle of device pixels: whole ones at full strength and the edge
// ones by the share they are covered. Blending that rectangle directly draws
// what the antialiasing rasteriser draws, at a fraction of its cost (the grid
// is most of the lines of every diagram).
bool QtPainterSurface::FillAxisAlignedLine(const Pen& pen, float x1, float y1, float x2, float y2) {
  const QTransform t = painter_.deviceTransform();
  if (t.type() > QTransform::TxScale || (x1 != x2 && y1 != y2) ||
      image_.format() != QImage::Format_ARGB32_Premultiplied)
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
  const QRectF device = mapped.intersected(QRectF(0, 0, image_.width(), image_.height()));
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
        BlendBlock(image_, firstThin + k, from, 1, to - from, src, coverage);
      else
        BlendBlock(image_, from, firstThin + k, to - from, 1, src, coverage);
    };
    block(firstLong, middleFrom, longShare(firstLong));
    block(middleFrom, middleTo, 255);
    if (middleTo < lastLong) block(middleTo, lastLong, longShare(lastLong - 1));
  }
  return true;
}
