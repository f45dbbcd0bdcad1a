// The reduction of the intersection curves shared by the smart pairs of faces: each shared curve
// is cut down to the pieces its model edges use, and the edges move onto their pieces.

#include <vector>

#include "HashTableAssocList.h"
#include "KyrCrvParam.h"
#include "KyrEdgeCurve.h"
#include "KyrIntersectionCurve.h"
#include "KyrListTypes.h"
#include "KyrMathInterval.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdCouplingTables.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdReduceIntCurve.h"
#include "KyrSubdReduceSharedCurves.h"
#include "KyrSubdSmartManager.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// Gathers the engine edges that lie on curves shared between paired faces, grouped by curve, then
// replaces each reducible curve under its model edges by one piece per edge. Control runs from
// ReduceSharedCurves to KyrSubdReduceSharedCurves, which has KyrSubdCollectSharedCurveEdges fill a
// table local to the call. Intersection edges enter that table directly, and confused faces
// through the limits of their loops, in both cases subject to the pair set. The edges, intervals
// and pieces of a curve are parallel arrays, so their order must stay the same from collection to
// the final move.
bool IsLive(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// The face that `occurrence` is as a member of a pair of bounding faces (the address the pair
// set keeps), null when it is no face.
void* AsPairMember(KyrSubdOccurence* occurrence) {
  // The cast to KyrSubdFace has to precede the conversion to a void pointer, because the base and
  // derived addresses of one object can differ and a lookup by the wrong one would miss.
  if (!occurrence || occurrence->IsFace() != KyrSubdBooleanTrue) return nullptr;
  return static_cast<KyrSubdFace*>(occurrence);
}

bool IsPair(KyrNewHashTable2Entries* pairs, KyrSubdOccurence* first, KyrSubdOccurence* second) {
  void* a = AsPairMember(first);
  void* b = AsPairMember(second);
  // A missing set or a member that is no face counts as not paired, not as an error.
  return a && b && pairs && pairs->Locate(a, b);
}

// The intersection edges holding the limits of the confused loops of `face`, between its
// container and its twin's.
void CollectConfusedFace(KyrSubdConfusedFace* face, KyrSubdOccurence* container,
                         KyrSubdOccurence* twinContainer, HashTableAssocList* curves) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(i, domain, location);
    if (location != 1 && location != -1) continue;
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->IsConfusedLoop() != KyrSubdBooleanTrue) continue;
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    // The loop header has no step: the walk ends on a null next edge or on coming back to the
    // first one, so a closed ring is visited once.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      KyrSubdConfusionLimitEdge* limit = edge->CastToCLE();
      KyrSubdIntersectionEdge* holder = limit ? limit->GetLimit() : nullptr;
      // A holder without a class is passed over here, since KyrSubdReduceSharedCurves raises the
      // internal error for a registered occurrence that has none.
      if (IsLive(holder) && holder->GetClass() && holder->GetContainer() == container) {
        KyrSubdIntersectionEdge* partner = holder->GetInter();
        // A dead or missing partner is an error at this point, while a live partner in another
        // container merely leaves the edge unregistered.
        if (!IsLive(partner)) KyrSubdBlockThrowInternalError();
        if (partner->GetContainer() == twinContainer)
          KyrSubdRegisterCurveOccurrence(holder, curves);
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

}  // namespace

