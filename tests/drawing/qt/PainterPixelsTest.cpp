// Pixel checks on the real painter: the facts a rendering fault would break,
// not golden images.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cstdlib>
#include <initializer_list>
#include <memory>

#include "drawing/diagrams/BackgroundGrid.h"
#include "drawing/diagrams/Figures.h"
#include "drawing/diagrams/Geometry.h"
#include "drawing/diagrams/MohrCircle.h"
#include "drawing/diagrams/StressElement.h"
#include "drawing/qt/DiagramBitmap.h"
#include "drawing/qt/QtPainterSurface.h"
#include "tests/support/ImageDifference.h"
#include "tests/support/PlainPainting.h"

using namespace tq::analysis;
using namespace tq::drawing;

namespace {

// Source over opaque white, per channel.
int OverWhite(int channel, int alpha) { return 255 + (channel - 255) * alpha / 255.0 + 0.5; }

void ExpectNear(QRgb got, int r, int g, int b, int tolerance = 1) {
  EXPECT_NEAR(qRed(got), r, tolerance);
  EXPECT_NEAR(qGreen(got), g, tolerance);
  EXPECT_NEAR(qBlue(got), b, tolerance);
  EXPECT_EQ(qAlpha(got), 255);
}

const StressInputs kDefault{100, 60, -48, 30};

StressResults Analysed(const StressInputs& in) {
  StressResults r;
  AnalyseStress(in, r);
  return r;
}

TEST(PainterPixels, WhiteAwayFromTheFigureAndGridLinesOverWhite) {
  DiagramBitmap view(kElementImageWidth, kDiagramImageHeight);
  DrawStressElement(100, 60, -48, 0, "X", "Y", &view);
  const QImage& img = view.Image();
  EXPECT_EQ(img.pixel(1, 2), qRgb(255, 255, 255));
  // x = 3.5 covers column 3 exactly: the grid colour laid once over white.
  const int grey = OverWhite(100, 0x32);
  ExpectNear(img.pixel(3, 2), grey, grey, grey);
  // Where two lines cross, the colour is laid on twice.
  const int twice = grey + (100 - grey) * 0x32 / 255.0 + 0.5;
  ExpectNear(img.pixel(3, 0), twice, twice, twice, 2);
}

TEST(PainterPixels, DiscInsideIsItsTranslucentTint) {
  DiagramBitmap view(kMohrImageWidth, kDiagramImageHeight);
  DrawMohrCircle(kDefault, Analysed(kDefault), &view, ".");
  ExpectNear(view.Image().pixel(140, 100), OverWhite(180, 30), OverWhite(180, 30), OverWhite(80, 30));
}

TEST(PainterPixels, ArrowShaftAndHeadDoNotOverlap) {
  QImage img(140, 100, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::white);
  {
    QtPainterSurface surface(img);
    surface.DrawLine({0x8C3200FA, 6.0f, LineCap::kArrowAnchor}, 20, 50, 120, 50);
  }
  const QRgb once = img.pixel(60, 50);
  ExpectNear(once, OverWhite(0x32, 0x8C), OverWhite(0, 0x8C), OverWhite(0xFA, 0x8C));
  // Along the axis through the head's base and inside the head: one layer.
  for (int x = 100; x <= 116; ++x) EXPECT_EQ(img.pixel(x, 50), once) << x;
  // Nowhere darker than one layer.
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_GE(qRed(img.pixel(x, y)), qRed(once) - 1) << x << "," << y;
  EXPECT_EQ(img.pixel(121, 50), qRgb(255, 255, 255));  // nothing beyond the tip
}

// The white ground with its grid, kept ready and copied, is the grid drawn
// afresh on white, to the bit, at whole and fractional ratios alike.
TEST(PainterPixels, ReadyGroundIsTheGroundDrawnAfresh) {
  for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
    for (int width : {kElementImageWidth, kMohrImageWidth}) {
      DiagramBitmap ready(width, kDiagramImageHeight);
      ready.SetPixelRatio(ratio);
      PlainBitmap plain(width, kDiagramImageHeight, ratio);
      for (DiagramImage* image : std::initializer_list<DiagramImage*>{&ready, &plain}) {
        DrawStressElement(100, 60, -48, 30, "X'", "Y'", image);  // something to cover first
        DrawBlankDiagram(image);
      }
      EXPECT_EQ(Difference(ready.Image(), plain.Image()).worst, 0) << width << " at " << ratio;
    }
  }
}

