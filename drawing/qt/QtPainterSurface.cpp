#include "drawing/qt/QtPainterSurface.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "drawing/diagrams/ArrowCap.h"
#include "drawing/qt/InstalledFamilies.h"
#include "drawing/raster/ShapeFill.h"

namespace tq::drawing {

namespace {

QColor ToColor(Argb argb) { return QColor::fromRgba(argb); }

raster::Affine ToAffine(const QTransform& t) { return {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}; }

raster::Point ToPoint(QPointF p) { return {p.x(), p.y()}; }

// A font, the ascent its text is placed by and its line height, made once
// and kept: text is drawn on the GUI thread only.
struct ReadyFont {
  QFont font;
  qreal ascent = 0, height = 0;
};

// On pixels it is made by the installed families (the same faces, found
// without Qt's vain look-up of a missing name); an SVG file keeps the name
// the drawing gives, for the viewer's own fonts.
const ReadyFont& FontFor(const Font& font, bool onPixels) {
  static std::map<std::tuple<std::string, float, int, bool>, ReadyFont> book;
  auto [at, added] = book.try_emplace({font.family, font.emSize, font.style, onPixels});
  if (added) {
    QFont& qfont = at->second.font;
    const QString family = QString::fromStdString(font.family);
    qfont = onPixels ? QFont(InstalledFamilies(family)) : QFont(family);
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(font.emSize))));
    qfont.setBold((font.style & kFontStyleBold) != 0);
    qfont.setItalic((font.style & kFontStyleItalic) != 0);
    const QFontMetricsF metrics(qfont);
    at->second.ascent = metrics.ascent();
    at->second.height = metrics.height();
  }
  return at->second;
}

}  // namespace

const QFont& PainterFont(const Font& font) { return FontFor(font, true).font; }

