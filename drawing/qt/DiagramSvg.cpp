#include "drawing/qt/DiagramSvg.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include "drawing/qt/QtPainterSurface.h"

namespace tq::drawing {

namespace {

// An SVG generator takes one painting session, so the clearing and every
// pass of the rules go through the one painter.
class SvgImage final : public DiagramImage {
 public:
  SvgImage(QPainter& painter, int width, int height) : painter_(painter), width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Clear() override {
    painter_.save();
    painter_.resetTransform();
    painter_.fillRect(QRectF(0, 0, width_, height_), Qt::white);
    painter_.restore();
  }
  std::unique_ptr<DrawingSurface> OpenSurface() override { return std::make_unique<QtPainterSurface>(painter_); }

 private:
  QPainter& painter_;
  int width_, height_;
};

// The generator gives the size in millimetres at its 72 dots an inch, which
// a viewer shows at a third more than the screen's diagram; in pixels, the
// SVG opens at the diagram's own size.
QByteArray WithPixelSize(QByteArray svg, int width, int height) {
  const qsizetype start = svg.indexOf("<svg");
  const qsizetype end = start < 0 ? -1 : svg.indexOf('>', start);
  if (end < 0) return svg;
  static const QRegularExpression widthAttribute(QStringLiteral("\\swidth=\"[^\"]*\"")),
      heightAttribute(QStringLiteral("\\sheight=\"[^\"]*\""));
  QString text = QString::fromUtf8(svg.mid(start, end - start));
  text.replace(widthAttribute, QStringLiteral(" width=\"%1\"").arg(width));
  text.replace(heightAttribute, QStringLiteral(" height=\"%1\"").arg(height));
  return svg.replace(start, end - start, text.toUtf8());
}

}  // namespace

QByteArray DiagramSvg(int width, int height, const QString& title, const QString& description,
                      const std::function<void(DiagramImage*)>& draw) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  generator.setTitle(title);
  generator.setDescription(description);
  QPainter painter(&generator);
  SvgImage image(painter, width, height);
  draw(&image);
  painter.end();
  return WithPixelSize(bytes, width, height);
}

}  // namespace tq::drawing
