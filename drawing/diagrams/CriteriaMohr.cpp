#include "drawing/diagrams/CriteriaMohr.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "analysis/text/CoordinatePair.h"
#include "analysis/text/WholeStateTexts.h"
#include "drawing/diagrams/CriteriaPlane.h"
#include "drawing/diagrams/LabelPlacer.h"
#include "drawing/diagrams/Palette.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr double kMargin = 30;
constexpr Argb kAxis = 0xB4505050;
const Font kFont{"Arial", 12.0f, kFontStyleBold};

float F(double v) { return static_cast<float>(v); }
double Radians(double degrees) { return degrees * (std::numbers::pi / 180); }

// A circle on the sigma axis, in stresses.
struct AxisCircle {
  double centre = 0, radius = 0;
};
AxisCircle Across(double left, double right) { return {left / 2 + right / 2, right / 2 - left / 2}; }

// The upper line tau = c − (sigma + shift) tan(phi); shift is the pore
// pressure (sigma + u is the effective stress). It meets the axis at its apex,
// where it ends; a line without friction runs level for ever.
struct Envelope {
  double cohesion = 0, phi = 0, shift = 0;  // phi in radians
  // Where it ends to the right: Coulomb–Mohr's at the tension circle's
  // tangent point, Mohr–Coulomb's at the apex.
  double rightEnd = INFINITY;
  double Shear(double sigma) const { return cohesion - (sigma + shift) * std::tan(phi); }
  std::optional<double> Apex() const {
    if (!(phi > 0)) return std::nullopt;
    return cohesion / std::tan(phi) - shift;
  }
};

struct Frame {
  double originX = 0, originY = 0, scale = 1;
  double X(double sigma) const { return originX + sigma * scale; }
  double Y(double tau) const { return originY - tau * scale; }
  double Sigma(double x) const { return (x - originX) / scale; }
};

// What each criterion draws against the circles.
struct Drawing {
  Criterion criterion;
  std::vector<AxisCircle> tests;        // the uniaxial test circles
  std::optional<Envelope> envelope;     // an inclined or level line pair
  std::vector<double> verticals;        // sigma = strength lines
  std::optional<AxisCircle> critical;   // the circle the state reaches
  double factor = INFINITY;
};

std::optional<Drawing> Drawn(Criterion c, const Material& m, const WholeStressResults& r) {
  if (!DrawnAgainstMohrsCircles(c)) return std::nullopt;
  const Judgement j = Judge(c, r, m);
  if (!j.Judged()) return std::nullopt;
  Drawing d{c, {}, std::nullopt, {}, std::nullopt, j.factor};
  switch (c) {
    case Criterion::kTresca:
      d.envelope = Envelope{*m.yieldStrength / 2, 0, 0};
      break;
    case Criterion::kMaxNormal:
      d.verticals = {*m.ultimateTension, -*m.ultimateCompression};
      break;
    case Criterion::kDuctileCoulombMohr:
    case Criterion::kBrittleCoulombMohr: {
      const bool ductile = c == Criterion::kDuctileCoulombMohr;
      const double t = ductile ? *m.yieldTension : *m.ultimateTension;
      const double s = ductile ? *m.yieldCompression : *m.ultimateCompression;
      d.tests = {Across(0, t), Across(-s, 0)};
      const MohrLine line = CoulombMohrLine(t, s);
      Envelope e{line.cohesion, Radians(line.frictionAngle), 0};
      e.rightEnd = t / 2 + t / 2 * std::sin(e.phi);  // the tension circle's tangent point
      d.envelope = e;
      break;
    }
    case Criterion::kMohrCoulomb:
      d.envelope = Envelope{*m.cohesion, Radians(*m.frictionAngle), m.porePressure};
      break;
    default:
      return std::nullopt;
  }
  if (j.meeting) d.critical = Across((*j.meeting)[2], (*j.meeting)[0]);
  return d;
}

void Rim(DrawingSurface& surface, const Frame& f, const AxisCircle& c, const Pen& pen) {
  if (!(c.radius > 0)) return;
  const double r = c.radius * f.scale;
  surface.DrawEllipse(pen, F(f.X(c.centre) - r), F(f.originY - r), F(2 * r), F(2 * r));
}

}  // namespace

MohrLine CoulombMohrLine(double tension, double compression) {
  const double sine = (compression - tension) / (compression + tension);
  return {std::sqrt(tension) * std::sqrt(compression) / 2, std::asin(sine) * (180 / std::numbers::pi)};
}

bool DrawnAgainstMohrsCircles(Criterion criterion) {
  switch (criterion) {
    case Criterion::kTresca:
    case Criterion::kMaxNormal:
    case Criterion::kDuctileCoulombMohr:
    case Criterion::kBrittleCoulombMohr:
    case Criterion::kMohrCoulomb: return true;
    default: return false;
  }
}

