#pragma once

// How far two pictures of the same size are apart, channel level by channel
// level, for checks that a faster way of drawing gives the same picture.

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <ostream>

struct ImageDifference {
  int worst = 0;         // the largest difference of any channel of any pixel
  double beyondTwo = 0;  // the share of pixels differing by more than two levels
  double mean = 0;       // the mean of each pixel's largest difference
};

inline ImageDifference Difference(const QImage& a, const QImage& b) {
  ImageDifference d;
  if (a.size() != b.size()) return {256, 1, 256};
  long sum = 0, beyond = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                 std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
      d.worst = std::max(d.worst, most);
      sum += most;
      beyond += most > 2;
    }
  const double pixels = static_cast<double>(a.width()) * a.height();
  d.beyondTwo = beyond / pixels;
  d.mean = sum / pixels;
  return d;
}

inline std::ostream& operator<<(std::ostream& os, const ImageDifference& d) {
  return os << "worst " << d.worst << " levels, " << d.beyondTwo * 100 << " % beyond two, mean " << d.mean;
}

// What the faster shapes may differ by from QPainter's own, at edge pixels
// only: the circle's rim is the exact 3 px band, where QPainter's stroker
// approximates the offset curves and comes out up to a tenth of a pixel
// narrower in places; fills, arrows and lines differ by the rounding of the
// covered share, a level or three.
inline bool WithinShapeTolerance(const ImageDifference& d) {
  return d.worst <= 40 && d.beyondTwo <= 0.01 && d.mean <= 0.25;
}
