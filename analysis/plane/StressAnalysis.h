#pragma once

// Plane-stress transformation by Mohr's circle. Pure computation on two plain
// records; the main window owns one of each and nothing else writes them.

namespace tq::analysis {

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
// exact.
bool RotationBeyondTrigRange(double degrees);

// The rotation with its whole turns taken off (exact, keeping the sign):
// what the turned element shows, and where turning it by hand starts.
double WithoutWholeTurns(double degrees);

// The four inputs in the order of the input boxes.
enum StressInputField { kNormalXField, kNormalYField, kShearXYField, kRotationAngleField, kStressInputFieldCount };
double& Field(StressInputs& inputs, StressInputField field);
double Field(const StressInputs& inputs, StressInputField field);

// Fills results from inputs, in place. Its contract: results is read as well
// as written. anyAngle must be false on entry, since this only ever sets it;
// in the degenerate state the two plane angles are left as an earlier
// analysis wrote them. NextStressResults keeps that contract for the caller.
void AnalyseStress(const StressInputs& inputs, StressResults& results);

// What an update stores: a fresh analysis of inputs with anyAngle cleared
// first, whose plane angles are those of earlier when the new state is
// degenerate (they are not recomputed then).
StressResults NextStressResults(const StressInputs& inputs, const StressResults& earlier);

// The same circle for a program that prints every digit (the batch
// program), where the window's figures would show their noise. The centre
// is the window's; the radius and both principal stresses are each within a
// few units in the last place of their own exact values: the principal
// stress nearer zero comes from the product of the two, not from the centre
// minus the radius, whose difference keeps only a few of its digits when
// the normal stresses differ in size (250 and 0.0012 give 0.0012, where the
// window has 0.0012000000000114), and the radius from half the difference of
// the normal stresses. They agree with the window's within a few units in
// the last place of the largest stress, which is as close as the window's
// come to the exact ones; a state so small that the window's squares
// underflow has here the circle of its own size, where the window has the
// degenerate state. The plane angles and the turned element come from true
// pi, the rotation reduced to whole turns, quarter turns and a remainder
// exactly before sine and cosine are taken, so 0, 45 and 90 degrees (and
// -0) are exact and angle 0 gives the entered stresses back. The principal
// angle lies in (-45, 45], the max-shear angle, 45 more, in (0, 90]. A fresh
// analysis: in the degenerate state both angles are 0. An input that is not
// finite makes every figure NaN.
StressResults ExactStressResults(const StressInputs& inputs);

// The principal stresses of the plane state (normalX, normalY, shearXY) as
// ExactStressResults gives them, the larger first.
struct PrincipalStresses {
  double max = 0.0, min = 0.0;
};
PrincipalStresses ExactPrincipalStresses(double normalX, double normalY, double shearXY);

// True when every double of results is finite. Finite inputs can still give a
// principal stress beyond the double range; the caller refuses such an update.
bool StressResultsRepresentable(const StressResults& results);

// The input to blame when the results are not representable: the stress of
// the largest magnitude, the earlier box on a tie. The angle never is.
StressInputField LargestStress(const StressInputs& inputs);

// The input to blame when next gives results beyond the double range and
// stored, the inputs of the last update that passed, did not: the field
// changed (the box being left, say) when its new value alone does it;
// otherwise the largest of the stresses that differ from stored (typed and
// not yet applied), or of all of them when none does. Pass
// kStressInputFieldCount as changed when no box's change ran the update.
StressInputField BlamedInput(const StressInputs& stored, const StressInputs& next, StressInputField changed);

}  // namespace tq::analysis
