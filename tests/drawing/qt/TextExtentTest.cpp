// Text as the painter measures and draws it, against the estimate the label
// placer is checked with: the estimate must never be smaller, or the labels'
// property shown on the recording surface would not hold on the screen.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <string>

#include "drawing/diagrams/TextExtent.h"
#include "drawing/qt/QtPainterSurface.h"

using namespace tq::drawing;

namespace {

// Every character the diagrams' labels use, and long labels of each kind.
const char* const kTexts[] = {
    "0123456789",
    "-.,[]= E",
    "X Y X' Y'",
    "\u03C31 = \u03C32 = \u03C33 = -123456789.12 = X = Y",
    "\u03C4max = 98765432.99",
    "[-1,23456789012346E300,-9,87654321098765E-300]",
    "\u03B5 \u03B3/2",
    "WMW@%mw",
};
const Font kFonts[] = {{"Arial", 13.0f, kFontStyleBold}, {"Arial", 14.0f, kFontStyleBold}};
const qreal kRatios[] = {1.0, 2.0};

QImage White(int width, int height, qreal ratio) {
  QImage image(static_cast<int>(width * ratio), static_cast<int>(height * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::white);
  return image;
}

TEST(TextExtent, TheEstimateIsNeverSmallerThanThePainterMeasures) {
  for (const qreal ratio : kRatios)
    for (const Font& font : kFonts)
      for (const char* text : kTexts) {
        QImage image = White(10, 10, ratio);
        QtPainterSurface surface(image);
        const SizeF real = surface.MeasureString(text, font), estimate = EstimatedTextExtent(text, font);
        EXPECT_GE(estimate.width, real.width) << text << " at " << font.emSize << " px, ratio " << ratio;
        EXPECT_GE(estimate.height, real.height) << text << " at " << font.emSize << " px, ratio " << ratio;
        // Not so generous that labels spread for nothing.
        EXPECT_LT(estimate.width, real.width * 1.4 + 2) << text;
      }
}

// What the painter draws lies inside the box the estimate gives, and
// inside the one the painter measures but for the antialiased edge of a
// device pixel: a box that missed the margins or a line's descent would let
// drawn labels touch.
TEST(TextExtent, TheDrawnTextLiesInsideTheMeasuredBox) {
  constexpr double kAt = 10;
  for (const qreal ratio : kRatios)
    for (const Font& font : kFonts)
      for (const char* text : kTexts) {
        QImage image = White(500, 40, ratio);
        SizeF box;
        const SizeF estimate = EstimatedTextExtent(text, font);
        {
          QtPainterSurface surface(image);
          box = surface.MeasureString(text, font);
          surface.DrawString(text, font, SolidBrush{0xFF000000}, static_cast<float>(kAt), static_cast<float>(kAt));
        }
        // Inked device pixels, in logical pixels.
        double left = 1e9, top = 1e9, right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
          for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
              left = std::min(left, x / ratio);
              top = std::min(top, y / ratio);
              right = std::max(right, (x + 1) / ratio);
              bottom = std::max(bottom, (y + 1) / ratio);
            }
        const std::string where = std::string(text) + " at " + std::to_string(font.emSize) + " px, ratio " +
                                  std::to_string(ratio);
        ASSERT_GE(right, 0) << where << ": nothing drawn";
        EXPECT_GE(left, kAt) << where;
        EXPECT_GE(top, kAt) << where;
        EXPECT_LE(right, kAt + estimate.width) << where;
        EXPECT_LE(bottom, kAt + estimate.height) << where;
        const double edge = 1 / ratio;
        EXPECT_LE(right, kAt + box.width + edge) << where;
        EXPECT_LE(bottom, kAt + box.height + edge) << where;
      }
}

}  // namespace
