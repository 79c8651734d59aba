#pragma once

// The DrawingSurface over QPainter: a pass on an image, whose device pixel
// ratio scales the drawing so callers work in logical pixels, or a pass
// through a painter already drawing on any device (an SVG, say).
//
// On an image, outlines and filled shapes are filled by the area they cover
// (raster/ShapeFill.h) instead of through the raster engine's stroker and
// scanline rasteriser; pens no wider than a device pixel and text go
// through QPainter. Through a painter, everything goes through QPainter:
// that is also the reference the faster way is checked against.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <initializer_list>
#include <optional>
#include <span>

#include "drawing/diagrams/DrawingSurface.h"
#include "drawing/raster/ShapeFill.h"

namespace tq::drawing {

class QtPainterSurface final : public DrawingSurface {
 public:
  // On an image; shapes are filled into its pixels directly.
  explicit QtPainterSurface(QImage& image);
  // Through a painter that is drawing already, QPainter's own way throughout,
  // from the identity transform; the painter's state is restored after.
  explicit QtPainterSurface(QPainter& painter);
  ~QtPainterSurface() override;

  void TranslateTransform(float dx, float dy) override;
  void RotateTransform(float degrees) override;
  void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) override;
  void DrawRectangle(const Pen& pen, float x, float y, float width, float height) override;
  void FillRectangle(const SolidBrush& brush, float x, float y, float width, float height) override;
  void DrawEllipse(const Pen& pen, float x, float y, float width, float height) override;
  void FillEllipse(const SolidBrush& brush, float x, float y, float width, float height) override;
  void DrawString(std::string_view text, const Font& font, const SolidBrush& brush, float x,
                  float y) override;
  SizeF MeasureString(std::string_view text, const Font& font) override;
  void FillDiscWithHoles(const SolidBrush& brush, const CircleF& outer, std::span<const CircleF> holes) override;
  void FillPolygon(const SolidBrush& brush, std::span<const PointF> points) override;

 private:
  void UsePen(const Pen& pen);
  void UseBrush(Argb color);
  bool ThinPen(const Pen& pen) const;
  // Painting on pixels (an image, a widget), not into a vector file.
  bool OnPixels() const;
  bool Fill(std::initializer_list<raster::Outline> outlines, Argb color);
  bool Fill(std::span<const raster::Outline> outlines, Argb color);
  // In device pixels.
  raster::Outline Device(std::span<const QPointF> points) const;
  raster::Outline DeviceRect(const QRectF& rect, bool reversed) const;
  raster::Outline Ellipse(const QRectF& box, bool reversed) const;

  std::optional<QPainter> ownPainter_;
  QPainter& painter_;
  QImage* image_ = nullptr;  // null: drawn through a painter of someone else's
};

// The QFont DrawString draws font with (its em size rounded to whole
// pixels), made once and kept: what measures text the way it is drawn.
const QFont& PainterFont(const Font& font);

// Horizontal text margin inside the layout box, as a fraction of the em size.
inline constexpr double kTextMarginEm = 1.0 / 6.0;

}  // namespace tq::drawing
