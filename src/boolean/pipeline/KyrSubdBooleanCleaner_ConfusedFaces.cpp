// Confused faces after an intersection: seam confusions moved across the seam, degenerate
// confused faces erased.

#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrOrxHashTable.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdIntersectionVertex.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrVqCell.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"

namespace {

// The edge a confusion-limit edge stands for (its partner): its limit intersection edge.
KyrSubdEdge* PartnerOf(KyrSubdBoundingEdge* edge) {
  // The cast gives null for an edge of another kind, so null and ordinary edges alike have no
  // partner.
  KyrSubdConfusionLimitEdge* limit = edge ? edge->CastToCLE() : nullptr;
  return limit ? limit->GetLimit() : nullptr;
}

// The edge curve that contains the partner of `edge`; null without partner or container.
KyrSubdBoundingEdge* PartnerContainerEdgeCurve(KyrSubdBoundingEdge* edge) {
  KyrSubdEdge* partner = PartnerOf(edge);
  KyrSubdOccurence* container = partner ? partner->GetContainer() : nullptr;
  KyrSubdBoundingEdge* curve = container ? container->CastToEdgeCurve() : nullptr;
  return curve;
}

// Calls `treat` on every bounding edge, in domain order, of the loops of `face` that answer the
// confused-loop query (`confusedOnly`) or of all its loops.
template <class Treat>
void ForEachLoopEdge(KyrSubdFace* face, bool confusedOnly, Treat treat) {
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop) continue;
    if (confusedOnly && !loop->IsConfusedLoop()) continue;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();  // expands a compact definition
    // A closed loop comes back to its first edge, which ends the walk; an open one ends on null.
    for (KyrSubdBoundingEdge* edge = first; edge;) {
      // The next edge is read from the current one after this call, so the callback must leave the
      // current edge linked in its loop.
      treat(loop, edge);
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
  }
}

}  // namespace

// Finds a second edge curve of the same model edge whose loop lies on a face of the same class.
// Its existence is the sign of a seam: the model edge bounds that face twice. The answer is null
// when there is none, and also when the edge has no face or no model edge.
KyrSubdBoundingEdge* KyrSubdBooleanOperators::RetrieveAnotherECOnSameFace(
    KyrSubdBoundingEdge* edge) {
  if (!edge) return nullptr;
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  KyrVqCell* modelFace = face ? face->GetClass() : nullptr;
  KyrVqEdge* modelEdge = edge->GetVqEdge();
  if (!modelEdge || !modelFace) return nullptr;
  KyrSubdArrayMemEdgeP& pieces = modelEdge->GetOccurences();
  for (int i = 0; i < pieces.GetCount(); ++i) {
    KyrSubdEdge* piece = pieces[i];
    if (!piece) KyrSubdBlockThrowInternalError(0x2000d);
    // The given edge can itself be among the pieces of its model edge and would otherwise be
    // returned as its own counterpart.
    if (!KyrSubdOccurence::IsLive(piece) || piece == edge) continue;
    KyrSubdBoundingEdge* curve = piece->CastToEdgeCurve();
    if (!curve) continue;
    KyrVqLoop* loop = curve->RetrieveLoop();
    KyrSubdBoundingFace* loopFace = loop ? loop->RetrieveFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(loopFace)) continue;
    if (loopFace->GetClass() == modelFace) return curve;
  }
  return nullptr;
}

