// An edge curve whose two ends became one point leaves its edge domain; its ends, one model
// vertex, become adjacent so that the loop closes across the place where it stood.

#include "KyrNotYetBuilt.h"
#include "KyrReadOnce.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdGraphLevels.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {
constexpr const char* kMergeName = "SubdEC_DestroyDegeneratedEdge_MergeAdjVtxClasses";
}  // namespace

void KyrSubdEdgeCurve::DestroyDegeneratedEdge(KyrVqListCells* removed) {
  KyrVqEdgeDomain* domain = RetrieveEdgeDomain();
  if (!domain) KyrSubdBlockThrowInternalError();
  // The confusion limits of an intersection edge partner, and of its own partner, leave
  // their edge domains with it; an edge curve out of any scar has none.
  if (KyrSubdIntersectionEdge* partner = GetTwinData() ? GetInter() : nullptr) {
    if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
    KyrSubdIntersectionEdge::RemoveFromEdgeDomain(partner, nullptr, removed);
    KyrSubdIntersectionEdge* other = partner->GetInter();
    if (other && other != partner && IsLive(other))
      KyrSubdIntersectionEdge::RemoveFromEdgeDomain(other, nullptr, removed);
  }
  domain->ExpandDefinition();
  domain->RemoveEdge(this);
  if (domain->GetNbEdges() == 0 && dynamic_cast<KyrVqLoop*>(domain))
    KYR_NOT_YET_BUILT("KyrSubdEdgeCurve::DestroyDegeneratedEdge (a loop left empty)");
  KyrSubdBoundingVertex* start = GetStart();
  KyrSubdBoundingVertex* end = GetEnd();
  if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
  KyrVqCell* startClass = start->GetClass();
  KyrVqCell* endClass = end->GetClass();
  if (startClass && endClass) {
    static KyrReadOnce<int> mergeThreshold;
    const int threshold = mergeThreshold.Get([] { return KyrSubdGraphReadThreshold(kMergeName); });
    if (KyrSubdGraphGeneralLevel() >= threshold && startClass != endClass) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      startClass->Merge(endClass, parameters ? parameters->_SoftwareConfiguration : nullptr);
    }
  }
  start->SetAdjacentVertex(end);
  CleanBoundaryTwinOutOfScar();
}
