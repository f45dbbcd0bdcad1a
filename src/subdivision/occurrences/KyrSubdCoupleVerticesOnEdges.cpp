// The coupling of two vertices along pairs of engine edges: each vertex is deposited at the
// point of its edge nearest to it, and the two deposits, when both stand on their vertices'
// model vertices, are coupled into one.

#include "KyrSubdCoupleVerticesOnEdges.h"

#include <algorithm>

#include "KyrMathPoint.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVertex.h"
#include "KyrVqVertex.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

KyrMathPoint PointOf(KyrSubdVertex* vertex) {
  KyrMathPoint point;
  if (KyrError* error = vertex->ComputeMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  return point;
}

void Discard(KyrSubdIntersectionVertex* vertex) {
  if (vertex && Live(vertex)) vertex->IsolateAndDelete();
}

// The coupling of `vertex` on `edge`: an intersection vertex `made` at the point of the edge
// nearest to the vertex's point. 1 when it stands on the vertex's model vertex (the point lies
// on the edge within `tolerance`); -1 when it does not, the vertex made on a new model vertex
// being handed to the garbage; 0 for any other answer of the deposit.
int CoupleOnEdge(KyrSubdVertex* vertex, KyrSubdEdge* edge, double tolerance,
                 KyrSubdIntersectionVertex*& made) {
  made = nullptr;
  const KyrSubdBoolean onModel =
      edge->DepositWithMinDistance(PointOf(vertex), vertex->GetVqVertex(), tolerance, made);
  if (onModel == KyrSubdBooleanTrue) {
    if (!Live(made)) KyrSubdBlockThrowInternalError(0x2000d);
    return 1;
  }
  Discard(made);
  made = nullptr;
  return onModel == KyrSubdBooleanFalse ? -1 : 0;
}

}  // namespace

int KyrSubdCoupleVerticesOnEdges(KyrSubdVertex* a, KyrSubdVertex* b, KyrSubdArrayEdgeP& first,
                                 KyrSubdArrayEdgeP& second) {
  if (!Live(a) || !Live(b) || first.GetCount() != second.GetCount())
    KyrSubdBlockThrowInternalError();
  KyrVqVertex* modelA = a->GetVqVertex();
  KyrVqVertex* modelB = b->GetVqVertex();
  if (!modelA || !modelB) KyrSubdBlockThrowInternalError();
  // The vertices stand where their model vertices stand, up to the largest gap among them.
  const double tolerance =
      std::max({GetFactoryResolution(), modelA->ComputeGap(), modelB->ComputeGap()});
  for (int i = 0; i < first.GetCount(); ++i) {
    KyrSubdEdge* mine = first[i];
    KyrSubdEdge* theirs = second[i];
    if (!Live(mine) || !Live(theirs)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionVertex* madeA = nullptr;
    if (CoupleOnEdge(a, mine, tolerance, madeA) != 1) continue;
    KyrSubdIntersectionVertex* madeB = nullptr;
    const int answer = CoupleOnEdge(b, theirs, tolerance, madeB);
    if (answer == -1) {
      Discard(madeA);
      continue;
    }
    if (answer != 1) {
      Discard(madeA);
      KyrSubdBlockThrowInternalError(0x2000d);
    }
    // One vertex of one model vertex on both edges: the two ends are matched.
    madeA->CoupleWith(madeB);
    return 1;
  }
  return -1;
}
