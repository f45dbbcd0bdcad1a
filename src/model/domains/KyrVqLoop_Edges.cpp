// The loop's sense in its face and its edges: the engine edge curve of each use, appending,
// insertion at a position along the loop's direction, inversion and the border iterator.

#include <utility>

#include "KyrEdge.h"
#include "KyrLocation.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxnull.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrTopObjInternalError.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqLoopBrdrIter.h"
#include "KyrVqThrowModelError.h"
#include "KyrVqVertex.h"

namespace {
/// Makes `vertex` the class of the bounding vertex `occurrence` when it is not already: the
/// former class forgets the occurrence; in an upward context the vertex links it (keeping the
/// upward links of that context), otherwise the class is only set.
void AttachVertex(KyrSubdBoundingVertex* occurrence, KyrVqVertex* vertex, bool inContext) {
  if (!vertex || occurrence->GetVqVertex() == vertex) return;
  if (KyrVqVertex* current = occurrence->GetVqVertex()) current->RemoveOccurence(occurrence, 0);
  if (inContext)
    vertex->LinkOccurence(occurrence);
  else
    occurrence->SetClass(vertex);
}
}  // namespace

// Sense ------------------------------------------------------------------------------------------

short KyrVqLoop::GetSense() const {
  if (GetLocation() == KyrLocationFull) return 0;
  return IsReversedInFace() ? -1 : 1;
}

bool KyrVqLoop::RunsBackwards() {
  const short sense = GetSense() == 0 ? 1 : GetSense();
  short faceOrientation = 1;
  if (KyrSubdBoundingFace* face = RetrieveFace()) {
    KyrVqFace* vqFace = face->GetVqFace();
    if (vqFace) faceOrientation = vqFace->GetGeometryOrientation();
  }
  return sense * faceOrientation == -1;
}

void KyrVqLoop::Invert() {
  SetReversedInFace(GetLocation() != KyrLocationFull && !IsReversedInFace());
}

// Edges ------------------------------------------------------------------------------------------

void KyrVqLoop::AddCellImpl(KyrVqCell* cell, short orientation) {
  if (!cell) KyrOrxnull();
  KyrVqEdge* edge = cell && cell->GetDimension() == 1 && cell->GetHighDimension() == 0
                        ? cell->CastToEdge()
                        : nullptr;
  AddEdgeImpl(edge, orientation);
}

