// Services on the engine occurrences of one model cell: isolation, support, and the report of
// what one occurrence of an edge carries onto the others.

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrEdge.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdCleanSession.h"
#include "KyrSubdCutting.h"
#include "KyrSubdEdge.h"
#include "KyrSubdGarbageCollector.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {}  // namespace

// Goes from model cells to their engine implementations through KyrOrxTopologyImpl and works there
// on occurrences and containers. DestroyCell and ReportContents run inside
// KyrSubdRunWithOwnCollector, while GetCellSupport queries the implementation directly. A null
// cell or edge argument raises internal error 0x2000d.
void KyrTopologicalOperator::DestroyCell(KyrCell* cell) {
  if (!cell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters*) {
    KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    KyrSubdOccurence* occurrence = vqCell ? GetOccurence(vqCell) : nullptr;
    // Covers both a cell without an implementation and one without an occurrence. The return
    // leaves only the lambda, so the caller gets no error.
    if (!occurrence) {
      KyrOrxnull(__FILE__, __LINE__);
      return;
    }
    // The occurrence leaves the engine's model; the model cell stays as it is.
    occurrence->Isolate();
  });
}

// Returns null when no container is found, but a container without a class is an internal error. A
// filter that is null or has no implementation gives the same null restriction, so the caller
// cannot tell the two apart.
KyrCell* KyrTopologicalOperator::GetCellSupport(KyrCell* cell, KyrCell* filter, int* count) {
  KyrVqCell* vqCell = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  if (!vqCell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqCell* restriction = filter ? KyrOrxTopologyImpl::GetImplementVqCell(filter) : nullptr;
  KyrSubdOccurence* container = vqCell->RetrieveContainer(restriction, count, nullptr);
  if (!container) return nullptr;
  if (!container->GetClass()) KyrSubdBlockThrowInternalError(0x2000d);
  return container->GetClassItf();
}

void KyrTopologicalOperator::ReportContents(KyrEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqBody* body = GetCreationBodyOfLastCentury("ReportContents/Edge");
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!body || !configuration) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdRunWithOwnCollector(nullptr, [&](KyrSubdParameters* parameters) {
    if (!parameters) KyrSubdBlockThrowInternalError(0x2000d);
    parameters->SetConfiguration(configuration);
    KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
    if (!vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
    // The reports below walk these local arrays, not the edge's own occurrence array. Occurrences
    // A (curve), B (intersection), C (curve) give curves {A, C}, intersections {B} and all {A, C,
    // B}, and the reports then run B, A, C.
    KyrSubdArrayEdgeP curves, intersections, all;
    KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdEdge* occurrence = occurrences[i];
      if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
      // An occurrence that passes neither cast enters no array, so it neither reports nor receives
      // anything.
      if (occurrence->CastToEdgeCurve())
        curves.Add(occurrence);
      else if (occurrence->CastToIntersectionEdge())
        intersections.Add(occurrence);
    }
    all.Concat(curves);
    all.Concat(intersections);
    // What the intersection edges carry first, then what the edge curves carry; an edge is
    // never reported onto itself, and no boundary is reported.
    for (int i = 0; i < intersections.GetCount(); ++i) {
      if (!intersections[i]) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdCuttingReportOnEdges(all, intersections[i], 1, -1);
    }
    for (int i = 0; i < curves.GetCount(); ++i) {
      if (!curves[i]) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdCuttingReportOnEdges(all, curves[i], 1, -1);
    }
    // Both start as null so that a vertex left unset is caught by the check, before either one is
    // touched.
    KyrVqVertex* start = nullptr;
    KyrVqVertex* end = nullptr;
    vqEdge->GetVerticesImpl(&start, &end);
    if (!start || !end) KyrSubdBlockThrowInternalError(0x2000d);
    auto* bodyCell = static_cast<KyrBody*>(body->GetInterface());
    // If the edge starts and ends at the same vertex, the second test runs after this touch.
    if (start->CalculateTouched() == KyrSubdBooleanTrue) start->Touch(bodyCell);
    if (end->CalculateTouched() == KyrSubdBooleanTrue) end->Touch(bodyCell);
  });
}
