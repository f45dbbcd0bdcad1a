// The edges of a wire that lie on a shell: the subdivision recorded them as lying engine edges
// of their model edges.

#include "KyrNotYetBuilt.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain_SubdWalks.h"
#include "KyrVqWire.h"

// Each edge of the wire, in wire order, looks among its model edge's engine edges for a lying
// one; the first found marks the model edge touched in `body` and the walk goes on with the
// next edge. An engine edge that does not lie must be an edge curve.
KyrSubdBoolean KyrVqWire::HaveLyingEdges(KyrBody* body) {
  if (!body) KyrSubdBlockThrowInternalError();
  KyrSubdBoolean answer = KyrSubdBooleanFalse;
  KyrVqEdgeDomainSubdWalks::ForEachEdge(this, [&](KyrSubdBoundingEdge* edge) {
    KyrVqCell* cell = edge->GetClass();
    KyrVqEdge* model = cell ? cell->CastToEdge() : nullptr;
    if (!model) KyrSubdBlockThrowInternalError();
    KyrSubdArrayMemEdgeP& engineEdges = model->GetSubdEdges();
    for (int i = 0; i < engineEdges.GetCount(); ++i) {
      KyrSubdEdge* engine = engineEdges[i];
      if (!engine) KyrSubdBlockThrowInternalError();
      if (engine->IsLyingOn() == KyrSubdBooleanTrue) {
        model->Touch(body);
        answer = KyrSubdBooleanTrue;
        return;
      }
      if (!engine->CastToEdgeCurve()) KyrSubdBlockThrowInternalError();
    }
  });
  return answer;
}

// Waits for the creation of a lying intersection edge duplicating a wire edge on a shell
// (KyrSubdIntersectionEdge::CreateLyingOn).
KyrTopLyingOnDiagnostic KyrVqWire::DuplicateLyingEdges(
    KyrVqShell*, KyrSubdBoolean, KyrSubdArrayBoundingFaceP*, KyrSubdArrayVqVertexP*,
    KyrSubdArrayIntersectionVertexP*, KyrSubdArrayVqEdgeP*, KyrSubdArrayVqEdgeP*,
    KyrSubdArrayVqEdgeP*, KyrSubdArrayVqFaceP*) {
  KYR_NOT_YET_BUILT("KyrVqWire::DuplicateLyingEdges");
}
