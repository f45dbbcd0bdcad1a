#include "KyrSubdCutting.h"
#include "KyrSubdCuttingWalk.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayMemEdgeP.h"
#include "KyrSubdArrayMemVertexP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusionLimitVertex.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdVertex.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "KyrShell.h"
#include "KyrFace.h"
#include "KyrEdge.h"
#include "KyrCell.h"

namespace {

using KyrSubdCuttingWalk::HasShellOnSide;
using KyrSubdCuttingWalk::ThrowEmptySlot;



// The number of edge links (bounding links and corner limits) of a vertex occurrence; only
// intersection vertices carry them.
int EdgeLinkCount(KyrSubdVertex* vertex) {
  KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
  return iv ? iv->CountLinks() - iv->CountConfusionLimits() : 0;
}

bool HasLimit(KyrSubdVertex* vertex) {
  KyrSubdIntersectionVertex* iv = vertex->CastToIntersectionVertex();
  return iv && iv->HasConfusionLimit() == KyrSubdBooleanTrue;
}

// The cutting intersection edge that the occurrence `e` stands for in a face: itself when it is
// an intersection edge, else its confusion link, which must be one.
KyrSubdIntersectionEdge* CuttingEdgeOf(KyrSubdEdge* e) {
  if (KyrSubdIntersectionEdge* ie = e->CastToIntersectionEdge()) return ie;
  KyrSubdEdge* link = e->GetConfusedEdge();
  KyrSubdIntersectionEdge* ie = link ? link->CastToIntersectionEdge() : nullptr;
  if (!ie) KyrSubdBlockThrowInternalError(0x2000d);
  return ie;
}

// Calls `visit` with each cutting intersection edge of `edge` in `face`, as the pair table reads
// it: occurrences with a container whose container face is the face's engine face.
template <class Visit>
void ForEachCuttingEdgeInFace(KyrFace* face, KyrEdge* edge, Visit visit) {
  if (!face || !edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
  KyrVqEdge* vqEdge = KyrOrxTopologyImpl::GetImplementVqEdge(edge);
  if (!vqFace || !vqEdge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdFace* engineFace = vqFace->GetSubdFace();
  KyrSubdArrayMemEdgeP& occurrences = vqEdge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) ThrowEmptySlot(__LINE__);
    if (!e->HasContainer() || !engineFace) continue;
    if (e->RetrieveContainerFace(nullptr) != engineFace) continue;
    visit(CuttingEdgeOf(e));
  }
}

}  // namespace

KyrSubdIntersectionEdge* KyrSubdCuttingFindCuttingEdge(KyrFace* face, KyrEdge* edge) {
  KyrSubdIntersectionEdge* found = nullptr;
  ForEachCuttingEdgeInFace(face, edge, [&](KyrSubdIntersectionEdge* ie) {
    if (found && found != ie) KyrSubdBlockThrowInternalError(0x2000d);
    found = ie;
  });
  return found;
}

void KyrSubdCuttingCollectEdgeInFace(KyrFace* face, KyrEdge* edge, KyrSubdArrayEdgeP& found) {
  ForEachCuttingEdgeInFace(face, edge, [&](KyrSubdIntersectionEdge* ie) { found.FindOrAdd(ie); });
}

void KyrSubdCuttingCollectEdgeOnEdge(KyrVqEdge* cut, KyrVqEdge* cutting, KyrSubdArrayEdgeP& links,
                                     KyrSubdArrayEdgeP* occurrences, KyrVqShell* shell) {
  if (!cut || !cutting) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& all = cutting->GetOccurences();
  for (int i = 0; i < all.GetCount(); ++i) {
    KyrSubdEdge* e = all[i];
    if (!e) ThrowEmptySlot(__LINE__);
    KyrSubdOccurence* container = e->HasContainer();
    if (!container || container->GetClass() != cut) continue;
    if (shell && !HasShellOnSide(container, shell)) continue;
    if (KyrSubdEdge* link = e->GetConfusedEdge()) {
      if (link->IsIE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
      links.Add(link);
    }
    if (e->IsCE() != KyrSubdBooleanTrue) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrences) occurrences->Add(e);
  }
}