void DrawCriteriaMohr(const CriteriaMohrFigure& figure, DiagramImage* image, std::string_view sep) {
  const int width = image->Width(), height = image->Height();
  const auto& s = figure.state.principal;
  std::vector<Drawing> drawings;
  for (const Criterion c : figure.criteria)
    if (auto d = Drawn(c, figure.material, figure.state)) drawings.push_back(std::move(*d));

  // The extent: the state's circle, the tests, the critical circles, the
  // apexes and the level lines' shear, the origin always.
  double left = std::min(0.0, s[2]), right = std::max(0.0, s[0]), top = (s[0] - s[2]) / 2;
  const auto take = [&](const AxisCircle& c) {
    left = std::min(left, c.centre - c.radius);
    right = std::max(right, c.centre + c.radius);
    top = std::max(top, c.radius);
  };
  for (const Drawing& d : drawings) {
    for (const AxisCircle& c : d.tests) take(c);
    if (d.critical) take(*d.critical);
    for (double v : d.verticals) take({v, 0});
    // A line's apex may lie far off for a small friction angle: the line
    // runs to the image's edge instead of squeezing the circles.
    if (d.envelope && !(d.envelope->phi > 0)) top = std::max(top, d.envelope->cohesion);
  }
  if (!(right > left)) right = left + 1;
  if (!(top > 0)) top = (right - left) / 2;
  Frame frame;
  frame.scale = std::min((width - 2 * kMargin) / (right - left), (height - 2 * kMargin) / (2 * top));
  frame.originX = width / 2.0 - (left + right) / 2 * frame.scale;
  frame.originY = height / 2.0;

  auto surface = image->ClearWithGrid();
  surface->DrawLine(Pen{kAxis, 1.0f}, 0, F(frame.originY), F(width), F(frame.originY));
  surface->DrawLine(Pen{kAxis, 1.0f}, F(frame.originX), 0, F(frame.originX), F(height));
  // The state's three circles.
  const Pen rim{kRim, 2.0f};
  Rim(*surface, frame, Across(s[2], s[0]), rim);
  Rim(*surface, frame, Across(s[1], s[0]), Pen{kRim, 1.5f});
  Rim(*surface, frame, Across(s[2], s[1]), Pen{kRim, 1.5f});

  LabelPlacer placer(*surface, kFont, width, height);
  struct Name {
    std::string text;
    Argb color;
    PointF at, toward;
  };
  std::vector<Name> names;
  for (const Drawing& d : drawings) {
    const Argb color = CriterionColor(d.criterion);
    const Pen pen{color, 2.0f};
    for (const AxisCircle& c : d.tests) Rim(*surface, frame, c, Pen{WithAlpha(color, 0x90), 1.0f});
    for (const double v : d.verticals) {
      surface->DrawLine(pen, F(frame.X(v)), 0, F(frame.X(v)), F(height));
      placer.AvoidSegment({frame.X(v), 0}, {frame.X(v), static_cast<double>(height)});
    }
    if (d.envelope) {
      const Envelope& e = *d.envelope;
      const double from = frame.Sigma(0);
      const double to = std::min({frame.Sigma(width), e.rightEnd, e.Apex().value_or(INFINITY)});
      for (const double sign : {1.0, -1.0}) {
        const PointF p{frame.X(from), frame.originY - sign * e.Shear(from) * frame.scale};
        const PointF q{frame.X(to), frame.originY - sign * e.Shear(to) * frame.scale};
        surface->DrawLine(pen, F(p.x), F(p.y), F(q.x), F(q.y));
        placer.AvoidSegment(p, q);
      }
      const double at = std::max(from, std::min(to, left + (right - left) * 0.15));
      names.push_back({std::string(CriterionName(d.criterion)), color, {frame.X(at), frame.Y(e.Shear(at))}, {0, -1}});
    } else if (!d.verticals.empty()) {
      names.push_back({std::string(CriterionName(d.criterion)), color,
                       {frame.X(d.verticals[0]), kMargin / 2}, {1, 0}});
    }
    if (d.critical) {
      Rim(*surface, frame, *d.critical, Pen{color, 1.0f});
      names.push_back({"n = " + SafetyFactorText(d.factor, sep), color,
                       {frame.X(d.critical->centre), frame.Y(d.critical->radius)}, {0, -1}});
    }
  }
  // Names after every line is known to the placer, so none crosses a later one.
  placer.AvoidCircle({frame.X(Across(s[2], s[0]).centre), frame.originY}, (s[0] - s[2]) / 2 * frame.scale);
  const auto place = [&](const Name& n) {
    Label label;
    label.lines = {{n.text, n.color}};
    label.anchor = n.at;
    label.clearance = 2;
    label.toward = n.toward;
    placer.PlaceAndDraw(label);
  };
  place({"\u03C3", kAxis, {width - kMargin / 2, frame.originY}, {0, -1}});
  place({"\u03C4", kAxis, {frame.originX, kMargin / 2}, {1, 0}});
  for (const Name& n : names) place(n);
}

}  // namespace tq::drawing
