// The fusion of the boundary skins of a compatible operation: the scar edges whose model edge
// two skins of the set share are paired, checked and, when they pass, the two skins become one.

#include <memory>
#include <vector>

#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayEdgeCurveP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

bool Live(const KyrSubdOccurence* occurrence) { return KyrSubdOccurence::IsLive(occurrence); }

// Takes `edge` out of `list` when it is there; answers where it stood, -1 when absent.
int TakeOut(KyrSubdArrayEdgeCurveP* list, KyrSubdEdgeCurve* edge) {
  // A null edge answers -1 without a search, so the result of a cast that failed can be passed
  // directly.
  const int at = edge ? list->Find(edge) : -1;
  if (at >= 0) list->RemoveByIndex(at);
  return at;
}

// The face of `edge` when it lies in a loop that is not full, null otherwise.
KyrSubdBoundingFace* FaceInPartialLoop(KyrSubdEdge* edge) {
  KyrSubdBoundingFace* face = edge->RetrieveFace();
  KyrVqLoop* loop = edge->RetrieveLoop();
  if (!face || !loop || loop->GetLocation() == KyrLocationFull) return nullptr;
  return face;
}

// Whether two occurrences separate one pair of shells, in either order.
bool SameShells(KyrSubdOccurence* a, KyrSubdOccurence* b) {
  // The order of the two shells does not count: (A, B) matches (B, A), and (A, none) matches
  // (none, A).
  KyrVqShell *a1 = nullptr, *a2 = nullptr, *b1 = nullptr, *b2 = nullptr;
  a->RetrieveShells(a1, a2);
  b->RetrieveShells(b1, b2);
  return (a1 == b1 && a2 == b2) || (a1 == b2 && a2 == b1);
}

}  // namespace

// Fills two parallel lists: entry i of both holds edges of one model edge. The lists of this
// function come with the second skin's ahead of the first's, and each matching combination is
// entered, so the pairs are one to one when a model edge occurs once in each input.
void KyrSubdIntersectionSkin::PairEdgesByClass(KyrSubdIntersectionSkin* other,
                                               KyrSubdArrayEdgeCurveP* second,
                                               KyrSubdArrayEdgeCurveP* first,
                                               KyrSubdArrayEdgeCurveP* pairedSecond,
                                               KyrSubdArrayEdgeCurveP* pairedFirst) {
  if (!other || !second || !first || !pairedSecond || !pairedFirst)
    KyrSubdBlockThrowInternalError();
  for (int i = 0; i < first->GetCount(); ++i) {
    KyrSubdEdgeCurve* e = (*first)[i];
    if (!e) KyrSubdBlockThrowInternalError();
    for (int j = 0; j < second->GetCount(); ++j) {
      KyrSubdEdgeCurve* f = (*second)[j];
      if (!f) KyrSubdBlockThrowInternalError();
      // Edges without a class are kept out; two of them would otherwise compare equal as null and
      // form a pair.
      if (!e->GetClass() || e->GetClass() != f->GetClass()) continue;
      pairedSecond->Add(f);
      pairedFirst->Add(e);
    }
  }
}

// Appends to the selection the edges whose model cell is in the table. Unlike the pairing, it
// signals a null argument or an empty slot and goes on or returns instead of raising an error.
void KyrSubdIntersectionSkin::SelectEdgesByCell(KyrSubdArrayEdgeCurveP* edges,
                                                KyrCellHashTable* cells,
                                                KyrSubdArrayEdgeCurveP* selected) {
  if (!edges || !cells || !selected) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  for (int i = 0; i < edges->GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = (*edges)[i];
    if (!edge) {
      KyrOrxnull(__FILE__, __LINE__);
      continue;
    }
    KyrVqCell* model = edge->GetClass();
    auto* cell = model ? static_cast<KyrCell*>(model->GetInterface()) : nullptr;
    if (cell && cells->Locate(cell)) selected->Add(edge);
  }
}

