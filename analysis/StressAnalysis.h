#pragma once

// Plane-stress transformation by Mohr's circle. Pure computation on two plain
// records; the main window owns one of each and nothing else writes them.

struct StressInputs {
  double normalX = 0.0;        // sigma x, tension positive
  double normalY = 0.0;        // sigma y
  double shearXY = 0.0;        // tau xy ("Taoxy")
  double rotationAngle = 0.0;  // theta in degrees, counter-clockwise positive
};

struct StressResults {
  bool anyAngle = false;  // radius exactly zero: every direction is principal
  double maxNormal = 0.0;
  double minNormal = 0.0;
  double maxShear = 0.0;
  double average = 0.0;
  double principalAngle = 0.0;  // degrees
  double maxShearAngle = 0.0;   // degrees
  double radius = 0.0;
  double rotatedNormalX = 0.0;
  double rotatedNormalY = 0.0;
  double rotatedShear = 0.0;
};

// Pi to 13 decimals on purpose: it decides which side of the +90 degree
// boundary the max-shear angle of pure positive shear falls on.
inline constexpr double kStressPi = 3.1415926535897;

// True when the doubled rotation angle in radians reaches 2^53 (beyond about
// 2.58e17 degrees), where sine and cosine of it no longer mean anything: the
// rotation is then taken as the angle's remainder of whole turns, which is
// exact. The analysis and the rotated element's drawing agree on this.
bool RotationBeyondTrigRange(double degrees);

// Fills results from inputs. Reads results too: in the degenerate state the
// two plane angles keep what an earlier analysis left, and anyAngle is only
// ever set here (the caller clears it first).
void AnalyseStress(const StressInputs& inputs, StressResults& results);

// True when every double of results is finite. Finite inputs can still give a
// principal stress beyond the double range; the caller refuses such an update.
bool StressResultsRepresentable(const StressResults& results);
