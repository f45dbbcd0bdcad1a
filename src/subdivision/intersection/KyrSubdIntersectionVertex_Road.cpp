// Confusions recorded twice at the corners of an intersection vertex: after a loop has cut an
// edge, each confusion cutting visits its corners so that a confusion that the vertex and a far
// vertex both record is kept once.

#include "KyrSubdArrayIntersectionVertexP.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSession.h"

void KyrSubdIntersectionVertex::EliminateCornerRedundancy(
    KyrSubdArrayIntersectionVertexP& collected) {
  static constexpr KyrSubdBoolean kOrientations[4][2] = {
      {KyrSubdBooleanTrue, KyrSubdBooleanTrue},
      {KyrSubdBooleanTrue, KyrSubdBooleanFalse},
      {KyrSubdBooleanFalse, KyrSubdBooleanTrue},
      {KyrSubdBooleanFalse, KyrSubdBooleanFalse},
  };
  for (int corner = 0; corner < 4; ++corner) {
    // The slot is read again for each corner: an earlier corner's elimination may empty it.
    if (KyrSubdConfusionLimitVertex* held = GetConfusionLimit(corner))
      held->EliminateConfusionRedondancy2x2(this, kOrientations[corner][0],
                                            kOrientations[corner][1], collected);
  }
  KyrSubdConfusionLimitVertex* unset = KyrSubdSession::GetUnsetCLV();
  for (int corner = 0; corner < 4; ++corner)
    if (GetConfusionLimit(corner) == unset) KyrSubdBlockThrowInternalError();
}

// Only the vertex knows, through the resolution of its corner, whether its edge and its twin's
// run together from there; no far vertex is looked for before that answer.
KyrSubdIntersectionVertex* KyrSubdIntersectionVertex::DecideConfusionRedondancy2x2(
    KyrSubdBoolean, KyrSubdBoolean, KyrSubdArrayIntersectionVertexP&, KyrSubdBoolean&) {
  return this;
}
