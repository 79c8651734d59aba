#pragma once

// The failure criteria against Mohr's circles, as strength and soil texts
// draw them: the state's three circles, and for each chosen criterion that
// has an envelope in this plane its lines. Coulomb–Mohr's envelope is the
// line tangent to the circles of the uniaxial tension and compression tests,
// Mohr–Coulomb's the line tau = c − sigma' tan(phi) (drawn against total
// stresses, shifted by the pore pressure), Tresca's the shear of half the
// yield strength, the maximum normal stress's the two strengths. The circle
// the state reaches on the load line (the state's big circle times the
// factor) is drawn thin in the criterion's colour, named with its factor.

#include <string_view>
#include <vector>

#include "analysis/criteria/FailureCriteria.h"
#include "drawing/diagrams/DrawingSurface.h"

namespace tq::drawing {

struct CriteriaMohrFigure {
  std::vector<analysis::Criterion> criteria;
  analysis::Material material;
  analysis::WholeStressResults state;
};

// Coulomb–Mohr's line in Mohr–Coulomb's terms: the line tangent to the
// circles of uniaxial strengths tension and compression has the cohesion
// sqrt(tension compression) / 2 and the friction angle whose sine is
// (compression − tension) / (compression + tension).
struct MohrLine {
  double cohesion = 0, frictionAngle = 0;  // degrees
};
MohrLine CoulombMohrLine(double tension, double compression);

// Whether the criterion has anything to draw against Mohr's circles.
bool DrawnAgainstMohrsCircles(analysis::Criterion criterion);

void DrawCriteriaMohr(const CriteriaMohrFigure& figure, DiagramImage* image, std::string_view decimalSeparator);

}  // namespace tq::drawing
