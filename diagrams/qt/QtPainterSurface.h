#pragma once

// The DrawingSurface over QPainter, drawing into a QImage. The image's device
// pixel ratio scales the drawing, so callers work in logical pixels.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <functional>

#include "DrawingSurface.h"

class QtPainterSurface final : public DrawingSurface {
 public:
  // whenDone runs once the pass has ended, the painter closed.
  explicit QtPainterSurface(QImage& image, std::function<void()> whenDone = {});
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

  // Draws every line through QPainter, as a reference for the faster path.
  void SetPlainLines(bool plain) { plainLines_ = plain; }

 private:
  void UsePen(const Pen& pen);
  void UseBrush(Argb color);

  QPainter painter_;
  QImage& image_;
  std::function<void()> whenDone_;
  bool plainLines_ = false;
  // One pass's font: made on first use, reused while the same one is asked for.
  Font lastFont_;
  QFont qfont_;
  qreal ascent_ = 0;
};

// Horizontal text margin inside the layout box, as a fraction of the em size.
inline constexpr double kTextMarginEm = 1.0 / 6.0;
