#pragma once

// The three Mohr's circles of a whole stress state: the big circle across
// sigma1..sigma3 and the two small ones across sigma1..sigma2 and
// sigma2..sigma3, with the region between them shaded (every plane's normal
// and shear stress lies there). The big circle fills the image it is drawn
// on, whatever its size, but for the margins its labels need; no label
// covers another or a marker, or runs past the image's edge.

#include <array>
#include <string>
#include <string_view>

#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

struct ThreeCirclesFigure {
  std::array<double, 3> principal{};  // sigma1 >= sigma2 >= sigma3
  double absMaxShear = 0;             // (sigma1 - sigma3) / 2: the big circle's radius
  // A plane state (no out-of-plane shear) also shows the in-plane circle's
  // points X and Y of the entered element, as the plane circle does.
  bool planeState = false;
  double normalX = 0, normalY = 0, shearXY = 0;
};

// The ground, the shaded region, the three rims, the principal stresses on
// the axis and the absolute maximum shear at the top of the big circle. Three
// equal principal stresses (no circle) show one point. Labels use the label
// texts with decimalSeparator; the labels of points that coincide are one.
// Returns where the circles stand, for what is drawn over them.
struct ThreeCirclesPlace {
  bool circles = false;               // false: the one point of three equal stresses, at the centre
  double centreX = 0, centreY = 0;    // the big circle's centre, in image pixels
  double rho = 0;                     // and its radius
  std::array<double, 3> principalX{};  // sigma1..sigma3 across, on the axis at centreY
};
ThreeCirclesPlace DrawThreeMohrCircles(const ThreeCirclesFigure& figure, DiagramImage* image,
                                       std::string_view decimalSeparator);

// The same in words, for screen readers.
std::string DescribeThreeMohrCircles(const ThreeCirclesFigure& figure, std::string_view decimalSeparator);

}  // namespace tq::drawing
