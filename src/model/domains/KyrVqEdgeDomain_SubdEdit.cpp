// The engine's edits of an edge domain around a removed bounding edge, and the two walks over
// the chain that make the cuttings of its edges consistent: homogenisation and elimination of
// redundant cuttings between two domains.

#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVirtualEdge.h"
#include "KyrVqCell.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqEdgeDomain_SubdWalks.h"

namespace {
using KyrVqEdgeDomainSubdWalks::ForEachEdge;
using KyrVqEdgeDomainSubdWalks::ForEachGap;

bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

/// Moves the intersection vertex that `limit` names in its twin data over to `replacement`:
/// the limit's twin link is cleared, the vertex forgets the limit in the bounding slot that
/// holds it (neither holding it raises 0x2000d) and links `replacement` instead.
void HandTwinInterOver(KyrSubdBoundingVertex* limit, KyrSubdBoundingVertex* replacement) {
  KyrSubdIntersectionVertex* inter = limit->GetTwinInter();
  if (!inter) return;
  limit->SetTwin(nullptr);
  if (inter->GetBoundingLink(1) == limit)
    inter->ClearBoundingLink(1);
  else if (inter->GetBoundingLink(-1) == limit)
    inter->ClearBoundingLink(-1);
  else
    KyrSubdBlockThrowInternalError();
  inter->LinkBoundingVertex(replacement);
}

}  // namespace

void KyrVqEdgeDomain::RecomputeAdjacentVertices(KyrSubdBoundingEdge* edge,
                                                KyrSubdArrayEdgeP* edges) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* before = GetPreviousEdgeInDomain(edge);
  KyrSubdBoundingEdge* after = GetNextEdgeInDomain(edge);
  if (!IsLive(before) || !IsLive(after)) KyrSubdBlockThrowInternalError();

  KyrSubdBoundingVertex* ignored = nullptr;
  KyrSubdBoundingVertex* a = nullptr;  // the end of the edge before
  KyrSubdBoundingVertex* b = nullptr;  // the start of the edge after
  KyrSubdBoundingVertex* s = nullptr;
  KyrSubdBoundingVertex* t = nullptr;
  before->RetrieveLimitsVsEdgeDomain(ignored, a);
  after->RetrieveLimitsVsEdgeDomain(b, ignored);
  edge->RetrieveLimitsVsEdgeDomain(s, t);
  if (!IsLive(a) || !IsLive(b) || !IsLive(s) || !IsLive(t)) KyrSubdBlockThrowInternalError();

  // The limits across the hole take over the intersection vertices of the edge's own limits.
  HandTwinInterOver(s, a);
  HandTwinInterOver(t, b);

  a->SetAdjacentVertex(nullptr);
  b->SetAdjacentVertex(nullptr);
  if (!edges) {
    a->SetAdjacentVertex(b);
    return;
  }
  KyrVqCell* vertexA = a->GetClass();
  KyrVqCell* vertexB = b->GetClass();
  if (vertexA == vertexB || !vertexA || !vertexB || vertexA->IsFrozen() || vertexB->IsFrozen()) {
    a->SetAdjacentVertex(b);
    return;
  }
  // The two model vertices become one: an engine edge of the array that joins them would be
  // degenerate once they are merged, so it leaves the array.
  for (int i = edges->GetCount() - 1; i >= 0; --i) {
    KyrSubdEdge* other = static_cast<const KyrSubdArrayEdgeP&>(*edges)[i];
    if (!other) KyrSubdBlockThrowInternalError();
    if (!IsLive(other)) continue;
    KyrSubdBoundingVertex* start = other->GetStart();
    KyrSubdBoundingVertex* end = other->GetEnd();
    KyrVqCell* from = start ? start->GetClass() : nullptr;
    KyrVqCell* to = end ? end->GetClass() : nullptr;
    if ((from == vertexA && to == vertexB) || (from == vertexB && to == vertexA))
      edges->RemoveByIndex(i);
  }
  vertexA->Merge(vertexB, KyrSubdSession::SafeGetConfig());
  a->SetAdjacentVertex(b);
}

void KyrVqEdgeDomain::HomogenizeCuttings(KyrSubdBoolean mode) {
  KyrSubdBoundingEdge* first = GetFirstEdge();
  if (!IsLive(first)) KyrSubdBlockThrowInternalError();
  // Each edge with the mode: an edge curve has its own homogenisation of the mode; the edges
  // without one answer the engine edge's.
  ForEachEdge(this, [mode](KyrSubdBoundingEdge* edge) {
    if (KyrSubdEdgeCurve* curve = edge->CastToEdgeCurve())
      curve->HomogenizeCuttings(mode);
    else
      edge->HomogenizeCuttings();
  });

  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  const KyrSoftwareConfiguration* configuration = parameters->_SoftwareConfiguration;
  const int level =
      configuration ? configuration->GetOrxLevel("Orx_Versionning_Projection_ZTreatment") : 0;
  const int operation = parameters->_OperationType;
  if (level < KyrOrxVersionLevel_Project_2EdgesOn2Faces || operation < 4 || operation > 7) return;
  ForEachEdge(this,
              [](KyrSubdBoundingEdge* edge) { edge->SecondHomogenizeCuttingsForProjection(); });
}

void KyrVqEdgeDomain::EliminateRedondancy(KyrVqEdgeDomain* other) {
  // Outside a session the eliminations still work on the domains' own vertices (what they
  // remove is collected or deleted); only the confusion pass, asked for by the session's
  // journal mode, has no parameters to be asked by and is left out.
  const bool inSession = KyrSubdSession::GetSubdSession() == KyrSubdBooleanTrue;
  if (!inSession) KyrOrxnull();
  if (!other) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters = nullptr;
  if (inSession) {
    parameters = KyrSubdSession::GetParameters();
    if (!parameters) KyrSubdBlockThrowInternalError();
  }

  ForEachGap(this, [](KyrSubdVirtualEdge* gap) { gap->EliminateRedondancy(); });
  ForEachGap(other, [](KyrSubdVirtualEdge* gap) { gap->EliminateRedondancy(); });

  ForEachEdge(this, [](KyrSubdBoundingEdge* edge) { edge->EliminateIntersectionRedondancy2x2(); });
  ForEachEdge(other, [](KyrSubdBoundingEdge* edge) { edge->EliminateIntersectionRedondancy2x2(); });

  if (!parameters || parameters->_JournalMode != 1) return;
  ForEachEdge(this,
              [other](KyrSubdBoundingEdge* edge) { edge->EliminateConfusionRedondancy2x2(other); });
}
