// The report of a bounding vertex onto a flattened curve: a merged curve of a coupling that
// carries a confusion lies along an edge curve of the face's boundary; a vertex that the
// coupling keeps at the merged curve is deposited on that edge curve and carried from there to
// the edge curve's counterpart across its shell, so that both uses of the model edge are cut at
// the same place.

#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdBoundingVertex_ConfusionDeposit.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdTwinVertexData.h"
#include "KyrVqVertex.h"

namespace ConfusionDeposit = KyrSubdBoundingVertexConfusionDeposit;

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
  const ConfusionDeposit::Place place = ConfusionDeposit::PlaceFor(*this, confused);

  // The deposit on the edge curve, unless the vertex already stands there.
  KyrSubdIntersectionVertex* twin = GetTwinData() ? GetTwinData()->GetInter() : nullptr;
  KyrSubdIntersectionVertex* deposited =
      IsLive(twin) && twin->RetrieveContactOn(place.curve) == place.curve
          ? twin
          : place.model->RetrieveContactOn(place.curve);
  if (!deposited) deposited = ConfusionDeposit::Deposit(*this, place);

  // The report onto the edge curve's counterpart across its own shell.
  ConfusionDeposit::ReportAcross(deposited, place);
}