// Moves a confused edge to another edge of the same class and takes its two limit vertices along,
// so that the edge and its limits stay on the same side. Both the old container and the new one
// must be live and share their class; otherwise an internal error is thrown before anything is
// relinked.
void KyrSubdBooleanOperators::ChangeContainerWithLimits(KyrSubdConfusedEdge* confused,
                                                        KyrSubdEdge* edge) {
  if (!confused || !KyrSubdOccurence::IsLive(edge)) KyrSubdBlockThrowInternalError();
  KyrSubdOccurence* old = confused->GetContainer();
  if (!KyrSubdOccurence::IsLive(old) || old->GetClass() != edge->GetClass())
    KyrSubdBlockThrowInternalError();
  // The old container stays in use after this step: each limit is compared with it to tell a limit
  // inside the edge from one on an end vertex.
  KyrSubdOccurence::LinkNewContainer(confused, old, edge);
  for (int side : {1, -1}) {
    KyrSubdIntersectionVertex* limit = confused->GetExtremityLimit(side);
    if (!KyrSubdOccurence::IsLive(limit)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* holder = limit->GetContainer();
    if (!KyrSubdOccurence::IsLive(holder)) KyrSubdBlockThrowInternalError();
    KyrSubdOccurence* target = nullptr;
    // A limit held by the old edge moves to the new edge; one held by a bounding vertex moves to
    // the end of the same class. Example: a limit on a vertex of class Q goes to the new edge's
    // end if that end has class Q and the start has class P. The start is tested first, so it is
    // taken when both ends share the class.
    if (holder == old) {
      target = edge;
    } else {
      KyrSubdBoundingVertex* vertex = holder->CastToBoundingVertex();
      KyrSubdBoundingVertex* start = edge->GetStart();
      KyrSubdBoundingVertex* end = edge->GetEnd();
      if (!vertex || !KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
        KyrSubdBlockThrowInternalError();
      if (vertex->GetClass() == start->GetClass())
        target = start;
      else if (vertex->GetClass() == end->GetClass())
        target = end;
      else
        KyrSubdBlockThrowInternalError();
    }
    KyrSubdOccurence::LinkNewContainer(limit, holder, target);
  }
}

namespace {

// How many of the corners 1, 0, 2 and 3 of `limit` hold a confusion limit.
int CountHeldCorners(KyrSubdIntersectionVertex* limit) {
  int count = 0;
  for (int corner : {1, 0, 2, 3})
    if (limit->GetSetConfusionLimit(corner)) ++count;
  return count;
}

}  // namespace

// Tries to move the confusion behind a limit edge on a seam to the seam's other edge curve. The
// loop neighbours of the limit edge decide: one of them must lead to an edge curve that is not on
// a seam and is adjacent to that other curve. False means that nothing was relinked.
KyrSubdBoolean KyrSubdBooleanOperators::TreatSeamConfusion(KyrSubdBoundingEdge* edge) {
  if (!edge) KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* seam = PartnerContainerEdgeCurve(edge);
  KyrSubdBoundingEdge* neighbours[2] = {edge->GetNextInEdgeDomainBis(),
                                        edge->GetPreviousInEdgeDomain()};
  if (!KyrSubdOccurence::IsLive(seam) || !KyrSubdOccurence::IsLive(neighbours[0]) ||
      !KyrSubdOccurence::IsLive(neighbours[1]))
    KyrSubdBlockThrowInternalError();
  KyrSubdBoundingEdge* other = RetrieveAnotherECOnSameFace(seam);
  KyrVqEdge* seamEdge = seam->GetVqEdge();
  if (!KyrSubdOccurence::IsLive(other) || !seamEdge) KyrSubdBlockThrowInternalError();
  for (KyrSubdBoundingEdge* neighbour : neighbours) {
    KyrSubdBoundingEdge* curve = PartnerContainerEdgeCurve(neighbour);
    // A neighbour that also lies on a seam is passed over: its curve has a counterpart on the same
    // face, so what surrounds it does not settle one side.
    if (!curve || RetrieveAnotherECOnSameFace(curve)) continue;
    KyrSubdBoundingEdge* around[2] = {curve->GetNextInEdgeDomainBis(),
                                      curve->GetPreviousInEdgeDomain()};
    if (!KyrSubdOccurence::IsLive(around[0]) || !KyrSubdOccurence::IsLive(around[1]))
      KyrSubdBlockThrowInternalError();
    for (KyrSubdBoundingEdge* next : around) {
      // Sharing the seam's model edge is not enough, since both curves of the seam do; the
      // adjacent curve must be the other one itself.
      if (next->GetVqEdge() != seamEdge || next != other) continue;
      KyrSubdEdge* partner = PartnerOf(edge);
      KyrSubdEdge* linked = partner ? partner->GetConfusedEdge() : nullptr;
      KyrSubdConfusedEdge* confused = linked ? linked->CastToConfusedEdge() : nullptr;
      if (!KyrSubdOccurence::IsLive(confused)) KyrSubdBlockThrowInternalError();
      KyrSubdIntersectionVertex* start = confused->GetExtremityLimit(1);
      KyrSubdIntersectionVertex* end = confused->GetExtremityLimit(-1);
      if (!KyrSubdOccurence::IsLive(start) || !KyrSubdOccurence::IsLive(end))
        KyrSubdBlockThrowInternalError();
      // Both limits must hold fewer than two corners. Counts of 1 and 1 allow the move; 1 and 2
      // refuse it, and the search goes on with what remains.
      if (CountHeldCorners(start) < 2 && CountHeldCorners(end) < 2) {
        ChangeContainerWithLimits(confused, other);
        return KyrSubdBooleanTrue;
      }
    }
  }
  return KyrSubdBooleanFalse;
}

void KyrSubdBooleanOperators::_EliminateSeamRedundancies(KyrSubdFace* face) {
  if (!KyrSubdOccurence::IsLive(face)) return;
  KyrSubdArrayOccurenceP candidates;
  // Candidates are gathered before any is treated, because a move changes the containers by which
  // they are recognised. Only limit edges whose partner lies on a seam curve of the face are kept.
  ForEachLoopEdge(face, true, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
    if (!KyrSubdOccurence::IsLive(edge) || !edge->CastToCLE()) return;
    KyrSubdEdge* partner = PartnerOf(edge);
    if (!KyrSubdOccurence::IsLive(partner) || !partner->GetClass()) return;
    KyrSubdBoundingEdge* curve = PartnerContainerEdgeCurve(edge);
    if (curve && RetrieveAnotherECOnSameFace(curve)) candidates.Add(edge);
  });
  // Each success restarts the search from the first candidate, since a move changes containers
  // that the other tests read. Example: if only the third of three candidates can move, it is
  // treated and removed, then the first two are tried again. Each round removes one candidate or
  // returns, so the loop ends.
  while (candidates.GetCount() > 0) {
    int treated = -1;
    for (int i = 0; i < candidates.GetCount() && treated < 0; ++i) {
      KyrSubdOccurence* candidate = candidates[i];
      if (!candidate) KyrSubdBlockThrowInternalError(0x2000d);
      if (TreatSeamConfusion(candidate->CastToBoundingEdge()) == KyrSubdBooleanTrue) treated = i;
    }
    if (treated < 0) return;
    candidates.Remove(candidates[treated]);
  }
}

void KyrSubdBooleanOperators::ExamineConfusedFaces(KyrSubdArrayOccurenceP& occurrences) {
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
    if (!face) continue;
    _EliminateSeamRedundancies(face);
    KyrSubdFace* paired = face->GetConfusedFace();
    // The paired face is treated from here as well, so it need not be in the array itself.
    if (paired && paired->CastToConfusedFace()) _EliminateSeamRedundancies(paired);
  }
}