// Tie-break between the matches: an occurrence without confusion limit wins, then the one with
// fewer edge links; on a full tie the earlier one stays.
KyrSubdVertex* KyrSubdCuttingFindVertexInContainer(KyrSubdOccurence* container, KyrVqVertex* vertex,
                                                   int* extraCount) {
  if (!container || !vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
  KyrSubdVertex* best = nullptr;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdVertex* o = occurrences[i];
    if (!o) ThrowEmptySlot(__LINE__);
    if (o->HasContainer() != container) continue;
    if (!best) {
      best = o;
      continue;
    }
    if (!extraCount) KyrSubdBlockThrowInternalError(0x2000d);
    ++*extraCount;
    const bool fewerLinks = EdgeLinkCount(o) < EdgeLinkCount(best);
    if (HasLimit(best)) {
      if (!HasLimit(o) || fewerLinks) best = o;
    } else if (!HasLimit(o) && fewerLinks) {
      best = o;
    }
  }
  return best;
}

int KyrSubdCuttingEdgeBordersShell(KyrVqEdge* edge, KyrVqShell* shell) {
  if (!edge || !shell) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) ThrowEmptySlot(__LINE__);
    if (HasShellOnSide(e, shell)) return 1;
  }
  return 0;
}

namespace {
// An intersection edge tied to an edge curve (it runs along the cut edge's own geometry).
bool IsTiedToEdgeCurve(KyrSubdEdge* e) {
  KyrSubdEdge* link = e->GetConfusedEdge();
  return e->IsIE() == KyrSubdBooleanTrue && link && link->IsEC() == KyrSubdBooleanTrue;
}
}  // namespace

int KyrSubdCuttingEdgeHasCutting(KyrVqEdge* edge, int mode) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayMemEdgeP& occurrences = edge->GetOccurences();
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdEdge* e = occurrences[i];
    if (!e) ThrowEmptySlot(__LINE__);
    if (e->IsIE() != KyrSubdBooleanTrue && !e->HasContainer()) continue;
    if (mode == 1 && IsTiedToEdgeCurve(e)) continue;
    return 1;
  }
  return 0;
}

int KyrSubdCuttingCountCuttingEdges(KyrVqVertex* vertex, KyrVqShell* shell, int mode) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayEdgeP engineEdges;
  KyrSubdCuttingWalk::EachOccurrence(vertex, [&](KyrSubdVertex* o) {
    if (KyrSubdBoundingVertex* bv = o->CastToBoundingVertex()) {
      if (bv->GetEdge()) engineEdges.Add(bv->GetEdge());
      return;
    }
    KyrSubdIntersectionVertex* iv = o->CastToIntersectionVertex();
    if (!iv || !iv->HasContainer()) return;
    for (int corner = 0; corner < 4; ++corner)
      if (KyrSubdConfusionLimitVertex* limit = iv->GetConfusionLimit(corner))
        if (limit->GetEdge()) engineEdges.Add(limit->GetEdge());
    });
  KyrSubdArrayEdgeP modelEdges;  // the engine edge kept per model edge, for its class
  int count = 0;
  for (int i = 0; i < engineEdges.GetCount(); ++i) {
    KyrSubdEdge* e = engineEdges[i];
    if (mode == 1 && IsTiedToEdgeCurve(e)) continue;
    KyrVqCell* cell = e->GetClass();
    if (!cell) continue;
    KyrVqEdge* modelEdge = cell->CastToEdge();
    if (!modelEdge) KyrSubdBlockThrowInternalError(0x2000d);
    bool seen = false;
    for (int k = 0; k < modelEdges.GetCount() && !seen; ++k)
      seen = modelEdges[k]->GetClass() == cell;
    if (seen) continue;
    modelEdges.Add(e);
    if (shell) {
      if (KyrSubdBooleanOperators::IsCutting(nullptr, static_cast<KyrShell*>(shell->GetInterface()), static_cast<KyrCell*>(modelEdge->GetInterface())))
        ++count;
    } else if (KyrSubdCuttingEdgeHasCutting(modelEdge, mode)) {
      ++count;
    }
  }
  return count;
}

