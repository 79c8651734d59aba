/*
 * Puts the diagrams into sentences, for a reader who can't go by the picture. Numbers pass through
 * FormatFloat or CoordinatePair with the caller's separator, while the words about arrows come
 * from the signs of the stresses. The degenerate circle and the blank diagram get fixed sentences
 * without numbers.
 */
#include "Descriptions.h"

#include "Diagrams.h"
#include "NumberText.h"
#include "ResultTexts.h"

namespace {

// The sign is read from the stress itself, not from its formatted text, so a tiny positive stress
// is still called tension, whatever digits the pattern shows.
std::string Normal(double stress, std::string_view sep) {
  const std::string value = FormatFloat(kResultPattern, stress, sep);
  if (stress > 0) return value + " (tension, arrows pointing away)";
  if (stress < 0) return value + " (compression, arrows pointing in)";
  return value + " (no arrows)";
}

}  // namespace

std::string DescribeStressElement(double normalX, double normalY, double shear, double angle,
                                  std::string_view sep) {
  std::string text = "Stress element turned " + FormatFloat(kResultPattern, angle, sep) +
                     " degrees counter-clockwise: normal stress along X " + Normal(normalX, sep) +
                     ", along Y " + Normal(normalY, sep) + ", shear stress " +
                     FormatFloat(kResultPattern, shear, sep);
  if (shear > 0)
    text += " (right face pushed up)";
  else if (shear < 0)
    text += " (right face pushed down)";
  else
    text += " (no shear arrows)";
  return text + ".";
}

std::string DescribeMohrCircle(const StressInputs& in, const StressResults& r, std::string_view sep) {
  // Tested first, because a circle of radius 0 has no distinct points X, Y, X' and Y' to name.
  if (r.anyAngle)
    return "Mohr's circle has radius 0: every direction is a principal direction, so only the grid is shown.";
  constexpr std::string_view kPattern = "0.##";
  // X and X' take their shear negated, Y and Y' as it is, so the two of a pair lie opposite each
  // other across the centre: normals 80 and 20 with shear 30 give centre 50, X at [80,-30] and Y
  // at [20,30].
  return "Mohr's circle: centre " + FormatFloat(kPattern, r.average, sep) + ", radius " +
         FormatFloat(kPattern, r.radius, sep) + ", X at " + CoordinatePair(in.normalX, -in.shearXY, sep) +
         ", Y at " + CoordinatePair(in.normalY, in.shearXY, sep) + ", X' at " +
         CoordinatePair(r.rotatedNormalX, -r.rotatedShear, sep) + ", Y' at " +
         CoordinatePair(r.rotatedNormalY, r.rotatedShear, sep) + ".";
}

std::string DescribeBlankDiagram() { return "An input is invalid: only the grid is shown."; }