// Outlines, arrows and circles filled by the area they cover look as
// QPainter draws them: a few levels at edge pixels, the stated tolerance.
TEST(PainterPixels, FastShapesDrawWhatThePainterDrawsWithinTheTolerance) {
  const StressInputs states[] = {{100, 60, -48, 30}, {0, 0, 50, 0}, {-20, 40, 30, 45}, {7, 1, 4, 123.4},
                                 {1e200, 50, 0, -30}};
  for (double ratio : {1.0, 1.5, 2.0}) {
    for (const StressInputs& in : states) {
      const StressResults r = Analysed(in);
      for (int diagram = 0; diagram < 3; ++diagram) {
        const int width = diagram == 2 ? kMohrImageWidth : kElementImageWidth;
        DiagramBitmap fast(width, kDiagramImageHeight);
        fast.SetPixelRatio(ratio);
        PlainBitmap plain(width, kDiagramImageHeight, ratio);
        for (DiagramImage* bitmap : std::initializer_list<DiagramImage*>{&fast, &plain})
          FigureOn(diagram, in, r, bitmap, ".");
        const ImageDifference d = Difference(fast.Image(), plain.Image());
        EXPECT_TRUE(WithinShapeTolerance(d)) << "diagram " << diagram + 1 << " of " << in.normalX << ", " << in.normalY
                                             << ", " << in.shearXY << ", " << in.rotationAngle << " at " << ratio
                                             << ": " << d;
      }
    }
  }
  // Lines on and off the half pixels, thick and thin, level and upright,
  // over the grid, and a square outline.
  for (double ratio : {1.0, 1.5, 2.0}) {
    QImage fast(140 * ratio, 100 * ratio, QImage::Format_ARGB32_Premultiplied), plain = fast;
    for (QImage* img : {&fast, &plain}) {
      img->setDevicePixelRatio(ratio);
      img->fill(Qt::white);
      std::unique_ptr<DrawingSurface> surface =
          img == &plain ? PlainSurface(*img) : std::make_unique<QtPainterSurface>(*img);
      DrawBackgroundGrid(*surface, 140, 100);
      surface->DrawLine({0x80FF0000, 3.0f}, 0, 30.3f, 50, 30.3f);
      surface->DrawLine({0x80FF0000, 1.0f}, 3, 80.3f, 130, 60.1f);
      surface->DrawRectangle({0x78FA00FA, 3.0f}, 60.2f, 10.7f, 40.1f, 40.1f);
      surface->TranslateTransform(7.5f, 3.5f);
      surface->DrawLine({0x80FF0000, 3.0f}, 0, 10.5f, 50, 10.5f);
      surface->DrawLine({0x80FF0000, 2.0f}, 60.5f, 0.0f, 60.5f, 40.5f);
    }
    EXPECT_TRUE(WithinShapeTolerance(Difference(fast, plain))) << "at " << ratio << ": " << Difference(fast, plain);
  }
}

TEST(PainterPixels, HighDensityBitmapKeepsOnePixelLinesSharp) {
  DiagramBitmap view(kElementImageWidth, kDiagramImageHeight);
  view.SetPixelRatio(2.0);
  DrawBlankDiagram(&view);
  const QImage& img = view.Image();
  ASSERT_EQ(img.width(), 434);
  const int grey = OverWhite(100, 0x32);
  // x = 3.5 logical is device columns 6 and 7, both at full strength.
  ExpectNear(img.pixel(6, 5), grey, grey, grey);
  ExpectNear(img.pixel(7, 5), grey, grey, grey);
  EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
  EXPECT_EQ(img.pixel(8, 5), qRgb(255, 255, 255));
}

}  // namespace

// The shaded region of the three circles in one pass: what QPainter's own
// fill of the same region gives, nothing inside a hole, and one even tint
// wherever the region is whole (no seam, no part laid twice).
namespace {

TEST(PainterPixels, ADiscWithHolesIsOneEvenTint) {
  const CircleF outer{20.5f, 10.25f, 160.0f}, holes[] = {{100.5f, 50.25f, 80.0f}, {20.5f, 70.25f, 80.0f}};
  const Argb tint = 0x3C5A8CF0;
  QImage fast(200, 180, QImage::Format_ARGB32_Premultiplied), plain(fast.size(), fast.format());
  for (int pass = 0; pass < 2; ++pass) {
    QImage& image = pass == 0 ? fast : plain;
    image.fill(Qt::white);
    if (pass == 0) {
      QtPainterSurface surface(image);
      surface.FillDiscWithHoles(SolidBrush{tint}, outer, holes);
    } else {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing);
      QPainterPath region;
      region.setFillRule(Qt::OddEvenFill);
      for (const CircleF& c : {outer, holes[0], holes[1]}) region.addEllipse(QRectF(c.x, c.y, c.diameter, c.diameter));
      painter.fillPath(region, QColor::fromRgba(tint));
    }
  }
  const ImageDifference d = Difference(fast, plain);
  EXPECT_TRUE(WithinShapeTolerance(d)) << d;
  EXPECT_EQ(fast.pixel(140, 90), qRgb(255, 255, 255)) << "inside a hole";
  const QRgb inside = fast.pixel(100, 25);  // between the rims, above the holes
  ExpectNear(inside, OverWhite(0x5A, 0x3C), OverWhite(0x8C, 0x3C), OverWhite(0xF0, 0x3C));
  ExpectNear(fast.pixel(100, 155), qRed(inside), qGreen(inside), qBlue(inside));
  ExpectNear(fast.pixel(60, 30), qRed(inside), qGreen(inside), qBlue(inside));  // above the left hole
}

}  // namespace