void KyrSubdCuttingTouchEdge(KyrVqEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
  edge->SetTouched(true);
  KyrSubdCuttingWalk::EachOccurrence(edge, [&](KyrSubdEdge* e) {
    KyrVqLoop* loop = e->ReturnLoop();
    if (!loop) return;
    loop->SetTouched(true);
    if (KyrSubdBoundingFace* face = loop->RetrieveFace()) {
      KyrVqShell* first = nullptr;
      KyrVqShell* second = nullptr;
      face->RetrieveShells(first, second);
      if (first) first->SetTouched(true);
      if (second) second->SetTouched(true);
    }
    });
}

// Decided for the callers that only tell 0 from non-zero: a face answers 1 when it is a face of
// the shell or its confused face lies in the shell, an edge when one of its occurrences borders
// the shell, a vertex when one of its own edges borders the shell or one of its occurrences lies
// in the shell (bounding edge of a vertex container, or an edge container, whose loop's face has
// the shell on a side).
int KyrSubdCuttingShellStatus(KyrVqCell* cell, KyrVqShell* shell) {
  if (!cell || !shell) KyrSubdBlockThrowInternalError(0x2000d);
  if (KyrVqEdge* edge = cell->CastToEdge()) return KyrSubdCuttingEdgeBordersShell(edge, shell);
  if (KyrVqFace* face = cell->CastToFace()) {
    KyrSubdFace* engineFace = face->GetSubdFace();
    if (!KyrSubdOccurence::IsLive(engineFace)) return 0;
    if (HasShellOnSide(engineFace, shell)) return 1;
    KyrSubdFace* confused = engineFace->GetConfusedFace();
    KyrSubdOccurence* container = KyrSubdOccurence::IsLive(confused) ? confused->HasContainer() : nullptr;
    return container && HasShellOnSide(container, shell) ? 1 : 0;
  }
  if (KyrVqVertex* vertex = cell->CastToVertex()) {
    KyrSubdArrayMemVertexP& occurrences = vertex->GetSubdVertices();
    for (int i = 0; i < occurrences.GetCount(); ++i) {
      KyrSubdVertex* o = occurrences[i];
      if (!o) ThrowEmptySlot(__LINE__);
      KyrSubdBoundingVertex* own = o->CastToBoundingVertex();
      if (own && own->GetEdge() && HasShellOnSide(own->GetEdge(), shell)) return 1;
      KyrSubdOccurence* container = o->HasContainer();
      if (!container) continue;
      KyrSubdEdge* e = nullptr;
      if (KyrSubdBoundingVertex* bv = container->CastToBoundingVertex()) e = bv->GetEdge();
      else e = container->CastToEdge();
      KyrVqLoop* loop = e ? e->ReturnLoop() : nullptr;
      KyrSubdBoundingFace* face = loop ? loop->RetrieveFace() : nullptr;
      if (face && HasShellOnSide(face, shell)) return 1;
    }
  }
  return 0;
}

// The count the model vertex keeps of its incident edges that still carry cuttings.
int KyrSubdCuttingUpdateCellCuttings(KyrVqVertex* vertex) {
  if (!vertex) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdArrayEdgeP seen;
  int count = 0;
  KyrSubdCuttingWalk::EachOccurrence(vertex, [&](KyrSubdVertex* o) {
    KyrSubdBoundingVertex* bv = o->CastToBoundingVertex();
    KyrSubdEdge* e = bv ? bv->GetEdge() : nullptr;
    KyrVqEdge* modelEdge = e && e->GetClass() ? e->GetClass()->CastToEdge() : nullptr;
    if (!modelEdge) return;
    bool already = false;
    for (int k = 0; k < seen.GetCount() && !already; ++k) already = seen[k]->GetClass() == modelEdge;
    if (already) return;
    seen.Add(e);
    count += KyrSubdCuttingEdgeHasCutting(modelEdge, 0);
    });
  return count;
}
