/*
 * Draws on a QImage through a QPainter that the surface owns, forwarding each call to a
 * QtPainterSurface built on that painter. PlainBitmap opens its passes through PlainSurface, so a
 * pass lasts as long as the returned surface, and the image must outlive it.
 */
#include "tests/support/PlainPainting.h"

#include <QPainter>
#include <cmath>

#include "drawing/qt/QtPainterSurface.h"

using namespace tq::drawing;

namespace {

// A painter of its own on the image, through which the backend draws as it
// draws on any device it does not own (an SVG, say).
class PainterOnImage final : public DrawingSurface {
 public:
  explicit PainterOnImage(QImage& image) : painter_(&image), surface_(painter_) {}

  void TranslateTransform(float dx, float dy) override { surface_.TranslateTransform(dx, dy); }
  void RotateTransform(float degrees) override { surface_.RotateTransform(degrees); }
  void DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) override {
    surface_.DrawLine(pen, x1, y1, x2, y2);
  }
  void DrawRectangle(const Pen& pen, float x, float y, float w, float h) override {
    surface_.DrawRectangle(pen, x, y, w, h);
  }
  void FillRectangle(const SolidBrush& brush, float x, float y, float w, float h) override {
    surface_.FillRectangle(brush, x, y, w, h);
  }
  void DrawEllipse(const Pen& pen, float x, float y, float w, float h) override {
    surface_.DrawEllipse(pen, x, y, w, h);
  }
  void FillEllipse(const SolidBrush& brush, float x, float y, float w, float h) override {
    surface_.FillEllipse(brush, x, y, w, h);
  }
  void DrawString(std::string_view text, const Font& font, const SolidBrush& brush, float x, float y) override {
    surface_.DrawString(text, font, brush, x, y);
  }

 private:
  // Members are built in declaration order, so the painter is already active on the image when the
  // surface receives it.
  QPainter painter_;
  QtPainterSurface surface_;  // ended before the painter
};

}  // namespace

std::unique_ptr<DrawingSurface> PlainSurface(QImage& image) { return std::make_unique<PainterOnImage>(image); }

// Rounded up so that a fractional ratio loses no edge: width 101 at ratio 1.25 gives 126.25, hence
// 127 pixels, while Width() still answers 101.
PlainBitmap::PlainBitmap(int width, int height, qreal ratio)
    : width_(width),
      height_(height),
      image_(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio)),
             QImage::Format_ARGB32_Premultiplied) {
  image_.setDevicePixelRatio(ratio);
  // A new QImage's pixels are uninitialised until filled.
  image_.fill(Qt::white);
}
