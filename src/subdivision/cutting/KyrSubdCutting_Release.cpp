/*
 * Releases the occurrences of model edges and vertices, reports the cuttings of one edge onto the
 * matching engine edges, and finds or makes the intersection vertex of a cut. The functions share
 * no state of their own: they read and change the occurrence arrays held by the model cells, taken
 * by reference, so an isolation can shrink an array while a loop runs over it. Making a vertex
 * starts with a search among the occurrences there, and only when none can be reused is a new one
 * linked to its container, its model vertex and its macro point. Bad input ends in an internal
 * error, not in a return code.
 */
#include "KyrSubdCutting.h"
#include "KyrMacroPoint.h"
#include "KyrPointOnEdgeCurve.h"
#include "KyrSubdCuttingWalk.h"

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayVqCellP.h"
#include "KyrOrxOutput.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"

namespace {

using KyrSubdCuttingWalk::HasShellOnSide;
using KyrSubdCuttingWalk::ThrowEmptySlot;

bool HoldsConfusionLimit(KyrSubdEdge* e) {
  KyrSubdIntersectionEdge* ie = e ? e->CastToIntersectionEdge() : nullptr;
  return ie && ie->HasConfusionLimit() == KyrSubdBooleanTrue;
}

// Whether the release of an edge's occurrences keeps `e`: an intersection edge holding a
// confusion limit, an occurrence in a container linked to such an edge, and an edge curve of an
// edge domain (a loop or a wire) stay.
bool KeptAtRelease(KyrSubdEdge* e) {
  if (HoldsConfusionLimit(e)) return true;
  // The confused edge is asked for only when the occurrence is not itself an intersection edge and
  // has a container.
  if (e->IsIE() != KyrSubdBooleanTrue && e->HasContainer() && HoldsConfusionLimit(e->GetConfusedEdge()))
    return true;
  return e->IsEC() == KyrSubdBooleanTrue && (e->ReturnLoop() || e->ReturnWire());
}
}  // namespace

// Runs from the last slot down, so that a removal leaves the lower indexes still to be visited in
// place. The bound is read again at each turn: if isolating index 4 of 5 also takes two others,
// the count is 2, indexes 3 and 2 are passed over and the walk goes on at 1.
void KyrSubdCuttingReleaseEdgeOccurrences(KyrVqEdge* edge, int reset) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = occurrences.GetCount() - 1; i >= 0; --i) {
    if (i >= occurrences.GetCount()) continue;  // an isolation may take several at once
    KyrSubdEdge* e = occurrences[i];
    if (!e) ThrowEmptySlot(__LINE__);
    if (KeptAtRelease(e)) continue;
    // The face is reached through the container of `e`, so its loops have to be reset before `e`
    // is isolated below.
    if (reset && e->HasContainer()) {
      if (KyrSubdFace* face = KyrSubdCuttingContainerFace(e)) {
        if (KyrVqLocatedDomains* domains = face->GetDomains()) {
          for (int k = 0; k < domains->Size(); ++k) {
            KyrVqDomain* domain = (*domains)[k];
            KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
            if (!loop) continue;
            loop->SetTouched(false);
            loop->ResetTouchedAndReportDone();
          }
        }
      }
    }
    e->IsolateAndDelete();
  }
}

// Releases intersection vertices only; other occurrences stay in the array. It walks backwards
// with the same second bound test as the edge release, since the array may shrink by more than
// one.
void KyrSubdCuttingReleaseVertexOccurrences(KyrVqVertex* vertex, int twins) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = occurrences.GetCount() - 1; i >= 0; --i) {
    if (i >= occurrences.GetCount()) continue;
    KyrSubdVertex* o = occurrences[i];
    if (!o) ThrowEmptySlot(__LINE__);
    KyrSubdIntersectionVertex* iv = o->CastToIntersectionVertex();
    if (!iv) continue;
    if (twins) {
      if (!KyrSubdOccurence::IsLive(iv)) KyrSubdBlockThrowInternalError(0x2000d);
      // The twins are cleaned while `iv` still exists and has its container; after the next call
      // it can no longer be used.
      iv->CleanContainerTwins();
    }
    iv->IsolateAndDelete();
  }
}

