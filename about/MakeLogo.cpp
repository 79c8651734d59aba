// Draws the product logo, a Mohr's circle with its two diameters in the
// diagrams' colours, as PNG files of the given sizes: MakeLogo DIR SIZE…
// Writes DIR/logo-SIZE.png for each. Shapes only, so no fonts are needed.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: MakeLogo DIR SIZE...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 80.0, size / 80.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawRoundedRect(QRectF(1, 1, 78, 78), 12, 12);
    p.setBrush(QColor::fromRgba(0x50B4B450));
    p.setPen(QPen(QColor::fromRgba(0xC86400FA), 5));
    p.drawEllipse(QRectF(12, 12, 56, 56));
    p.setPen(QPen(QColor::fromRgba(0xDC0AC80A), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(51, 14.5), QPointF(29, 65.5));
    p.setPen(QPen(QColor::fromRgba(0xDCFA0A0A), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 24), QPointF(62, 56));
    p.setPen(QPen(QColor(20, 20, 20), 1.5));
    p.setBrush(QColor(255, 255, 255));
    for (QPointF c : {QPointF(51, 14.5), QPointF(29, 65.5), QPointF(18, 24), QPointF(62, 56)})
      p.drawEllipse(c, 4, 4);
    p.end();
    const QString path = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/logo-%1.png").arg(size);
    if (!image.save(path)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
