// The face's bounding edge under the middle of an edge.

#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayCrvParam.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdSettings.h"
#include "KyrSurParam.h"

// The middle of the edge is placed against the face's loops with the tolerance of the face's
// positioning by middles; it names a border only when it lies on the boundary and the loops
// answer one bounding edge there: a middle inside or outside the face names none.
KyrSubdBoundingEdge* KyrSubdFace::PositionEdgeByMiddle(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSurParam middle;
  edge->EvaluateGeometricalMiddle(0.5, middle);
  KyrSubdArrayBoundingEdgeP met;
  KyrSubdArrayCrvParam metParams;
  const KyrSubdPosition position = MathematicalCalculatePosition(
      middle, KyrSubdBooleanFalse, 0.5 * GetFactoryResolution(), &met, &metParams, nullptr,
      nullptr);
  if (position != KyrSubdPositionBoundary || met.GetCount() != 1) return nullptr;
  return met[0];
}