void KyrSubdCollectSharedCurveEdges(KyrSubdArrayOccurenceP* occurrences,
                                    KyrNewHashTable2Entries* pairs, HashTableAssocList* curves) {
  if (!occurrences) return;
  for (int i = 0; i < occurrences->GetCount(); ++i) {
    KyrSubdOccurence* occurrence = (*occurrences)[i];
    if (!occurrence) KyrSubdBlockThrowInternalError();
    if (KyrSubdIntersectionEdge* edge = occurrence->CastToIntersectionEdge()) {
      KyrSubdIntersectionEdge* partner = edge->GetInter();
      if (partner && IsPair(pairs, edge->GetContainer(), partner->GetContainer()))
        KyrSubdRegisterCurveOccurrence(edge, curves);
      // An intersection edge is finished here whether or not it was registered, so only other
      // occurrences are tried as confused faces.
      continue;
    }
    KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
    KyrSubdFace* twin = face ? face->GetConfusedFace() : nullptr;
    if (!twin) continue;
    KyrSubdOccurence* container = face->GetContainer();
    KyrSubdOccurence* twinContainer = twin->GetContainer();
    if (!IsPair(pairs, container, twinContainer) || !IsLive(face)) continue;
    CollectConfusedFace(face, container, twinContainer, curves);
  }
}

unsigned char KyrSubdReduceSharedCurves(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        KyrSubdArrayOccurenceP* occurrences,
                                        KyrNewHashTable2Entries* pairs) {
  HashTableAssocList curves(31);
  KyrSubdCollectSharedCurveEdges(occurrences, pairs, &curves);
  unsigned char reducedAny = 0;
  for (int c = 0; c < curves.Size(); ++c) {
    auto* curve = static_cast<KyrEdgeCurve*>(curves.Get(c));
    KyrListPtrOrxVoid* registered = curve ? curves.LocateAssoc(curve) : nullptr;
    if (!curve || !registered) KyrSubdBlockThrowInternalError();
    // The model edges lying on the curve, each once, in the order their engine edges came.
    std::vector<KyrVqEdge*> edges;
    for (int k = 1; k <= registered->Size(); ++k) {
      auto* occurrence = static_cast<KyrSubdOccurence*>((*registered)[k]);
      KyrVqCell* cell = occurrence ? occurrence->GetClass() : nullptr;
      KyrVqEdge* edge = cell ? cell->CastToEdge() : nullptr;
      if (!edge) KyrSubdBlockThrowInternalError();
      // Several engine edges can share a model edge: occurrences on model edges A, B, A leave A,
      // B, and so two intervals, not three.
      bool known = false;
      for (KyrVqEdge* seen : edges) known = known || seen == edge;
      if (!known) edges.push_back(edge);
    }
    if (edges.empty()) continue;
    std::vector<KyrMathInterval> intervals;
    for (KyrVqEdge* edge : edges) {
      KyrCrvParam start, end;
      edge->GetVerticesParamsOnEdgeCurve(&start, &end);
      intervals.emplace_back(start.GetParam(), end.GetParam());
    }
    auto* intersection = dynamic_cast<KyrIntersectionCurve*>(curve);
    KyrSubdReducedCurveList* reduced = KyrSubdReduceIntCurve(
        factory, configuration, intersection, static_cast<int>(edges.size()), intervals.data());
    // A null answer leaves the curve and its edges as they are here and does not count towards the
    // result.
    if (!reduced) continue;
    std::vector<KyrIntersectionCurve*> pieces;
    for (int k = 1; k <= reduced->Size(); ++k) pieces.push_back((*reduced)[k]);
    // The list is deleted on both ways out; the catch passes the error on once that is done.
    try {
      // Checked before the move, which receives both arrays with a single count: three pieces for
      // two edges would claim an edge that is not there.
      if (pieces.size() != edges.size()) KyrSubdBlockThrowInternalError();
      KyrSubdMoveEdgesToReducedCurves(factory, configuration, edges.data(), pieces.data(),
                                      static_cast<int>(pieces.size()));
    } catch (...) {
      delete reduced;
      throw;
    }
    delete reduced;
    reducedAny = 1;
  }
  return reducedAny;
}

void KyrSubdSmartManager::ReduceSharedCurves(KyrSubdArrayOccurenceP* occurrences) {
  if (!factory_ || !pairSet_) return;
  KyrSubdReduceSharedCurves(factory_, configuration_, occurrences, pairSet_);
}