// Each other engine edge of the array, paired with the edge through set orientations whose
// product is +1 or -1, receives the edge's boundary (when asked) and then all its contents.
void KyrSubdCuttingReportOnEdges(KyrSubdArrayEdgeP& edges, KyrSubdEdge* edge, int reportMode,
                                 int boundary) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  for (int i = 0; i < edges.GetCount(); ++i) {
    KyrSubdEdge* other = edges[i];
    if (!other) KyrSubdBlockThrowInternalError(0x2000d);
    // Orientations of +1 and -1 give -1, read as opposite senses; an unset orientation gives
    // another product and is refused. The test comes before the skip of `edge` itself, so its own
    // orientation must be set too. An error at a later slot leaves the reports already made on
    // earlier edges.
    const int product = static_cast<int>(edge->GetOriVsClass()) * static_cast<int>(other->GetOriVsClass());
    if (product != 1 && product != -1) KyrSubdBlockThrowInternalError(0x20006);
    if (other == edge) continue;
    const auto relative = static_cast<KyrSubdBoolean>(product);
    const auto mode = static_cast<KyrSubdBoolean>(reportMode);
    if (boundary == 1) other->ReportBoundary(edge, relative, mode);
    other->ReportAllDimContents(edge, relative, 0, mode);
  }
}

void KyrSubdCuttingReportOnEdge(KyrVqEdge* modelEdge, KyrSubdEdge* edge, int reportMode,
                                int boundary) {
  KyrSubdArrayEdgeP edges;
  KyrSubdSplitEdgeCollectModelisableAndCutting(modelEdge, edges);
  // The collected array may hold `edge` itself, which the report loop passes over.
  KyrSubdCuttingReportOnEdges(edges, edge, reportMode, boundary);
}

KyrSubdFace* KyrSubdCuttingContainerFace(KyrSubdEdge* edge) {
  if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
  return edge->RetrieveContainerFace(nullptr);
}

namespace {
// Whether the chain of containers from `from` in `cell` reaches `target`: each step asks the
// model cell of the container reached so far for its own container (no count: a second one is
// the engine's internal error), until it comes back to `from`, reaches a face, stands still or
// finds none.
bool ClimbReaches(KyrSubdOccurence* from, KyrSubdOccurence* target, KyrVqCell* cell,
                  KyrSubdArrayVqCellP* cells) {
  KyrVqCell* previous = nullptr;
  KyrVqCell* model = from->GetClass();
  // `previous` stops the climb when a container belongs to the model cell that was just asked,
  // which would otherwise give the same answer again.
  while (model && model != previous && model->GetDimension() != 2) {
    KyrSubdOccurence* container = model->RetrieveContainer(cell, nullptr, cells);
    // The return to `from` is tested before `target`, so an occurrence never reaches itself: with
    // both arguments equal the answer is false.
    if (!container || container == from) return false;
    if (container == target) return true;
    previous = model;
    model = container->GetClass();
  }
  return false;
}
}  // namespace

// Returns the occurrence whose chain of containers leads to the other, trying `a` first. If
// neither climbs to the other, the case is written out and counted and `a` is returned by default;
// only then must `counter` be given.
KyrSubdOccurence* KyrSubdCuttingHigherCutting(KyrSubdOccurence* a, KyrSubdOccurence* b,
                                              KyrVqCell* cell, int* counter,
                                              KyrSubdArrayVqCellP* cells) {
  if (!KyrSubdOccurence::IsLive(a) || !KyrSubdOccurence::IsLive(b) || !cells)
    KyrSubdBlockThrowInternalError(0x2000d);
  if (ClimbReaches(a, b, cell, cells)) return a;
  if (ClimbReaches(b, a, cell, cells)) return b;
  KyrOrxOutput::GetOut()
      << "======= HigherCutting : plusieurs solutions au GetCellSupport ======" << "\n";
  if (!counter) KyrSubdBlockThrowInternalError();
  ++*counter;
  return a;
}

