// A point of a bounding face away from the scars its loops carry, as the positions of engine
// volumes sample a face.

#include "KyrMathPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSurParam.h"
#include "KyrSurface.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {
constexpr unsigned kBadScarAnswer = 0x20006;
}  // namespace

KyrSubdBoolean KyrSubdBoundingFace::EvaluateXYZPointOutOfScar(KyrMathPoint& point,
                                                              KyrSubdBoolean mode) {
  KyrVqLocatedDomains* domains = GetDomains();
  if (!domains) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanUnset;
  for (int i = 0; i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    KyrSubdBoolean found = KyrSubdBooleanFalse;
    loop->EvaluateXYZPointOutOfScar(point, found);
    answer = found;
    if (found == KyrSubdBooleanTrue) return answer;
    if (found != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(kBadScarAnswer);
  }
  if (mode != KyrSubdBooleanTrue) return answer;
  if (answer != KyrSubdBooleanFalse) KyrSubdBlockThrowInternalError(kBadScarAnswer);
  // Every loop lies on scars: a point inside the face beside one of its edges stands for it.
  KyrSurface* surface = RetrieveSurface();
  bool placed = false;
  KyrSubdFaceWalk::ForEachBoundaryEdge(*domains, [&](KyrSubdBoundingEdge* edge) {
    if (!IsLive(edge) || !surface) KyrSubdBlockThrowInternalError();
    KyrSurParam param;
    // From the start of an edge, the inward move at a right-angled corner runs along the
    // neighbouring edge and finds no point inside: the middle of the edge is tried then.
    if (ComputePointInside(edge, 0, param) != 1 && ComputePointInside(edge, 0.5, param) != 1)
      return false;
    point = surface->EvalPoint(param);
    placed = true;
    return true;
  });
  if (!placed) KyrSubdBlockThrowInternalError(kBadScarAnswer);
  return KyrSubdBooleanTrue;
}
