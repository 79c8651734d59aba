/*
 * Builds one-sentence texts for the diagrams from the same inputs and results the figures are
 * drawn from. Nothing is kept between calls; numbers go through the shared formatters with the
 * caller's decimal separator, and both circle texts test for radius zero before naming points.
 */
#include "drawing/diagrams/Descriptions.h"

#include "analysis/text/CoordinatePair.h"
#include "analysis/text/NumberText.h"

namespace tq::drawing {

using namespace analysis;

namespace {

// The wording follows the sign of the unrounded stress, not the formatted text, and zero gets a
// wording of its own.
std::string Normal(double stress, std::string_view sep) {
  const std::string value = FormatFloat(kResultPattern, stress, sep);
  if (stress > 0) return value + " (tension, arrows pointing away)";
  if (stress < 0) return value + " (compression, arrows pointing in)";
  return value + " (no arrows)";
}

}  // namespace

std::string DescribeStressElement(const ElementFigure& f, std::string_view sep) {
  std::string text = "Stress element turned " + FormatFloat(kResultPattern, f.angle, sep) +
                     " degrees counter-clockwise: normal stress along X " + Normal(f.normalX, sep) +
                     ", along Y " + Normal(f.normalY, sep) + ", shear stress " +
                     FormatFloat(kResultPattern, f.shear, sep);
  if (f.shear > 0)
    text += " (right face pushed up)";
  else if (f.shear < 0)
    text += " (right face pushed down)";
  else
    text += " (no shear arrows)";
  return text + ".";
}

std::string DescribeMohrCircle(const StressInputs& in, const StressResults& r, std::string_view sep) {
  if (r.anyAngle)
    return "Mohr's circle has radius 0: every direction is a principal direction, so only the grid is shown.";
  // The shear sign is flipped for X and X' and kept for Y and Y': normal stresses 80 and 20 with
  // shear 30 give X at 80, -30 and Y at 20, 30.
  return "Mohr's circle: centre " + FormatFloat(kLabelPattern, r.average, sep) + ", radius " +
         FormatFloat(kLabelPattern, r.radius, sep) + ", X at " + CoordinatePair(in.normalX, -in.shearXY, sep) +
         ", Y at " + CoordinatePair(in.normalY, in.shearXY, sep) + ", X' at " +
         CoordinatePair(r.rotatedNormalX, -r.rotatedShear, sep) + ", Y' at " +
         CoordinatePair(r.rotatedNormalY, r.rotatedShear, sep) + ".";
}

std::string DescribeStrainCircle(const StressInputs& in, const StressResults& r, std::string_view sep) {
  // With radius zero both normal strains are equal, so normalX alone gives the point.
  if (r.anyAngle)
    return "Mohr's circle of strain is one point, " + SignificantLabel(in.normalX, sep) +
           ", where both principal strains, X and Y stand: every direction is a principal direction, and none "
           "has shear strain.";
  // The signs are opposite to the stress circle's, because this vertical axis counts downward: a
  // half shear strain of 30 gives X +30 and Y -30.
  return "Mohr's circle of strain, normal strain to the right and half the shear strain downward: centre " +
         SignificantLabel(r.average, sep) + ", radius " + SignificantLabel(r.radius, sep) +
         ", X at " + SignificantPair(in.normalX, in.shearXY, sep) + ", Y at " +
         SignificantPair(in.normalY, -in.shearXY, sep) + ".";
}

std::string DescribeBlankDiagram() { return "An input is invalid: only the grid is shown."; }

}  // namespace tq::drawing
