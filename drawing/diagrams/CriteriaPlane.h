#pragma once

// The failure criteria in the plane of the two in-plane principal stresses,
// as machine-design texts draw them: sigma A across, sigma B upward, equal
// scales, each chosen criterion's envelope (the von Mises ellipse, the Tresca
// hexagon, the Coulomb–Mohr and modified Mohr polygons) in a colour of its
// own and named, the state's point, the load line from the origin through it
// to the first envelope it meets, and each meeting point marked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/criteria/FailureCriteria.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

// A point of the plane: sigma A and sigma B.
struct PrincipalPoint {
  double a = 0, b = 0;
};

// The envelope's outline, traced along the load lines from the origin in
// every direction: one point a degree, and the directions of the axes and
// diagonals (where the piecewise criteria have their corners) at their
// exact places, counter-clockwise from the sigma A axis. A direction the
// criterion never fails in (a frictional material's confined compression)
// has none. Empty for a criterion that cannot judge with material.
std::vector<std::optional<PrincipalPoint>> EnvelopeOutline(analysis::Criterion criterion,
                                                           const analysis::Material& material);

struct CriteriaPlaneFigure {
  std::vector<analysis::Criterion> criteria;  // drawn, in this order
  analysis::Material material;
  PrincipalPoint state;  // the in-plane principal stresses
};

// The colour each criterion is drawn in.
Argb CriterionColor(analysis::Criterion criterion);

// The figure fitted to the image with margins for the labels.
void DrawCriteriaPlane(const CriteriaPlaneFigure& figure, DiagramImage* image, std::string_view decimalSeparator);

}  // namespace tq::drawing
