// The decomposition of a cut face.

#include <unordered_set>
#include <vector>

#include "KyrLocation.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSubdArrayVqVertexP.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceWalk.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIsolateGarbage.h"
#include "KyrSubdSession.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqVertex.h"



// Without a given set, the reference face's own model edges are the set, one entry per bounding
// edge, so that the answer's edge count can be held against it.
KyrSubdFace* KyrSubdFace::FindFaceWithSameEdges(KyrSubdArrayFaceP& candidates,
                                                KyrSubdArrayVqEdgeP* edges) {
  KyrSubdArrayVqEdgeP own;
  if (!edges) {
    KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
      KyrVqEdge* model = edge->GetVqEdge();
      if (!model) KyrSubdBlockThrowInternalError(0x2000d);
      own.Add(model);
      return false;
    });
    edges = &own;
  }
  for (int i = 0; i < candidates.GetCount(); ++i) {
    KyrSubdFace* candidate = candidates[i];
    if (!candidate) continue;
    bool all = true;
    KyrSubdFaceWalk::ForEachBoundaryEdge(candidate->_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
      all = edges->Find(edge->GetVqEdge()) >= 0;
      return !all;
    });
    if (!all) continue;
    if (candidate->GetNbEdges() != edges->GetCount()) KyrSubdBlockThrowInternalError(0x2000d);
    return candidate;
  }
  return nullptr;
}

// The content's partner becomes this face's partner, with the orientations of both against
// their classes; the content itself waits in the isolate garbage.
void KyrSubdFace::TakeOverConfusedFace(KyrSubdFace* content) {
  if (!IsLive(content)) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* partner = content->_ConfusedFace;
  if (!IsLive(partner)) KyrSubdBlockThrowInternalError(0x2000d);
  const KyrSubdBoolean own = partner->GetOriVsClass();
  const KyrSubdBoolean other = content->GetOriVsClass();
  const KyrSubdBoolean relative = own == KyrSubdBooleanUnset || other == KyrSubdBooleanUnset
                                      ? KyrSubdBooleanUnset
                                      : static_cast<KyrSubdBoolean>(own * other);
  KyrSubdIsolateGarbage* garbage = KyrSubdSession::GetIsolateGarbage();
  if (!garbage) KyrSubdBlockThrowInternalError(0x2000d);
  // A piece made by the decomposition has no orientation against its class yet: it stands for
  // the content, so it takes the content's (1 and -1 as such, another positive value 2, any
  // other 0). Left unset, the link would refuse every partner whose orientation is set.
  if (_OriVsClass == KyrSubdBooleanUnset && other != KyrSubdBooleanUnset)
    _OriVsClass = static_cast<int8_t>(other == 1 || other == -1 ? other : other > 0 ? 2 : 0);
  LinkConfusedFace(partner, relative);
  KyrSubdArrayOccurenceP& held = garbage->GetOccurences();
  held[held.GetCount()] = content;
}

// The touched full loops are gathered first, since treating one changes the face's domains.
void KyrSubdFace::TreatTouchedFullLoops() {
  if (_FaceDomains.Size() < 2) return;
  std::vector<KyrVqLoop*> touched;
  for (int i = 0; i < _FaceDomains.Size(); ++i) {
    KyrVqDomain* domain = _FaceDomains[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (loop && loop->IsTouched() && loop->GetLocation() == KyrLocationFull)
      touched.push_back(loop);
  }
  for (KyrVqLoop* loop : touched) TreatTouchedFullLoop(loop);
}






// A vertex met twice as the end of a bounding edge is used twice along the boundary.
void KyrSubdFace::RetrieveNonManifoldVertices(KyrSubdArrayVqVertexP* vertices) {
  if (!vertices) KyrSubdBlockThrowInternalError(0x2000d);
  std::unordered_set<KyrVqVertex*> met;
  bool found = false;
  KyrSubdFaceWalk::ForEachBoundaryEdge(_FaceDomains, [&](KyrSubdBoundingEdge* edge) {
    KyrSubdBoundingVertex* start = nullptr;
    KyrSubdBoundingVertex* end = nullptr;
    edge->RetrieveLimitsVsEdgeDomain(start, end);
    if (!IsLive(start) || !IsLive(end)) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqCell* cell = end->RetrieveClass();
    KyrVqVertex* vertex = cell ? cell->CastToVertex() : nullptr;
    if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
    if (!met.insert(vertex).second) {
      vertices->FindOrAdd(vertex);
      found = true;
    }
    return false;
  });
  if (found) UpdateFlattened(1);
}