// Accepts a live occurrence contained in `bounding` or in the bounding vertex next around it.
// There may be one at most: a second match is an internal error, and no match gives null.
KyrSubdVertex* KyrSubdCuttingFindVertexAtBoundingVertex(KyrSubdBoundingVertex* bounding,
                                                        KyrVqVertex* vertex) {
  if (!bounding || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdBoundingVertex* next = bounding->GetNextAround();
  KyrSubdVertex* found = nullptr;
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(occurrence)) continue;
    KyrSubdOccurence* container = occurrence->HasContainer();
    // A missing container is ruled out first, because `next` may be null and would then equal it.
    if (!container || (container != bounding && container != next)) continue;
    if (found) KyrSubdBlockThrowInternalError(0x2000d);
    found = occurrence;
  }
  return found;
}

// An occurrence already there is reused unless its corner on that side holds a confusion limit:
// an extremity confused on that side needs a vertex of its own.
KyrSubdIntersectionVertex* KyrSubdCuttingMakeCuttingVertex(
    KyrVqVertex* vertex, KyrVqCell* cell, KyrSubdBoundingVertex* bounding, int side,
    KyrSubdEdge* edge, KyrVqEdge* modelEdge, KyrVqVertex* start, KyrVqVertex* end,
    KyrPointOnEdgeCurve* point, KyrPCurve* pcurve) {
  if (!vertex || !KyrSubdOccurence::IsLive(bounding)) KyrSubdBlockThrowInternalError(0x2000d);
  if (!vertex->GetInterface()) KyrSubdBlockThrowInternalError(0x2000d);
  // The null test on `cell` keeps a null `modelEdge` from matching a null cell.
  const bool inEdge = cell && cell == modelEdge;
  KyrSubdVertex* found = nullptr;
  if (inEdge) {
    if (!KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError(0x2000d);
    found = KyrSubdCuttingFindVertexInContainer(edge, vertex, nullptr);
  } else if (cell && (cell == start || cell == end)) {
    if (bounding->GetClass() != cell || (point && bounding->GetPOEC() != point))
      KyrSubdBlockThrowInternalError(0x20006);
    found = KyrSubdCuttingFindVertexAtBoundingVertex(bounding, vertex);
  } else {
    KyrSubdBlockThrowInternalError(0x20006);
  }
  // Side 1 gives corner 0 and side -1 gives corner 3; any other side gives -1 and is refused.
  const int corner = side == 1 ? 0 : side == -1 ? 3 : -1;
  if (corner < 0) KyrSubdBlockThrowInternalError(0x20006);
  if (KyrSubdIntersectionVertex* reused = found ? found->CastToIntersectionVertex() : nullptr)
    if (!reused->GetSetConfusionLimit(corner)) return reused;
  // A cut inside the edge uses the caller's point, a cut at an extremity the point of the bounding
  // vertex. This and the macro point are checked before the allocation, so a refusal here leaves
  // nothing linked.
  KyrPointOnEdgeCurve* on = inEdge ? point : bounding->GetPOEC();
  if (!on) KyrSubdBlockThrowInternalError(0x2000d);
  auto* macro = dynamic_cast<KyrMacroPoint*>(vertex->GetPoint());
  if (!macro) KyrSubdBlockThrowInternalError(0x2000d);
  const int kind = inEdge ? 7 : 1;
  auto* made = new KyrSubdIntersectionVertex();
  // Once linking has begun, a failure must withdraw the new vertex before the exception goes on,
  // or the container and the model vertex could keep a half-built occurrence.
  try {
    made->SetPositions(4, 4, 4, 4);
    if (inEdge)
      edge->LinkLowerDimContent(made, 0);
    else
      bounding->LinkIsoDimContent(made, 0);
    made->SetCuttingData(on, pcurve, 5, kind, KyrSubdBooleanFalse);
    vertex->LinkOccurence(made);
    macro->AddPoint(on);
  } catch (...) {
    made->IsolateAndDelete();
    throw;
  }
  return made;
}