// Answers 1 when a loop of exactly two edges has one side on an edge listed in the table and the
// other on a face which that edge bounds. A null face or a null table gives 0.
int KyrSubdBooleanOperators::CheckLoopOnEdgeAndFace(KyrSubdFace* face, KyrOrxHashTable* cells) {
  if (!face) return 0;
  int answer = 0;
  KyrVqLocatedDomains* domains = face->GetDomains();
  for (int i = 0; domains && i < domains->Size(); ++i) {
    KyrVqDomain* domain = (*domains)[i];
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    if (!loop || loop->GetNbEdges() != 2) continue;
    KyrVqCell* classes[2] = {nullptr, nullptr};
    int counted = 0;
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();  // expands a compact definition
    for (KyrSubdBoundingEdge* edge = first; edge && counted < 2;) {
      if (KyrSubdOccurence::IsLive(edge) && edge->CastToCLE()) {
        KyrSubdEdge* partner = PartnerOf(edge);
        KyrSubdOccurence* container = partner ? partner->GetContainer() : nullptr;
        // A partner without a container of its own is placed by the container of its confused
        // edge.
        if (partner && !container) {
          KyrSubdEdge* confused = partner->GetConfusedEdge();
          if (confused && confused->CastToConfusedEdge()) container = confused->GetContainer();
        }
        // A null class is stored and counted too, so a side that cannot be placed makes the loop
        // fail the test below instead of letting a later edge take its slot.
        classes[counted++] = container ? container->GetClass() : nullptr;
      }
      edge = loop->GetNextEdgeInDomain(edge);
      if (edge == first) break;
    }
    if (!classes[0] || !classes[1]) continue;
    KyrVqCell* edgeCell = nullptr;
    // The edge and the face may come in either order; two edges or two faces leave the edge cell
    // null and the loop is skipped.
    if (classes[0]->CastToEdge() && classes[1]->CastToFace())
      edgeCell = classes[0];
    else if (classes[1]->CastToEdge() && classes[0]->CastToFace())
      edgeCell = classes[1];
    if (!edgeCell || !cells) continue;
    if (!cells->Locate(edgeCell->GetInterface())) continue;
    // The loop lies between the edge and a face that the edge bounds.
    KyrVqCell* faceCell = edgeCell == classes[0] ? classes[1] : classes[0];
    KyrListPtrKyrCell faceEdges;
    faceCell->GetAllCells(faceEdges, 1);
    KyrOrxHashTable gathered(faceEdges.Size());
    for (int k = 1; k <= faceEdges.Size(); ++k) gathered.Insert(faceEdges[k]);
    if (gathered.Locate(edgeCell->GetInterface())) answer = 1;
  }
  return answer;
}

