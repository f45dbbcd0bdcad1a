// The report of a bounding vertex onto a flattened curve: a merged curve of a coupling that
// carries a confusion lies along an edge curve of the face's boundary; a vertex that the
// coupling keeps at the merged curve is deposited on that edge curve and carried from there to
// the edge curve's counterpart across its shell, so that both uses of the model edge are cut at
// the same place.

#include "KyrMathPoint.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdCurrentShellScope.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"

// Everything is checked before anything is made: the merged curve, its confusion's edge curve
// (the container of the confused edge, a live bounding edge), the vertex's model vertex, the
// session and the edge curve's shell. A vertex already in contact with the edge curve (through
// its twin or its model vertex) is not deposited again; the vertex found is reported all the
// same, and the report answers the one already in its ring without making another.
void KyrSubdBoundingVertex::ReportOnFlattenedCurve(KyrSubdIntersectionEdge* edge) {
  if (!IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdEdge* confused = edge->GetConfusedEdge();
  // A merged curve that carries no confusion lies along no edge curve: nothing to report.
  if (!confused) return;
  if (!IsLive(confused)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* holder = confused->GetContainer();
  KyrSubdBoundingEdge* curve = holder ? holder->CastToBoundingEdge() : nullptr;
  if (!IsLive(curve)) KyrSubdBlockThrowInternalError();
  KyrVqVertex* model = GetVqVertex();
  if (!model) KyrSubdBlockThrowInternalError();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (!parameters) KyrSubdBlockThrowInternalError();
  KyrVqShell* shell = curve->RetrieveShell();
  if (!shell) KyrSubdBlockThrowInternalError();

  // The deposit on the edge curve, unless the vertex already stands there.
  KyrSubdIntersectionVertex* twin = GetTwinData() ? GetTwinData()->GetInter() : nullptr;
  KyrSubdIntersectionVertex* deposited = IsLive(twin) && twin->RetrieveContactOn(curve) == curve
                                             ? twin
                                             : model->RetrieveContactOn(curve);
  if (!deposited) {
    KyrMathPoint point;
    if (KyrError* error = GetMathPoint(point)) KyrSubdThrowAnsweredError(error, __FILE__, __LINE__);
    deposited = curve->ForceDeposit(point, model, KyrSubdBooleanFalse, KyrSubdBooleanTrue);
    if (!IsLive(deposited)) KyrSubdBlockThrowInternalError();
    deposited->LinkOnEdgeByKind(curve);
    model->LinkOccurence(deposited);
  }

  // The report onto the edge curve's counterpart across its own shell.
  KyrSubdEdge* across = curve->GetAdjacentEdge(shell, 1);
  if (!across) return;
  KyrSubdBoundingEdge* counterpart = across->CastToBoundingEdge();
  if (!IsLive(counterpart)) KyrSubdBlockThrowInternalError();
  KyrSubdCurrentShellScope inShell(parameters, shell);
  KyrSubdBoolean created = KyrSubdBooleanFalse;
  KyrSubdIntersectionVertex* reported =
      counterpart->ReportOnEdgeCurve(deposited, nullptr, curve, nullptr, created);
  if (!IsLive(reported)) KyrSubdBlockThrowInternalError();
}
