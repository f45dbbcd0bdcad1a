// Whether an edge curve left dangling in a face may be taken away as a dead end.

#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOperation.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinEdgeData.h"

namespace {

// Whether the session runs a boolean of volumes (intersection, union, difference or delta).
bool InVolumeBoolean() {
  if (KyrSubdSession::IsOutsideAnySubdSession()) return false;
  KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
  if (!parameters) return false;
  const int operation = static_cast<int>(parameters->_OperationType);
  return operation >= KyrSubdOperationIntersection && operation <= KyrSubdOperationDelta;
}

bool Undecided(KyrSubdPosition position) {
  return position == KyrSubdPositionUnknown || position == KyrSubdPositionBoundary;
}

}  // namespace

// A dead end separates nothing when both sides of the cutting lie on the same side of the 3D
// disconnector (or one of them is not decided): the material is the same on either side.
void KyrSubdEdgeCurve::DeadEndCriteria(KyrSubdBoolean& verdict) {
  if (GetMultiConfused() == KyrSubdBooleanTrue) {
    KyrSubdBoundingVertex* start = GetStart();
    KyrSubdBoundingVertex* end = GetEnd();
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError();
    if (start->GetVqVertex() == end->GetVqVertex()) KyrSubdBlockThrowInternalError();
    verdict = KyrSubdBooleanTrue;
    return;
  }
  verdict = KyrSubdBooleanFalse;
  if (!twinData_) return;
  KyrSubdEdgeCurve* twin = twinData_->GetTwin();
  if (!twin || !IsLive(twin)) return;
  // A twin pair whose twin data name no intersection edge (the two edge curves made for a free
  // intersection edge, one without companion) finds no disconnector through one: in a boolean of
  // volumes it decides by the positions it holds, as a bar's consistency against the
  // disconnector does; elsewhere it is no dead end.
  const bool named = twinData_->GetInter() != nullptr;
  if (!named && !InVolumeBoolean()) return;
  const KyrSubdPosition own =
      named ? RetrievePositionVs3DDisconnector() : twinData_->GetPositionVs3DDisconnector();
  KyrSubdTwinEdgeData* theirs = twin->GetTwinData();
  if (!named && !theirs) return;
  const KyrSubdPosition other =
      named ? twin->RetrievePositionVs3DDisconnector() : theirs->GetPositionVs3DDisconnector();
  if (own == other || Undecided(own) || Undecided(other)) verdict = KyrSubdBooleanTrue;
}

// An edge curve enters a graph as any engine edge does, through its class model edge.
void KyrSubdEdgeCurve::AddConnectorsAndBars(KyrSubdBoolean, KyrSubdArrayConnectorP& connectors,
                                            KyrSubdArrayBarP& bars) {
  _AddConnectorsAndBars(&connectors, &bars);
}