QtPainterSurface::QtPainterSurface(QImage& image)
    : ownPainter_(std::in_place), painter_(*ownPainter_), image_(&image) {
  painter_.begin(&image);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtPainterSurface::QtPainterSurface(QPainter& painter) : painter_(painter) {
  painter_.save();
  painter_.resetTransform();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtPainterSurface::~QtPainterSurface() {
  if (ownPainter_)
    painter_.end();
  else
    painter_.restore();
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

// Outlines are filled as the area their stroke covers, and shapes by the
// area they cover, summed along their edges (ShapeFill) instead of through
// the raster engine's stroker and scanline rasteriser: a flat-capped line
// is a band along it, a mitred rectangle outline the ring between two
// rectangles, a circle's outline the ring between two circles. Through a
// painter of someone else's everything goes through QPainter.
bool QtPainterSurface::Fill(std::initializer_list<raster::Outline> outlines, Argb color) {
  return Fill(std::span<const raster::Outline>(outlines.begin(), outlines.size()), color);
}

bool QtPainterSurface::Fill(std::span<const raster::Outline> outlines, Argb color) {
  if (image_ == nullptr || image_->format() != QImage::Format_ARGB32_Premultiplied) return false;
  const raster::PixelSpan pixels{
      std::span(reinterpret_cast<std::uint32_t*>(image_->bits()), static_cast<std::size_t>(image_->sizeInBytes() / 4)),
      image_->width(), image_->height(), image_->bytesPerLine() / 4};
  return raster::FillOutlines(pixels, outlines, color);
}

// A pen no wider than a device pixel is drawn by the engine's cosmetic
// stroker, a cheap path of its own whose lighter edges an area sum would
// not give.
bool QtPainterSurface::ThinPen(const Pen& pen) const {
  const QTransform& t = painter_.deviceTransform();
  return pen.width * std::sqrt(std::fabs(t.determinant())) <= 1.0;
}

bool QtPainterSurface::OnPixels() const {
  const QPaintEngine* engine = painter_.paintEngine();
  return engine != nullptr && engine->type() == QPaintEngine::Raster;
}

raster::Outline QtPainterSurface::Device(std::span<const QPointF> points) const {
  const raster::Affine t = ToAffine(painter_.deviceTransform());
  raster::Outline out;
  out.reserve(points.size());
  for (QPointF p : points) out.push_back(t.Map(ToPoint(p)));
  return out;
}

raster::Outline QtPainterSurface::Ellipse(const QRectF& box, bool reversed) const {
  return raster::EllipseOutline(box.x(), box.y(), box.width(), box.height(), ToAffine(painter_.deviceTransform()),
                                reversed);
}

raster::Outline QtPainterSurface::DeviceRect(const QRectF& r, bool reversed) const {
  const std::array<QPointF, 4> corners = reversed
                                             ? std::array{r.topLeft(), r.bottomLeft(), r.bottomRight(), r.topRight()}
                                             : std::array{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
  return Device(corners);
}

void QtPainterSurface::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) {
  if (pen.endCap == LineCap::kArrowAnchor) {
    // Shaft and head as one outline, filled once.
    const auto arrow = ArrowOutline(x1, y1, x2, y2, pen.width);
    std::vector<QPointF> polygon;
    for (const PointF& p : arrow) polygon.emplace_back(p.x, p.y);
    if (Fill({Device(polygon)}, pen.color)) return;
    UseBrush(pen.color);
    painter_.drawPolygon(polygon.data(), static_cast<int>(polygon.size()));
    return;
  }
  const double length = std::hypot(x2 - x1, y2 - y1);
  if (length > 0 && image_ != nullptr && !ThinPen(pen)) {
    const double nx = -(y2 - y1) / length * pen.width * 0.5, ny = (x2 - x1) / length * pen.width * 0.5;
    const std::array<QPointF, 4> band = {
        QPointF(x1 + nx, y1 + ny), QPointF(x2 + nx, y2 + ny), QPointF(x2 - nx, y2 - ny), QPointF(x1 - nx, y1 - ny)};
    if (Fill({Device(band)}, pen.color))
      return;
  }
  UsePen(pen);
  painter_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPainterSurface::DrawRectangle(const Pen& pen, float x, float y, float width, float height) {
  const QRectF rect(x, y, width, height);
  const qreal half = pen.width * 0.5;
  const QRectF outer = rect.adjusted(-half, -half, half, half), inner = rect.adjusted(half, half, -half, -half);
  if (width > pen.width && height > pen.width && !ThinPen(pen) &&
      Fill({DeviceRect(outer, false), DeviceRect(inner, true)}, pen.color))
    return;
  UsePen(pen);
  painter_.drawRect(rect);
}

void QtPainterSurface::FillRectangle(const SolidBrush& brush, float x, float y, float width, float height) {
  const QRectF rect(x, y, width, height);
  if (Fill({DeviceRect(rect, false)}, brush.color)) return;
  UseBrush(brush.color);
  painter_.drawRect(rect);
}

void QtPainterSurface::DrawEllipse(const Pen& pen, float x, float y, float width, float height) {
  const QRectF box(x, y, width, height);
  const qreal half = pen.width * 0.5;
  // The ring of two ellipses is the stroke of a circle only: the offset of
  // any other ellipse is no ellipse.
  if (width == height && width > pen.width && !ThinPen(pen) &&
      Fill({Ellipse(box.adjusted(-half, -half, half, half), false), Ellipse(box.adjusted(half, half, -half, -half), true)},
           pen.color))
    return;
  UsePen(pen);
  painter_.drawEllipse(box);
}

void QtPainterSurface::FillDiscWithHoles(const SolidBrush& brush, const CircleF& outer,
                                         std::span<const CircleF> holes) {
  // The outer circle one way round and the holes the other: their windings
  // cancel inside the holes.
  const auto box = [](const CircleF& c) { return QRectF(c.x, c.y, c.diameter, c.diameter); };
  std::vector<raster::Outline> outlines{Ellipse(box(outer), false)};
  for (const CircleF& hole : holes) outlines.push_back(Ellipse(box(hole), true));
  if (Fill(outlines, brush.color)) return;
  QPainterPath region;
  region.setFillRule(Qt::OddEvenFill);
  region.addEllipse(box(outer));
  for (const CircleF& hole : holes) region.addEllipse(box(hole));
  painter_.fillPath(region, QColor::fromRgba(brush.color));
}

void QtPainterSurface::FillPolygon(const SolidBrush& brush, std::span<const PointF> points) {
  std::vector<QPointF> polygon;
  polygon.reserve(points.size());
  for (const PointF& p : points) polygon.emplace_back(p.x, p.y);
  if (Fill({Device(polygon)}, brush.color)) return;
  UseBrush(brush.color);
  painter_.drawPolygon(polygon.data(), static_cast<int>(polygon.size()), Qt::WindingFill);
}

void QtPainterSurface::FillEllipse(const SolidBrush& brush, float x, float y, float width, float height) {
  const QRectF box(x, y, width, height);
  if (Fill({Ellipse(box, false)}, brush.color)) return;
  UseBrush(brush.color);
  painter_.drawEllipse(box);
}

void QtPainterSurface::DrawString(std::string_view text, const Font& font, const SolidBrush& brush,
                                  float x, float y) {
  const ReadyFont& ready = FontFor(font, OnPixels());
  painter_.setFont(ready.font);
  painter_.setPen(ToColor(brush.color));
  const double margin = font.emSize * kTextMarginEm;
  painter_.drawText(QPointF(x + margin, y + ready.ascent),
                    QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

SizeF QtPainterSurface::MeasureString(std::string_view text, const Font& font) {
  const ReadyFont& ready = FontFor(font, OnPixels());
  const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  return {QFontMetricsF(ready.font).horizontalAdvance(string) + 2 * font.emSize * kTextMarginEm, ready.height};
}

}  // namespace tq::drawing
