/*
 * Picks out the occurrences of a model edge or vertex that the cutting works on, and starts the
 * cut of an edge from one of its occurrences. The edge functions share one walk over the stored
 * occurrences and differ only in the test they apply to each. The collectors add to the caller's
 * array without emptying it, so results of successive calls accumulate.
 */
#include "KyrSubdCutting.h"

#include "KyrEdge.h"

#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrPCurve.h"
#include "KyrSubdEdge.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

namespace {
// Calls `visit` with each occurrence of `edge` in stored order; a null edge or an empty slot is
// the internal error.
template <class Visit>
void ForEachOccurrence(KyrVqEdge* edge, Visit visit) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  // This is the edge's own array, not a copy, so a visit must not add or remove occurrences while
  // the walk runs.
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdSplitEdge", __LINE__);
    visit(e);
  }
}
}  // namespace

void KyrSubdSplitEdgeSortModelisableAndCutting(KyrVqEdge* edge, KyrSubdArrayEdgeP& modelisable,
                                               KyrSubdArrayEdgeP& cutting) {
  ForEachOccurrence(edge, [&](KyrSubdEdge* e) {
    // The edge curve test comes first: an occurrence that answers to both kinds lands in
    // modelisable only, and one of neither kind is dropped.
    if (e->IsEC() == KyrSubdBooleanTrue) modelisable.Add(e);
    else if (e->IsIE() == KyrSubdBooleanTrue) cutting.Add(e);
  });
}

void KyrSubdSplitEdgeCollectModelisableAndCutting(KyrVqEdge* edge, KyrSubdArrayEdgeP& found) {
  ForEachOccurrence(edge, [&](KyrSubdEdge* e) {
    if (e->IsEC() == KyrSubdBooleanTrue || e->IsIE() == KyrSubdBooleanTrue) found.Add(e);
  });
}

void KyrSubdSplitEdgeCollectCuttingEdges(KyrVqEdge* edge, KyrSubdArrayEdgeP& found, int mode) {
  ForEachOccurrence(edge, [&](KyrSubdEdge* e) {
    KyrSubdIntersectionEdge* ie = e->CastToIntersectionEdge();
    if (!ie) return;
    // Mode -1 keeps only edges whose flag is exactly FALSE, so an unset flag is refused too; any
    // other mode takes every intersection edge.
    if (mode == -1 && ie->_IsLyingOn != KyrSubdBooleanFalse) return;
    found.Add(e);
  });
}

void KyrSubdSplitEdgeCollectContainedVertices(KyrVqVertex* vertex, KyrSubdArrayOccurenceP& found) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* o = occurrences[i];
    if (!o) throw *KyrSubdInternalError(0x2000d).Setup("KyrSubdSplitEdge", __LINE__);
    if (o->HasContainer()) found.Add(o);
  }
}

// The first occurrence that is an intersection edge and no edge curve leads; without one, the
// last edge curve seen.
KyrSubdEdge* GetOneLeaderEdge(KyrVqEdge* edge) {
  KyrSubdEdge* leader = nullptr;
  KyrSubdEdge* lastCurve = nullptr;
  ForEachOccurrence(edge, [&](KyrSubdEdge* e) {
    // This leaves only the current visit: the walk still runs to the end, so an empty slot after
    // the leader still throws. With curves A and B then intersection edge C, C leads; with A and B
    // alone, B does.
    if (leader) return;
    const bool isCurve = e->IsEC() == KyrSubdBooleanTrue;
    if (e->CastToIntersectionEdge() && !isCurve) leader = e;
    else if (isCurve) lastCurve = e;
  });
  if (!leader) leader = lastCurve;
  if (!KyrSubdOccurence::IsLive(leader)) KyrSubdBlockThrowInternalError(0x2000d);
  return leader;
}

KyrSubdEdgeCurve* KyrSubdSplitEdgeFindFreeEdgeCurve(KyrVqEdge* edge, KyrPCurve* pcurve,
                                                    KyrSurface* surface) {
  KyrSubdEdgeCurve* found = nullptr;
  ForEachOccurrence(edge, [&](KyrSubdEdge* e) {
    KyrSubdEdgeCurve* curve = e->CastToEdgeCurve();
    if (!curve) return;
    // A curve outside any wire that has a loop is passed over.
    if (!curve->ReturnWire() && curve->ReturnLoop()) return;
    // An edge curve of a wire may have no p-curve: it then matches no given p-curve and
    // passes the surface test.
    KyrPCurve* own = curve->ReturnPCurve();
    if (pcurve && own != pcurve) return;
    if (surface && own && own->GetSurface() != surface) return;
    // A second match while the first is live is an error, so null filters, which switch their
    // tests off, suit only an edge with a single candidate.
    if (KyrSubdOccurence::IsLive(found)) KyrSubdBlockThrowInternalError(0x2000d);
    found = curve;
  });
  return found;
}

// CutModelisableAndCuttingEdges is in KyrSubdSplitEdge_CutAll.cpp.

void KyrSubdSplitEdgeCutOccurenceEdge(KyrSubdOccurence* occurrence, KyrSubdArrayOccurenceP* pieces) {
  if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
  // Orientation, count and status are dropped here. When a cutting edge is confused with the
  // occurrence, the pieces come from that cutting edge, reversed if the two run opposite ways.
  int orientation = KyrSubdBooleanUnset;
  int count = 0;
  CutModelisableAndCuttingEdges(occurrence->GetClassItf() ? static_cast<KyrEdge*>(
                                    static_cast<KyrCell*>(occurrence->GetClassItf()))
                                                          : nullptr,
                                1, 1, pieces, orientation, count, occurrence);
}