// Looks for one pair that justifies the fusion and stops at the first. A pair that fails a
// condition is skipped rather than treated as an error, so a single good pair is enough for the
// whole set.
KyrSubdBoolean KyrSubdIntersectionSkin::HasConfusedEdgePair(KyrSubdIntersectionSkin* other,
                                                            KyrSubdArrayEdgeCurveP* first,
                                                            KyrSubdArrayEdgeCurveP* second) {
  if (!other || !first || !second) KyrSubdBlockThrowInternalError();
  if (first->GetCount() != second->GetCount()) KyrSubdBlockThrowInternalError();
  for (int i = 0; i < first->GetCount(); ++i) {
    KyrSubdEdgeCurve* x = (*first)[i];
    KyrSubdEdgeCurve* y = (*second)[i];
    if (!x || !y) KyrSubdBlockThrowInternalError();
    KyrSubdBoundingFace* fx = FaceInPartialLoop(x);
    KyrSubdBoundingFace* fy = FaceInPartialLoop(y);
    if (!fx || !fy) continue;
    if (fx->GetFlattenedFace() || fy->GetFlattenedFace()) continue;
    KyrSubdFace* cx = fx->GetConfusedFace();
    KyrSubdFace* cy = fy->GetConfusedFace();
    if (!cx || !cy || cx->GetFlattenedFace() || cy->GetFlattenedFace()) continue;
    // The two faces must separate the same two shells, and so must their confused faces: faces
    // between A and B on one side and between A and C on the other do not qualify.
    if (!SameShells(fx, fy) || !SameShells(cx, cy)) continue;
    KyrVqEdge* model = x->GetVqEdge();
    if (!model) continue;
    // Every engine edge of the model edge must lie on a face with a confused face, in a loop that
    // is not full. One that fails rejects this pair, and the search goes on with the next.
    bool everyOccurrence = true;
    for (int k = 0; k < model->GetSubdEdgesCount() && everyOccurrence; ++k) {
      KyrSubdEdge* occurrence = model->GetSubdEdges()[k];
      KyrSubdBoundingFace* face = occurrence ? FaceInPartialLoop(occurrence) : nullptr;
      everyOccurrence = face && face->GetConfusedFace();
    }
    if (everyOccurrence) return KyrSubdBooleanTrue;
  }
  return KyrSubdBooleanFalse;
}