void KyrSubdBooleanOperators::EraseDegeneratedConfusedFaces(KyrSubdArrayOccurenceP& occurrences) {
  // The public cells are the shared edges of the session's face equality manager: a confused
  // face between a shared edge and a face it bounds is degenerate. Without manager the loop test
  // holds for no face. The table is asked for once, at the first confused face.
  KyrOrxHashTable* cells = nullptr;
  bool cellsRead = false;
  KyrSubdArrayOccurenceP gathered;
  for (int i = 0; i < occurrences.GetCount(); ++i) {
    KyrSubdOccurence* occurrence = occurrences[i];
    if (!occurrence) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdConfusedFace* face = occurrence->CastToConfusedFace();
    // A face listed twice is gathered once, so that it is destroyed only once below.
    if (!face || gathered.Find(face) >= 0) continue;
    if (!cellsRead) {
      KyrSubdParameters* parameters = KyrSubdSession::GetParameters();
      KyrBooleanFaceEqualityManager* manager =
          parameters ? parameters->_FaceEqualityManager : nullptr;
      cells = manager ? manager->GetSharedEdges() : nullptr;
      // Set even when the table is null, so a missing manager is not looked up again for each
      // face.
      cellsRead = true;
    }
    // Both the face and the one it is paired with must pass; a degenerate loop on one side alone
    // keeps the face.
    if (CheckLoopOnEdgeAndFace(face, cells) && CheckLoopOnEdgeAndFace(face->GetConfusedFace(), cells))
      gathered.Add(face);
  }
  // A face leaves the array before it goes: without a garbage collector it is deleted at once.
  for (int i = 0; i < gathered.GetCount(); ++i) {
    KyrSubdOccurence* face = gathered[i];
    // The array may hold the face several times, so removal is repeated until it answers a
    // negative index and no entry is left pointing at it.
    while (occurrences.Remove(face) >= 0) {
    }
    face->Destroy(nullptr);
    KyrSubdOccurence::AddInGlobalGarbageCollectorOrDelete(face);
  }
  occurrences.CleanGarbage();
}

// The confusion-limit edges of the confused face's loops and of the loops of the face it lies
// in meet through the model edges of their partners.
void KyrSubdBooleanOperators::RetrievePairsOfConfusionLimitEdges(KyrSubdOccurence* occurrence,
                                                                 KyrSubdArrayEdgeP& first,
                                                                 KyrSubdArrayEdgeP& second) {
  // Fills two parallel arrays: entry k of the first is a limit edge of the covered face, entry k
  // of the second the confused face's limit edge on the same model edge. Without a live covered
  // face both are left as they were.
  KyrSubdFace* confused = occurrence ? occurrence->CastToConfusedFace() : nullptr;
  if (!confused) KyrSubdBlockThrowInternalError(0x2000d);
  KyrSubdOccurence* covered = confused->HasContainer();
  KyrSubdFace* face =
      KyrSubdOccurence::IsLive(covered) ? dynamic_cast<KyrSubdFace*>(covered) : nullptr;
  if (!face) return;
  std::vector<KyrVqEdge*> models;
  std::vector<KyrSubdBoundingEdge*> edges;
  // Gives the model edge used as the matching key, or null for an edge that takes no part in the
  // pairing.
  auto limitOf = [](KyrSubdBoundingEdge* edge) -> KyrVqEdge* {
    if (!KyrSubdOccurence::IsLive(edge) || !edge->CastToCLE()) return nullptr;
    KyrSubdEdge* partner = PartnerOf(edge);
    return KyrSubdOccurence::IsLive(partner) ? partner->GetVqEdge() : nullptr;
  };
  // The two vectors grow together, so one index gives both a model edge and its limit edge.
  ForEachLoopEdge(face, true, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
    if (KyrVqEdge* model = limitOf(edge)) {
      models.push_back(model);
      edges.push_back(edge);
    }
  });
  if (models.size() != edges.size()) KyrSubdBlockThrowInternalError(0x2000d);
  ForEachLoopEdge(confused, true, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
    KyrVqEdge* model = limitOf(edge);
    if (!model) return;
    // Example: with models {A, B} recorded, a confused edge on B adds the pair at index 1, and one
    // on C adds nothing. The search stops at the first match, so a model recorded twice is paired
    // through its first edge.
    for (size_t k = 0; k < models.size(); ++k) {
      if (models[k] != model) continue;
      first.Add(edges[k]);
      second.Add(edge);
      break;
    }
  });
}
