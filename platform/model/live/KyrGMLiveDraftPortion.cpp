/*
 * Holds what is known of a draft on a set of faces, where each value may still be absent. The
 * angle and pulling direction come either straight from SetData or from proposals gathered by
 * AppendProvisionalData, which ResolveProvisionalData averages once they agree. IsCompatible then
 * compares two pieces that both have these values.
 */
#include "KyrGMLiveDraftPortion.h"

#include <algorithm>
#include <cmath>

namespace {

// The angle between two unit directions, in radians.
double AngleBetween(const KyrMathDirection& a, const KyrMathDirection& b) {
  // Rounding can push the product of two unit vectors just past 1, where acos gives NaN; a NaN is
  // never greater than a tolerance, so callers would take the directions as agreeing.
  const double dot = std::clamp(a.Dot(b.GetVector()), -1.0, 1.0);
  return std::acos(dot);
}

// Whether the two lists hold the same cells, each counted once.
bool SameSet(const KyrListPtrKyrCell& a, const KyrListPtrKyrCell& b) {
  // Testing both ways makes order and repeats irrelevant: {A, A, B} matches {B, A}, while {A}
  // against {A, B} fails in the second loop.
  for (KyrCell* cell : a)
    if (b.Locate(cell) == 0) return false;
  for (KyrCell* cell : b)
    if (a.Locate(cell) == 0) return false;
  return true;
}

}  // namespace

KyrGMLiveDraftPiece::KyrGMLiveDraftPiece(int isoParDir, const KyrListPtrKyrFace& faces)
    : KyrDRepSeed(faces) {
  SetIsoParDir(isoParDir);
}

void KyrGMLiveDraftPiece::SetIsoParDir(int isoParDir) {
  isoParDir_ = (isoParDir == 1 || isoParDir == 2) ? isoParDir : 0;
}

bool KyrGMLiveDraftPiece::GetDraftPlane(KyrMathPlane& plane) const {
  if (!plane_) return false;
  plane = *plane_;
  return true;
}

void KyrGMLiveDraftPiece::SetData(double angle, const KyrMathDirection& direction,
                                  const KyrListPtrKyrCell& neutralCells) {
  angle_ = angle;
  direction_ = direction;
  neutralCells_ = neutralCells;
}

bool KyrGMLiveDraftPiece::HasAngle(double& angle) const {
  if (!angle_) return false;
  angle = *angle_;
  return true;
}

bool KyrGMLiveDraftPiece::HasPullingDirection(KyrMathDirection& direction) const {
  if (!direction_) return false;
  direction = *direction_;
  return true;
}

bool KyrGMLiveDraftPiece::HasNeutralCells(KyrListPtrKyrCell& cells) const {
  // There is no separate flag for the cells: an empty list means none, and the argument is then
  // left alone.
  if (neutralCells_.Size() == 0) return false;
  cells = neutralCells_;
  return true;
}

void KyrGMLiveDraftPiece::SetNeutralCurves(const KyrListPtrKyrCurve& curves,
                                           const KyrListPtrKyrCell& cells) {
  neutralCurves_ = curves;
  neutralCurveCells_ = cells;
}

void KyrGMLiveDraftPiece::GetNeutralCurves(KyrListPtrKyrCurve& curves,
                                           KyrListPtrKyrCell& cells) const {
  curves = neutralCurves_;
  cells = neutralCurveCells_;
}

void KyrGMLiveDraftPiece::AddInvalidNeutralCellCandidate(KyrCell* cell) {
  if (cell && invalidCandidates_.Locate(cell) == 0) invalidCandidates_.Append(cell);
}

// Adds to what the caller's list already holds, whereas GetNeutralCurves replaces it.
void KyrGMLiveDraftPiece::GetInvalidNeutralCellCandidates(KyrListPtrKyrCell& cells) const {
  cells.Append(invalidCandidates_);
}

bool KyrGMLiveDraftPiece::IsComplete() const {
  // Presence is tested, not value, so an angle of 0 counts as set.
  return angle_.has_value() && direction_.has_value() && neutralCells_.Size() > 0;
}

bool KyrGMLiveDraftPiece::HasUnAffectedFacesToDraft(KyrListPtrKyrFace& faces) const {
  if (unaffected_.Size() == 0) return false;
  faces = unaffected_;
  return true;
}

void KyrGMLiveDraftPiece::AppendPullingDirectionSourceFace(KyrFace* face) {
  if (face && sources_.Locate(face) == 0) sources_.Append(face);
}

void KyrGMLiveDraftPiece::GetPullingDirectionSourceFaces(KyrListPtrKyrFace& faces) const {
  faces.Append(sources_);
}

void KyrGMLiveDraftPiece::AppendProvisionalData(double angle, const KyrMathDirection& direction) {
  proposals_.emplace_back(angle, direction);
}

// Proposals are used up by the call whether or not they agree; on disagreement the angle and
// direction already held stay.
bool KyrGMLiveDraftPiece::ResolveProvisionalData(double tolerance, double epsilon) {
  if (proposals_.empty()) return false;
  const auto& [firstAngle, firstDirection] = proposals_.front();
  double angleSum = 0.0;
  KyrMathVector directionSum;
  bool agree = true;
  for (const auto& [angle, direction] : proposals_) {
    // Each proposal is compared with the first, not with the others: at tolerance 0.01 and epsilon
    // 0, angles 0.100, 0.109 and 0.091 agree although the last two differ by 0.018.
    if (std::fabs(angle - firstAngle) > tolerance + epsilon ||
        AngleBetween(direction, firstDirection) > tolerance) {
      agree = false;
      break;
    }
    angleSum += angle;
    directionSum = directionSum + direction.GetVector();
  }
  const double count = static_cast<double>(proposals_.size());
  proposals_.clear();
  if (!agree) return false;
  angle_ = angleSum / count;
  direction_ = directionSum.Norm() > 0.0 ? KyrMathDirection(directionSum) : firstDirection;
  return true;
}

bool KyrGMLiveDraftPiece::IsCompatible(const KyrGMLiveDraftPiece* other, double tolerance,
                                       bool neutral) const {
  // A value absent on either side makes the pieces incompatible, even when both lack it.
  if (!other || !angle_ || !other->angle_ || !direction_ || !other->direction_) return false;
  if (std::fabs(*angle_ - *other->angle_) > tolerance) return false;
  if (AngleBetween(*direction_, *other->direction_) > tolerance) return false;
  return !neutral || SameSet(neutralCells_, other->neutralCells_);
}
