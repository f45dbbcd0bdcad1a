/*
 * Brings a bounding vertex onto the edge curve holding a confused edge, in three steps that share
 * one Place. PlaceFor gathers and checks the parts, Deposit makes the intersection vertex from
 * them, and ReportAcross takes that vertex to the edge on the other side of the shell. The last
 * step needs the result of the second.
 */
#include "KyrSubdBoundingVertex_ConfusionDeposit.h"

#include "KyrError.h"
#include "KyrMathPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCurrentShellScope.h"
#include "KyrSubdEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

namespace KyrSubdBoundingVertexConfusionDeposit {

Place PlaceFor(KyrSubdBoundingVertex& vertex, KyrSubdEdge* confused) {
  KyrSubdOccurence* holder = confused->GetContainer();
  KyrSubdBoundingEdge* curve = holder ? holder->CastToBoundingEdge() : nullptr;
  // A missing container and one that is not a bounding edge both leave curve null and end here.
  if (!KyrSubdOccurence::IsLive(curve)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = vertex.GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  // Outside a session the parameters count as missing, so GetParameters is not called there.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = curve->RetrieveShell();
  if (!shell) KyrSubdBlockThrowInternalError();
  return {curve, model, parameters, shell};
}

KyrSubdIntersectionVertex* Deposit(KyrSubdBoundingVertex& vertex, const Place& place) {
  KyrMathPoint point;
  // Read first, so that a failing point raises before the curve receives a deposit.
  if (KyrError* error = vertex.GetMathPoint(point))
    KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
  KyrSubdIntersectionVertex* deposited =
      place.curve->ForceDeposit(point, place.model, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
  // Checked before the two links, so a dead vertex is never attached to the model vertex.
  if (!KyrSubdOccurence::IsLive(deposited)) KyrSubdBlockThrowInternalError();
  deposited->LinkOnEdgeByKind(place.curve);
  place.model->LinkOccurence(deposited);
  return deposited;
}

void ReportAcross(KyrSubdIntersectionVertex* deposited, const Place& place) {
  KyrSubdEdge* across = place.curve->GetAdjacentEdge(place.shell, 1);
  // No neighbour is a normal end, whereas a neighbour that is not a bounding edge raises below.
  if (!across) return;
  KyrSubdBoundingEdge* counterpart = across->CastToBoundingEdge();
  if (!KyrSubdOccurence::IsLive(counterpart)) KyrSubdBlockThrowInternalError();
  // Must stay in scope until the report call has returned.
  KyrSubdCurrentShellScope inShell(place.parameters, place.shell);
  KyrSubdBoolean created = KyrSubdBooleanFalse;
  // The created flag is not read; only the returned vertex being live counts.
  KyrSubdIntersectionVertex* reported =
      counterpart->ReportOnEdgeCurve(deposited, nullptr, place.curve, nullptr, created);
  if (!KyrSubdOccurence::IsLive(reported)) KyrSubdBlockThrowInternalError();
}

}  // namespace KyrSubdBoundingVertexConfusionDeposit