// This skin R takes over S: S's component shells go, its faces come to R, the paired scar edges
// leave both scars (and the work lists), the rest of S's scar, its work list, its equivalent
// faces and its edges to simplify come to R, and S goes.
KyrSubdBoolean KyrSubdIntersectionSkin::Fuse(KyrSubdIntersectionSkin* other,
                                             KyrSubdArrayEdgeCurveP* mineList,
                                             KyrSubdArrayEdgeCurveP* theirList,
                                             KyrSubdArrayEdgeCurveP* mine,
                                             KyrSubdArrayEdgeCurveP* theirs,
                                             KyrSubdArrayEdgeP* handed, int& index) {
  if (!other || !handed || !mine || !theirs || !theirList || !mineList)
    KyrSubdBlockThrowInternalError();
  // The first slot is taken each time because the list shrinks with each removal. A component
  // leaves both its owner and the skin before it is deleted, so neither keeps a pointer to it.
  while (other->_Sharings.GetCount() > 0) {
    KyrSubdComponentShell* component = other->_Sharings[0];
    if (!component) KyrSubdBlockThrowInternalError(0x2000d);
    KyrSubdCompositeShell* owner = component->GetOwner();
    if (!owner) KyrSubdBlockThrowInternalError();
    owner->RemoveComponent(component);
    other->RemoveComponentShell(component);
    delete component;
  }
  for (int i = 0; i < other->_SharedFaces.GetCount(); ++i) {
    KyrSubdBoundingFace* face = other->_SharedFaces[i];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    KyrVqShell *first = nullptr, *second = nullptr;
    face->RetrieveShells(first, second);
    face->GetOriVsShell(first);  // a face with one shell on both sides is refused
    // The face keeps the orientation it had in the other skin. The other skin's list is left alone
    // during the loop and emptied afterwards.
    const KyrSubdBoolean orientation = face->GetOriVsShared();
    AddBoundingFace(face, orientation);
  }
  other->_SharedFaces.RemoveAllFrom(0);
  // Both edges of each pair are handed to the caller, theirs before mine, while the paired lists
  // are still at hand; the loop below takes them out of the scars and the work lists.
  for (int i = 0; i < theirs->GetCount(); ++i) handed->Add((*theirs)[i]);
  for (int i = 0; i < mine->GetCount(); ++i) handed->Add((*mine)[i]);
  for (int i = 0; i < theirs->GetCount(); ++i) {
    KyrSubdEdgeCurve* y = (*theirs)[i];
    KyrSubdEdgeCurve* x = i < mine->GetCount() ? (*mine)[i] : nullptr;
    if (!y || !x) KyrSubdBlockThrowInternalError(0x2000d);
    y->CleanScar(other);
    TakeOut(&other->_Scar, y);
    y->SetShared(nullptr);
    // The position and the mark are read before the edge leaves the scar and the work list.
    const int at = mineList->Find(x);
    const KyrSubdBoolean toSimplify = x->IsToSimplify();
    x->CleanScar(this);
    TakeOut(&_Scar, x);
    TakeOut(mineList, x);
    TakeOut(theirList, y);
    // The index is the caller's position in this same work list. With index 2 and the edge found
    // at 0, the rest moves down by one and the index becomes 1, so the caller's next step reaches
    // the entry that stood at 3.
    if (at <= index) --index;
    if (toSimplify == KyrSubdBooleanTrue) {
      if (!_AddEdgToSimplify) _AddEdgToSimplify = new KyrSubdArrayEdgeCurveP(4);
      // The edge has left the scar, where CollectCellsToSimplify would have found it, so it is
      // kept in the additional list instead.
      _AddEdgToSimplify->FindOrAdd(x);
    }
  }
  for (int i = 0; i < other->_Scar.GetCount(); ++i) {
    KyrSubdEdgeCurve* edge = other->_Scar[i];
    if (!edge) KyrSubdBlockThrowInternalError(0x2000d);
    _Scar.FindOrAdd(edge);
    edge->SetShared(this);
  }
  other->_Scar.RemoveAllFrom(0);
  // The remaining edges join the end of the caller's work list. The caller rereads the count at
  // each step, so they are tried against the other skins in the same loop.
  for (int i = 0; i < theirList->GetCount(); ++i) mineList->Add((*theirList)[i]);
  theirList->RemoveAllFrom(0);
  // The equivalent faces are appended in the order in which the faces were added above, which
  // keeps the two arrays matched by index when both skins have as many equivalents as faces.
  for (int i = 0; i < other->_EquivalentFaces.GetCount(); ++i)
    _EquivalentFaces.Add(other->_EquivalentFaces[i]);
  if (KyrSubdArrayEdgeCurveP* theirsToSimplify = other->_AddEdgToSimplify) {
    // Runs backwards so that removing slot i does not move the slots still to be visited.
    for (int i = theirsToSimplify->GetCount() - 1; i >= 0; --i) {
      if (!_AddEdgToSimplify) _AddEdgToSimplify = new KyrSubdArrayEdgeCurveP(4);
      _AddEdgToSimplify->FindOrAdd((*theirsToSimplify)[i]);
      theirsToSimplify->RemoveByIndex(i);
    }
    delete theirsToSimplify;
    other->_AddEdgToSimplify = nullptr;
  }
  other->_EquivalentFaces.RemoveAllFrom(0);
  // The lists above were emptied first, so what now belongs to this skin no longer hangs on the
  // other one. After the delete the caller must drop its own pointer to it.
  other->Isolate();
  delete other;
  return KyrSubdBooleanTrue;
}

// True means that the other skin is gone, with its pointer invalid. False means that both skins
// stand and that the pairs found, if there were any, have left both work lists and are not tried
// again.
bool KyrSubdIntersectionSkin::TryToFuseBoundarySkins(KyrSubdIntersectionSkin* skin,
                                                     KyrSubdIntersectionSkin* other,
                                                     KyrSubdArrayEdgeCurveP* mine,
                                                     KyrSubdArrayEdgeCurveP* theirs,
                                                     KyrSubdArrayEdgeP* handed, int& index) {
  if (!skin || !other || !mine || !theirs || !handed) KyrSubdBlockThrowInternalError();
  // One of the two skins with a boundary position is enough to go on.
  if (skin->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary &&
      other->GetPropagPosiVs3DDisco() != KyrSubdPositionBoundary)
    return false;
  KyrSubdArrayEdgeCurveP pairedMine, pairedTheirs;
  skin->PairEdgesByClass(other, theirs, mine, &pairedTheirs, &pairedMine);
  if (pairedMine.GetCount() > 0 &&
      skin->HasConfusedEdgePair(other, &pairedMine, &pairedTheirs) == KyrSubdBooleanTrue)
    return skin->Fuse(other, mine, theirs, &pairedMine, &pairedTheirs, handed, index) ==
           KyrSubdBooleanTrue;
  for (int i = 0; i < pairedMine.GetCount(); ++i) {
    const int at = TakeOut(mine, pairedMine[i]);
    // Same correction as in the fusion: a removal at or before the caller's position moves that
    // position back by one, and an edge that was no longer in the list changes nothing.
    if (at >= 0 && at <= index) --index;
  }
  for (int i = 0; i < pairedTheirs.GetCount(); ++i) TakeOut(theirs, pairedTheirs[i]);
  return false;
}

