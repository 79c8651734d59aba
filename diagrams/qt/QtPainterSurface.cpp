/*
 * Turns drawing calls into QPainter operations on a borrowed image, with one painter open from
 * construction to destruction. Translations and rotations accumulate in that painter and affect
 * whatever is drawn after them. Shapes set their own pen or brush first, so none relies on what an
 * earlier call left behind; the font is kept between strings and rebuilt when a different one is
 * asked for.
 */
#include "QtPainterSurface.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <array>
#include <cmath>

#include "ArrowCap.h"
#include "FastGridLines.h"

namespace {

QColor ToColor(Argb argb) { return QColor::fromRgba(argb); }

}  // namespace

// Only a reference to the image is kept, so it must outlive the surface.
QtPainterSurface::QtPainterSurface(QImage& image, std::function<void()> whenDone)
    : image_(image), whenDone_(std::move(whenDone)) {
  painter_.begin(&image_);
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

QtPainterSurface::~QtPainterSurface() {
  // Ended explicitly, since the member's own destructor would run only after whenDone_.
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
    // No pen here: a stroke would widen the outline and overlap a translucent fill.
    UseBrush(pen.color);
    painter_.drawPolygon(outline);
    return;
  }
  // When the direct path declines a line, such as a slanted one, nothing has been drawn yet and
  // QPainter draws it instead.
  if (!plainLines_ && FillAxisAlignedLine(image_, painter_.deviceTransform(), pen, x1, y1, x2, y2)) return;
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
  // A zero ascent marks that no font has been made yet, so even a first request equal to the
  // default lastFont_ builds one.
  if (font.family != lastFont_.family || font.emSize != lastFont_.emSize || font.style != lastFont_.style ||
      ascent_ == 0) {
    lastFont_ = font;
    qfont_ = QFont(QString::fromStdString(font.family));
    // Qt wants a whole pixel size above zero: 12.4 becomes 12, and 0.3 rounds to 0 and is raised
    // to 1.
    qfont_.setPixelSize(std::max(1, static_cast<int>(std::lround(font.emSize))));
    qfont_.setBold((font.style & kFontStyleBold) != 0);
    ascent_ = QFontMetricsF(qfont_).ascent();
  }
  painter_.setFont(qfont_);
  painter_.setPen(ToColor(brush.color));
  const double margin = font.emSize * kTextMarginEm;
  // drawText places the baseline, while y is the top of the text, hence the ascent. With an em
  // size of 12 the margin moves the text 2 to the right.
  painter_.drawText(QPointF(x + margin, y + ascent_), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
