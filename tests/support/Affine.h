#pragma once

// A 2D affine map (x', y') = (m11 x + m21 y + dx, m12 x + m22 y + dy), the
// world transform of a drawing pass.

#include <cmath>

#include "drawing/diagrams/DrawingSurface.h"

using namespace tq::drawing;

struct Affine {
  double m11 = 1, m12 = 0, m21 = 0, m22 = 1, dx = 0, dy = 0;

  PointF Map(double x, double y) const { return {m11 * x + m21 * y + dx, m12 * x + m22 * y + dy}; }

  void PrependTranslate(double tx, double ty) {
    dx += m11 * tx + m21 * ty;
    dy += m12 * tx + m22 * ty;
  }

  void PrependRotate(double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const Affine old = *this;
    m11 = old.m11 * c + old.m21 * s;
    m12 = old.m12 * c + old.m22 * s;
    m21 = -old.m11 * s + old.m21 * c;
    m22 = -old.m12 * s + old.m22 * c;
  }

  bool IsTranslation() const { return m11 == 1 && m12 == 0 && m21 == 0 && m22 == 1; }
};