// The edge curve runs along the edge's curve: its start bounding vertex stands for the edge's
// start vertex when the edge runs with its curve, for its end vertex otherwise. Each use is
// linked into the loop (the loop holds one reference on the edge per use), so that the removal
// of a use and the clearing of the loop, which unlink it, find the link they take away.
KyrSubdEdgeCurve* KyrVqLoop::AddEdgeImpl(KyrVqEdge* edge, short orientation) {
  if (!edge) {
    KyrOrxnull();
    return nullptr;
  }
  if (orientation != 1 && orientation != -1) KyrSubdBlockThrowInternalError(0x20006);
  auto* edgeCurve = new KyrSubdEdgeCurve();
  auto* start = new KyrSubdBoundingVertex();
  auto* end = new KyrSubdBoundingVertex();
  if (!edgeCurve || !start || !end) {
    delete edgeCurve;
    delete start;
    delete end;
    KyrSubdBlockThrowInternalError(0x2000d);
  }
  edgeCurve->SetIsModifiable(IsFrozen() ? KyrSubdBooleanFalse : KyrSubdBooleanTrue);
  edgeCurve->LinkStart(start);
  edgeCurve->LinkEnd(end);
  const bool inContext = GetUpwardLinksBody() != nullptr;
  if (!inContext) edgeCurve->SetClass(edge);
  edgeCurve->SetOriVsClass(KyrSubdBooleanTrue);
  ExpandDefinition();
  // The edge curve runs along the edge's curve, so it lies in the loop with the use's
  // orientation times the edge's orientation on that curve: an edge against its curve is read
  // back (through its orientation against its class and its curve) with the use's orientation.
  const short g = edge->GetGeometryOrientation() == -1 ? -1 : 1;
  edgeCurve->SetOriVsEdgeDomain(static_cast<KyrSubdBoolean>(orientation * g));
  ChainInsertAfter(edgeCurve, GetLastEdgeNoExpand());
  // The chain changed: its consecutive uses are no longer known to be linked.
  SetDone(0);

  KyrVqVertex* startVertex = nullptr;
  KyrVqVertex* endVertex = nullptr;
  edge->GetVerticesImpl(&startVertex, &endVertex);
  const KyrSubdBoolean oriVsClass = edgeCurve->GetOriVsClass();
  const bool direct = (oriVsClass == KyrSubdBooleanTrue || oriVsClass == KyrSubdBooleanFalse) &&
                      oriVsClass == edge->GetGeometryOrientation();
  if (!direct) std::swap(startVertex, endVertex);
  AttachVertex(start, startVertex, inContext);
  AttachVertex(end, endVertex, inContext);

  if (inContext)
    edge->LinkOccurence(edgeCurve);
  else
    edge->AddedInto(this, KyrVqLinkType::ThroughSubdEdge(edgeCurve));

  KyrPointOnEdgeCurve* startPoint = nullptr;
  KyrPointOnEdgeCurve* endPoint = nullptr;
  edge->GetVerticesPointsOnEdgeCurve(&startPoint, &endPoint);
  if (!direct) std::swap(startPoint, endPoint);
  if (startPoint) start->SetSupportPoint(startPoint);
  if (endPoint) end->SetSupportPoint(endPoint);

  if (KyrSubdEdgeCurve* free = edge->RetrieveNotFederatedEdge()) {
    free->Isolate();
    KyrSubdOccurence* occurrence = free;
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(occurrence);
  }
  return edgeCurve;
}

// The insertion places the chain's first edge at the target and appends there (an append goes
// just before the first edge), then gives the first place back to the edge that held it, or to
// the new edge for position 1. When the loop runs backwards, the positions count from the last
// edge of the chain towards its first.
void KyrVqLoop::InsertEdge(KyrEdge* edgeItf, unsigned int position, short orientation) {
  KyrVqEdge* edge = KyrOrxTopologyImpl::GetControlledVqEdge(edgeItf);
  if (!edge) {
    KyrOrxnull();
    return;
  }
  const bool backwards = RunsBackwards();
  ExpandDefinition();
  KyrSubdBoundingEdge* first = GetFirstEdgeNoExpand();
  KyrSubdBoundingEdge* reference = nullptr;
  if (!first) {
    if (position != 1) KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
    reference = AddEdgeImpl(edge, orientation);
  } else {
    reference = backwards ? GetPreviousEdgeInDomain(first) : first;
    KyrSubdBoundingEdge* target = reference;
    for (unsigned step = 1; step < position; ++step) {
      target = backwards ? GetPreviousEdgeInDomain(target) : GetNextEdgeInDomain(target);
      if (!KyrSubdOccurence::IsLive(target)) {
        KyrOrxnull();
        return;
      }
      if (target == reference && step + 1 < position)
        KYR_VQ_THROW_MODEL_ERROR(KyrTopObjInternalError::kLinkChangeRefused);
    }
    if (backwards) target = GetNextEdgeInDomain(target);
    SetFirstEdge(target);
    KyrSubdEdgeCurve* added = AddEdgeImpl(edge, orientation);
    if (position == 1) reference = added;
  }
  if (backwards && reference) reference = GetNextEdgeInDomain(reference);
  ExpandDefinition();
  if (!KyrSubdOccurence::IsLive(reference)) {
    KyrOrxnull();
    return;
  }
  SetFirstEdge(reference);
}

KyrVqDomainBrdrIter* KyrVqLoop::CreateBrdrIter() {
  auto* iterator = new KyrVqLoopBrdrIter();
  if (!iterator) {
    KyrOrxnull();
    return nullptr;
  }
  try {
    iterator->Initialize(this);
  } catch (...) {
    delete iterator;
    throw;
  }
  return iterator;
}
