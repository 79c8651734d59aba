#include "drawing/diagrams/CriteriaPlane.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "analysis/text/CoordinatePair.h"
#include "analysis/text/WholeStateTexts.h"
#include "drawing/diagrams/LabelPlacer.h"
#include "drawing/diagrams/Marker.h"
#include "drawing/diagrams/Palette.h"

namespace tq::drawing {

using namespace analysis;

namespace {

constexpr double kMargin = 36;  // pixels kept about the figure for its labels
constexpr double kMarkerRadius = 4;
constexpr Argb kAxis = 0xB4505050;
constexpr Argb kLoadLine = 0xDC000000;
const Font kFont{"Arial", 12.0f, kFontStyleBold};

float F(double v) { return static_cast<float>(v); }

// The direction of degrees, exact where it lies on an axis or a diagonal:
// there the piecewise criteria turn a corner, and a cosine of 90 degrees
// that is not quite 0 would judge the direction by the wrong piece.
PrincipalPoint Direction(int degrees) {
  constexpr double kHalfRoot2 = std::numbers::sqrt2 / 2;
  switch (degrees % 360) {
    case 0: return {1, 0};
    case 45: return {kHalfRoot2, kHalfRoot2};
    case 90: return {0, 1};
    case 135: return {-kHalfRoot2, kHalfRoot2};
    case 180: return {-1, 0};
    case 225: return {-kHalfRoot2, -kHalfRoot2};
    case 270: return {0, -1};
    case 315: return {kHalfRoot2, -kHalfRoot2};
    default: {
      const double t = degrees * (std::numbers::pi / 180);
      return {std::cos(t), std::sin(t)};
    }
  }
}

// The plane state of in-plane principal stresses a and b as the criteria
// take it: the whole state with the third principal stress 0.
WholeStressResults PlaneState(PrincipalPoint p) { return AnalyseWholeStress({p.a, p.b, 0, 0, 0, 0}); }

// Where the figure stands on the image: sigma A across, sigma B upward, one
// scale for both.
struct Frame {
  double originX = 0, originY = 0, scale = 1;
  PointF At(PrincipalPoint p) const { return {originX + p.a * scale, originY - p.b * scale}; }
};

Frame Fitted(const std::vector<PrincipalPoint>& points, int width, int height) {
  double left = 0, right = 0, bottom = 0, top = 0;  // the origin always in view
  for (const PrincipalPoint& p : points) {
    left = std::min(left, p.a);
    right = std::max(right, p.a);
    bottom = std::min(bottom, p.b);
    top = std::max(top, p.b);
  }
  const double spanA = right - left, spanB = top - bottom;
  const double roomX = std::max(1.0, width - 2 * kMargin), roomY = std::max(1.0, height - 2 * kMargin);
  Frame frame;
  if (spanA > 0 || spanB > 0)
    frame.scale = std::min(spanA > 0 ? roomX / spanA : INFINITY, spanB > 0 ? roomY / spanB : INFINITY);
  frame.originX = width / 2.0 - (left + right) / 2 * frame.scale;
  frame.originY = height / 2.0 + (bottom + top) / 2 * frame.scale;
  return frame;
}


}  // namespace

std::vector<std::optional<PrincipalPoint>> EnvelopeOutline(Criterion criterion, const Material& material) {
  std::vector<std::optional<PrincipalPoint>> outline;
  for (int degrees = 0; degrees < 360; ++degrees) {
    const PrincipalPoint d = Direction(degrees);
    const Judgement j = Judge(criterion, PlaneState(d), material);
    if (!j.Judged()) return {};
    if (std::isfinite(j.factor))
      outline.push_back(PrincipalPoint{j.factor * d.a, j.factor * d.b});
    else
      outline.push_back(std::nullopt);
  }
  return outline;
}

Argb CriterionColor(Criterion criterion) {
  switch (criterion) {
    case Criterion::kVonMises: return 0xFF1F5FBF;
    case Criterion::kTresca: return 0xFFC0392B;
    case Criterion::kDuctileCoulombMohr: return 0xFF2E8B57;
    case Criterion::kMaxNormal: return 0xFF8E44AD;
    case Criterion::kBrittleCoulombMohr: return 0xFFD35400;
    case Criterion::kModifiedMohr: return 0xFF16A085;
    case Criterion::kMohrCoulomb: return 0xFF7F5A2A;
  }
  return kAxis;
}

void DrawCriteriaPlane(const CriteriaPlaneFigure& figure, DiagramImage* image, std::string_view sep) {
  const int width = image->Width(), height = image->Height();
  struct Drawn {
    Criterion criterion;
    std::vector<std::optional<PrincipalPoint>> outline;
    Judgement judgement;
  };
  std::vector<Drawn> drawn;
  std::vector<PrincipalPoint> extent{figure.state};
  const WholeStressResults state = PlaneState(figure.state);
  for (const Criterion c : figure.criteria) {
    Drawn d{c, EnvelopeOutline(c, figure.material), Judge(c, state, figure.material)};
    if (d.outline.empty()) continue;  // a criterion that cannot judge draws nothing
    for (const auto& p : d.outline)
      if (p) extent.push_back(*p);
    drawn.push_back(std::move(d));
  }
  // The load line runs to the first envelope it meets, or past the state.
  double first = INFINITY;
  const Drawn* governing = nullptr;
  for (const Drawn& d : drawn)
    if (d.judgement.factor < first) {
      first = d.judgement.factor;
      governing = &d;
    }
  const double reach = std::isfinite(first) ? std::max(1.0, first) : 1.0;
  const PrincipalPoint end{figure.state.a * reach, figure.state.b * reach};
  extent.push_back(end);
  const Frame frame = Fitted(extent, width, height);

  auto surface = image->ClearWithGrid();
  const PointF origin = frame.At({0, 0});
  surface->DrawLine(Pen{kAxis, 1.0f}, 0, F(origin.y), F(width), F(origin.y));
  surface->DrawLine(Pen{kAxis, 1.0f}, F(origin.x), 0, F(origin.x), F(height));
  for (const Drawn& d : drawn) {
    const Pen pen{CriterionColor(d.criterion), 2.0f};
    for (std::size_t i = 0; i < d.outline.size(); ++i) {
      const auto& from = d.outline[i];
      const auto& to = d.outline[(i + 1) % d.outline.size()];
      if (!from || !to) continue;
      const PointF p = frame.At(*from), q = frame.At(*to);
      surface->DrawLine(pen, F(p.x), F(p.y), F(q.x), F(q.y));
    }
  }
  const PointF stateAt = frame.At(figure.state), endAt = frame.At(end);
  const bool loaded = figure.state.a != 0 || figure.state.b != 0;
  // Beyond the first envelope, faintly, to the last meeting point: every
  // meeting point stands on the one line.
  double last = reach;
  for (const Drawn& d : drawn)
    if (std::isfinite(d.judgement.factor)) last = std::max(last, d.judgement.factor);
  const PointF lastAt = frame.At({figure.state.a * last, figure.state.b * last});
  if (loaded) {
    surface->DrawLine(Pen{kLoadLine, 1.5f}, F(origin.x), F(origin.y), F(endAt.x), F(endAt.y));
    if (last > reach)
      surface->DrawLine(Pen{WithAlpha(kLoadLine, 0x60), 1.0f}, F(endAt.x), F(endAt.y), F(lastAt.x), F(lastAt.y));
  }
  std::vector<PointF> meetings;
  for (const Drawn& d : drawn)
    if (d.judgement.meeting && loaded) {
      const PointF at = frame.At({figure.state.a * d.judgement.factor, figure.state.b * d.judgement.factor});
      DrawMarker(*surface, CriterionColor(d.criterion), at, kMarkerRadius);
      meetings.push_back(at);
    }
  DrawMarker(*surface, kGivenPoint, stateAt, kMarkerRadius);

  LabelPlacer placer(*surface, kFont, width, height);
  placer.KeepClearOfMarker(stateAt, kMarkerRadius);
  for (const PointF& at : meetings) placer.KeepClearOfMarker(at, kMarkerRadius);
  if (loaded) placer.AvoidSegment(origin, lastAt);
  // The names go beside their envelopes, not across them: every fifth
  // degree's chord is near enough to the outline for that.
  constexpr std::size_t kAvoidStep = 5;
  for (const Drawn& d : drawn)
    for (std::size_t i = 0; i < d.outline.size(); i += kAvoidStep) {
      const auto& from = d.outline[i];
      const auto& to = d.outline[(i + kAvoidStep) % d.outline.size()];
      if (from && to) placer.AvoidSegment(frame.At(*from), frame.At(*to));
    }
  const auto place = [&](std::string text, Argb color, PointF anchor, PointF toward, double clearance) {
    Label label;
    label.lines = {{std::move(text), color}};
    label.anchor = anchor;
    label.clearance = clearance;
    label.toward = toward;
    placer.PlaceAndDraw(label);
  };
  place(SignificantPair(figure.state.a, figure.state.b, sep), kGivenPair, stateAt, {stateAt.x - origin.x, stateAt.y - origin.y}, kMarkerRadius);
  if (governing != nullptr && loaded && std::isfinite(first)) {
    const PointF at = frame.At({figure.state.a * first, figure.state.b * first});
    place("n = " + SafetyFactorText(first, sep), CriterionColor(governing->criterion), at,
          {at.x - origin.x, at.y - origin.y}, kMarkerRadius);
  }
  place("\u03C3A", kAxis, {F(width - kMargin / 2), origin.y}, {0, -1}, 2);
  place("\u03C3B", kAxis, {origin.x, F(kMargin / 2)}, {1, 0}, 2);
  // Each envelope named beside a point of its own, the names spread round.
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const auto& outline = drawn[i].outline;
    const std::size_t at = (60 + 47 * i) % outline.size();
    const auto p = outline[at] ? outline[at] : outline[0];
    if (!p) continue;
    const PointF anchor = frame.At(*p);
    place(std::string(CriterionName(drawn[i].criterion)), CriterionColor(drawn[i].criterion), anchor,
          {anchor.x - origin.x, anchor.y - origin.y}, 2);
  }
}

}  // namespace tq::drawing