// Works in three passes: sort the model edges by the number of scar edges on them, give each skin
// a work list of its edges met exactly twice, then try each edge with the skin across it. Fused
// skins are deleted and leave the array, so on return it holds the survivors; the handed list gets
// the edges of the fused pairs.
void KyrSubdIntersectionSkin::FuseBoundarySkins(KyrSubdArrayIntersectionSkinP* skins,
                                                KyrSubdArrayEdgeP* handed) {
  if (!skins || !handed) KyrSubdBlockThrowInternalError();
  // The model edges of the scar edges met once, twice, and three times or more.
  KyrCellHashTable once(200), twice(200), more(50);
  for (int i = 0; i < skins->GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = (*skins)[i];
    if (!skin) KyrSubdBlockThrowInternalError();
    KyrSubdArrayEdgeCurveP& scar = skin->GetScar();
    for (int j = 0; j < scar.GetCount(); ++j) {
      if (!scar[j]) KyrSubdBlockThrowInternalError(0x2000d);
      KyrCell* model = scar[j]->GetClassItf();
      if (!model) continue;
      // Insert fails for a cell already present, so the first meeting stays in the first table,
      // the second goes on to the second and the third to the last. A cell met three times is thus
      // in all three.
      if (!once.Insert(model) && !twice.Insert(model)) more.Insert(model);
    }
  }
  // Without this step a model edge met three times would still count as met twice; its pairing
  // would be ambiguous.
  for (int i = 0; i < more.Size(); ++i) twice.Remove(more.Get(i));
  if (twice.Size() == 0) return;

  // One work list per skin, in the order of the skins: its scar edges met exactly twice. The
  // lists go on every path out.
  std::vector<std::unique_ptr<KyrSubdArrayEdgeCurveP>> lists;
  for (int i = 0; i < skins->GetCount(); ++i) {
    lists.push_back(std::make_unique<KyrSubdArrayEdgeCurveP>(10));
    KyrSubdArrayEdgeCurveP& scar = (*skins)[i]->GetScar();
    for (int j = 0; j < scar.GetCount(); ++j)
      if (twice.Locate(scar[j]->GetClassItf())) lists[i]->Add(scar[j]);
  }

  // Slot i of the work lists belongs to slot i of the skins throughout this loop; both indices can
  // be moved back by a fusion.
  for (int i = 0; i < skins->GetCount(); ++i) {
    KyrSubdIntersectionSkin* skin = (*skins)[i];
    for (int j = 0; j < lists[i]->GetCount(); ++j) {
      KyrSubdEdgeCurve* e = (*lists[i])[j];
      // The partner: the first other skin of the set on a face bounded by an edge of e's
      // model edge.
      KyrVqEdge* model = e->GetVqEdge();
      int k = -1;
      KyrSubdEdge* b = nullptr;
      for (int n = 0; model && n < model->GetSubdEdgesCount() && k < 0; ++n) {
        KyrSubdEdge* edge = model->GetSubdEdges()[n];
        KyrSubdBoundingFace* face = Live(edge) ? edge->RetrieveFace() : nullptr;
        KyrSubdIntersectionSkin* shared = face ? face->GetShared() : nullptr;
        const int at = shared ? skins->Find(shared) : -1;
        // The current skin is excluded, since its own edge lies on the same model edge. The first
        // match ends the search, and its edge is kept for the partner's work list.
        if (at >= 0 && at != i) {
          k = at;
          b = edge;
        }
      }
      if (k < 0) continue;
      KyrSubdIntersectionSkin* partner = (*skins)[k];
      // The position j is passed by reference and may come back smaller, as edges can leave this
      // work list during the attempt.
      if (!TryToFuseBoundarySkins(skin, partner, lists[i].get(), lists[k].get(), handed, j)) {
        TakeOut(lists[i].get(), e);
        // The cast gives null when the edge found is no edge curve, and nothing is then removed.
        TakeOut(lists[k].get(), b->CastToEdgeCurve());
        continue;
      }
      // The partner was deleted by the fusion, so its work list and its slot go together, which
      // keeps the two arrays in step.
      lists.erase(lists.begin() + k);
      skins->RemoveByIndex(k);
      // Removing an earlier slot moves the current skin down: with i = 3 and k = 1 it now stands
      // at 2. Without the correction the loop would read the next skin's list and later pass over
      // a skin.
      if (k < i) --i;
    }
  }
}
