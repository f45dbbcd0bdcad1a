// The face turned over in its shells: the side of every shell link flips, the shells record the
// face with the opposite orientation, and the engine face's left and right shells follow.

#include "KyrOrxnull.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrVqFace.h"
#include "KyrVqOrientedFaces.h"
#include "KyrVqShell.h"

// The side shells turn over with the entries: a left shell held by an entry of side +1 becomes
// the right shell and a right shell held by an entry of side -1 the left one. Both move at once,
// so that a face with two different side shells keeps both, swapped.
void KyrVqFace::InvertAllUpwardLinks() {
  if (!subdFace_) return;
  KyrSubdBoundingFace::UpwardTopology& upward = subdFace_->GetUpwardTopology();
  KyrVqShell* const oldLeft = subdFace_->GetLeftShell();
  KyrVqShell* const oldRight = subdFace_->GetRightShell();
  bool leftMoves = false;
  bool rightMoves = false;
  for (int i = 0; i < upward.GetCount(); ++i) {
    KyrVqShell* shell = upward.GetShell(i);
    const int tag = upward.GetTag(i);
    if (!shell || (tag != 0 && tag != 1)) InvalidUpwardModelisation();
    const short side = tag == 1 ? 1 : -1;
    // A face held on both sides of one shell keeps one entry on each side: its tags stay.
    if (!upward.HoldsOnBothSides(shell)) upward.Flip(shell, side, 1);
    const KyrVqOrientedFaces& faces = shell->GetOrientedFaces();
    short recorded = 0;
    const int position = faces.Locate(this, recorded);
    if (position < 0 || recorded != side) InvalidUpwardModelisation();
    faces.InvertOrientation(position);
    if (side == 1 && shell == oldLeft) leftMoves = true;
    if (side == -1 && shell == oldRight) rightMoves = true;
  }
  if (leftMoves || rightMoves) {
    // A side shell that does not move keeps its side.
    KyrVqShell* left = leftMoves ? nullptr : oldLeft;
    KyrVqShell* right = rightMoves ? nullptr : oldRight;
    if (rightMoves && !left) left = oldRight;
    if (leftMoves && !right) right = oldLeft;
    subdFace_->SetLeftShell(left);
    subdFace_->SetRightShell(right);
  }
}

void KyrVqFace::InvertShell() {
  if (!KyrSubdOccurence::IsLive(subdFace_)) KyrSubdBlockThrowInternalError(0x2000d);
  InvertAllUpwardLinks();
  const KyrSubdBoolean shared = subdFace_->GetOriVsShared();
  if (shared == 1 || shared == -1) subdFace_->SetOriVsShared(static_cast<KyrSubdBoolean>(-shared));
}
