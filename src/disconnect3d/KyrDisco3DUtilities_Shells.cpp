// Shells made of 3D skins: the scar associations of the skins, the grouping of skins into
// oriented shells through their two-skin connectors, the separation of two overlapping skin sets
// into an outer and an inner shell, and the positioning of skin sets against a shell.

#include <functional>

#include "HashTableAssocList.h"
#include "KyrDisco3DAssocSkinBoolori.h"
#include "KyrDisco3DConnector.h"
#include "KyrDisco3DEngine.h"
#include "KyrDisco3DSkin.h"
#include "KyrDisco3DUtilities.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayBoundingEdgeP.h"
#include "KyrSubdArrayDisco3DConnectorP.h"
#include "KyrSubdArrayDisco3DSkinP.h"
#include "KyrSubdArrayEdgeP.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdEdgeCurve.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrVqEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrVqShell.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqFace.h"
#include "KyrSubdArrayVqEdgeP.h"
#include "KyrSurface.h"
#include "KyrSurParam.h"
#include "KyrMathPoint.h"
#include "KyrVqEdgeDomain.h"

namespace {

using AssocList = KyrListPtrDisco3DAssocSkinBoolori;

// `i` is 0-based and the skin must have a connector array, so callers bound the index with
// NbConnectors, which also covers a skin without an array. A null entry is raised as an error here
// and needs no test in the callers.
KyrDisco3DConnector* ConnectorAt(const KyrDisco3DSkin* skin, int i) {
  KyrDisco3DConnector* connector = (*skin->_Connectors)[i];
  if (!connector) KyrSubdBlockThrowInternalError(0x2000d);
  return connector;
}

// A skin without a connector array counts as having none, so loops bounded by this never
// dereference the null array.
int NbConnectors(const KyrDisco3DSkin* skin) {
  return skin->_Connectors ? skin->_Connectors->GetCount() : 0;
}

// The position (1-based) of the association of `skin` in `list`, 0 when absent.
int PositionOf(const AssocList* list, const KyrDisco3DSkin* skin) {
  // A null list simply yields 0. Because list positions start at 1, the result doubles as a truth
  // value, which SeparateShells uses in its `if (const int p = ...)` tests.
  for (int i = 1; list && i <= list->Size(); ++i)
    if ((*list)[i] && (*list)[i]->_Skin == skin) return i;
  return 0;
}

// Every orientation of `list` becomes its opposite.
void ReverseAll(AssocList* list) {
  // The associations are changed in place, so another list that refers to the same objects sees
  // the new orientations too. 1 becomes -1 and -1 becomes 1, while 2 stays 2.
  for (int i = 1; list && i <= list->Size(); ++i)
    if ((*list)[i]) (*list)[i]->_Orientation = KyrDisco3DUtilities::Opposite((*list)[i]->_Orientation);
}

// Deletes the associations as well as the list, so it suits only lists that own their entries. A
// null list is accepted, and the pointer is nulled so that a second call does nothing.
void DeleteList(AssocList*& list) {
  for (int i = 1; list && i <= list->Size(); ++i) delete (*list)[i];
  delete list;
  list = nullptr;
}

// The level of the name `name`: its forced level, read once, or `exported` without one.
int LevelOfName(const char* name, int exported) {
  // -2 is the answer that stands for "no forced level"; other values replace the exported level.
  // The "read once" part rests on the callers, which keep the result in a function-local static.
  const int forced = Get_BOO_Versionning_OrxLevel(name);
  return forced == -2 ? exported : forced;
}

}  // namespace

// ---- Scar associations -------------------------------------------------------------------------

void KyrDisco3DUtilities::BuildScarAssociations(KyrSubdArrayDisco3DSkinP& skins, HashTableAssocList& table,
                                                KyrSubdArrayDisco3DSkinP& closed,
                                                KyrSubdArrayDisco3DSkinP& withCurves,
                                                const KyrSoftwareConfiguration* configuration) {
  // Without a configuration the current level decides, so a null `configuration` is accepted here,
  // unlike in PositionSkinSetVsShell.
  const int level = configuration ? configuration->GetOrxLevel("") : KyrSoftwareConfiguration::GetCurrentLevel();
  static const int multiFaceLevel = LevelOfName("Boolean_AllowMultiFaceBoundarySkins",
                                                KyrOrxVersionLevel_Boolean_AllowMultiFaceBoundarySkins);
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrDisco3DSkin* s = skins[i];
    if (!s) KyrSubdBlockThrowInternalError(0x2000d);
    if (!s->_IS) KyrSubdBlockThrowInternalError();
    // The curves are collected only to learn whether there are any; the local array is dropped at
    // the end of the iteration.
    KyrSubdArrayEdgeP curves(1);
    s->_IS->CollectBoundaryEdgeCurves(curves);
    const bool hasCurves = curves.GetCount() > 0;
    if (hasCurves) withCurves.Add(s);
    const bool boundary = s->_Position == KyrSubdPositionBoundary;

    KyrSubdArrayEdgeCurveP& scar = s->_IS->GetScar();
    for (int j = 0; j < scar.GetCount(); ++j) {
      KyrSubdEdgeCurve* b = scar[j];
      if (!b) KyrSubdBlockThrowInternalError(0x2000d);
      KyrVqEdge* edge = b->GetVqEdge();
      if (!edge) KyrSubdBlockThrowInternalError();
      const int orientation = b->RetrieveOriClassVsIS();
      // Only the first suitable edge is taken: once `_ScarEdge` is set, the later edges of the
      // same skin leave it alone. An edge whose domain has location 2 is passed over, so a skin
      // whose edges all have that location still has no scar edge after this loop.
      if (boundary && !s->_ScarEdge) {
        KyrVqEdgeDomain* domain = b->ReturnEdgeDomain();
        if (!domain) KyrSubdBlockThrowInternalError();
        if (domain->GetLocation() != 2) s->SetScarEdge(edge, orientation);
      }
      // The association is allocated here and handed to the table, and this function keeps no
      // pointer to it. Skins that share a model edge are filed under the same key, which is how
      // they can be found together later.
      table.AddAssoc(edge, new KyrDisco3DAssocSkinBooloriEdge(s, orientation, b));
    }

    // Fallback for boundary skins that the loop above left without a scar edge, active only from
    // the multi-face level on. It needs a first face, the face confused with it and the twin skin;
    // if one is missing, the case is reported and the skin keeps no scar edge.
    if (level >= multiFaceLevel && boundary && !s->_ScarEdge) {
      // A boundary skin of several faces meets its twin along an edge of its first face.
      KyrSubdArrayBoundingFaceP& faces = s->_IS->GetSharedFaces();
      KyrSubdBoundingFace* face = faces.GetCount() > 0 ? faces[0] : nullptr;
      KyrSubdFace* shared = face ? face->GetConfusedFace() : nullptr;
      if (!face || !shared || !s->_BdrySkin) {
        KyrOrxnull(__FILE__, __LINE__);
      } else {
        KyrSubdArrayBoundingEdgeP edges(10);
        face->ComputeEdges(edges);
        KyrSubdBoundingEdge* first = edges.GetCount() > 0 ? edges[0] : nullptr;
        if (!first) KyrSubdBlockThrowInternalError();
        s->SetScarEdgeFromBoundingEdge(first);
        // The twin must get its scar edge on the same model edge, so the uses of that edge are
        // searched for the one that lies on the shared face. Uses that are not bounding edges, lie
        // on another face, have no domain or have location 2 are passed over, and the first match
        // ends the search.
        if (KyrVqEdge* model = first->GetVqEdge()) {
          KyrSubdArrayMemEdgeP& uses = model->GetOccurences();
          for (int k = 0; k < uses.GetCount(); ++k) {
            KyrSubdBoundingEdge* use = uses[k] ? uses[k]->CastToBoundingEdge() : nullptr;
            if (!use || use->RetrieveFace() != shared) continue;
            KyrVqEdgeDomain* domain = use->ReturnEdgeDomain();
            if (!domain || domain->GetLocation() == 2) continue;
            s->_BdrySkin->SetScarEdgeFromBoundingEdge(use);
            break;
          }
        }
      }
    }
    // Both conditions are needed: a skin with no scar but with boundary curves belongs to
    // `withCurves` alone.
    if (scar.GetCount() == 0 && !hasCurves) closed.FindOrAdd(s);
  }
}

// ---- Shells of skins ---------------------------------------------------------------------------

KyrListPtrListPtrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::GroupSkinsIntoShells(
    KyrSubdArrayDisco3DSkinP& skins) {
  auto* groups = new KyrListPtrListPtrDisco3DAssocSkinBoolori(1);
  AssocList work;
  AssocList* group = nullptr;
  try {
    // Each turn builds one group, starting from the first skin left. A skin leaves the array as
    // soon as it is queued, so it enters exactly one group and the loop ends with the array empty.
    // After an error, the skins already taken are not put back.
    while (skins.GetCount() > 0) {
      KyrDisco3DSkin* first = skins[0];
      skins.RemoveByIndex(0);
      if (!first) KyrSubdBlockThrowInternalError(0x2000d);
      KyrSubdBoundingFace* face = nullptr;
      if (first->_IS && first->_IS->GetSharedFaces().GetCount() > 0) face = first->_IS->GetSharedFaces()[0];
      if (!face) KyrSubdBlockThrowInternalError();
      // The starting side comes from the skin's first face: 1 if it has a left shell, otherwise
      // -1, multiplied by the face's orientation against its shared face. With no left shell (-1)
      // and an orientation of -1, the result is 1. An orientation of 2 must not be multiplied, so
      // it is passed on as it is.
      int orientation = face->GetLeftShell() ? 1 : -1;
      const int vsShared = face->GetOriVsShared();
      orientation = vsShared == 2 ? 2 : orientation * vsShared;
      work.Append(new KyrDisco3DAssocSkinBoolori(first, orientation));
      while (work.Size() > 0) {
        // With no skin left to reach, looking at connectors can add nothing, so the rest of the
        // queue goes into the group at once. The group takes over the associations, and `work` is
        // emptied without deleting them.
        if (skins.GetCount() == 0) {
          if (!group) group = new AssocList(2);
          group->Append(work);
          work.RemoveAll();
          break;
        }
        // Taken from the front while neighbours are appended at the back, so the skins are visited
        // breadth first from the starting one.
        KyrDisco3DAssocSkinBoolori* current = work[1];
        work.RemovePosition(1);
        if (!group) group = new AssocList(2);
        group->Append(current);
        const int o = current->_Orientation;
        for (int c = 0; c < NbConnectors(current->_Skin); ++c) {
          KyrDisco3DConnector* connector = ConnectorAt(current->_Skin, c);
          // Only a connector of exactly two skins tells without ambiguity which skin continues the
          // shell. Skins that meet only at connectors of three or more end up in separate groups
          // unless another path joins them.
          if (connector->GetNbSkinRefs() != 2) continue;
          KyrDisco3DAssocSkinBoolori* a = (*connector->_Skins)[1];
          KyrDisco3DAssocSkinBoolori* b = (*connector->_Skins)[2];
          if (!a || !b || !a->_Skin || !b->_Skin) KyrSubdBlockThrowInternalError();
          // The two references come in no fixed order; after the swap `a` is the current skin's
          // and `b` the neighbour's. If neither belongs to the current skin, the connector is
          // skipped.
          if (a->_Skin != current->_Skin) std::swap(a, b);
          if (a->_Skin != current->_Skin) continue;
          KyrDisco3DSkin* next = b->_Skin;
          const int at = skins.Find(next);
          if (at < 0) continue;
          // Removing the neighbour now, not when its turn comes, keeps it from being queued again
          // through a second connector.
          skins.RemoveByIndex(at);
          int nextOrientation;
          // Both sides spread to the whole neighbourhood. For one-sided skins with o = 1, scar
          // orientations 1 and 1 give the neighbour -1, while 1 and -1 give it 1. One side meeting
          // both sides has no defined result and gives 0.
          if (o == 2) {
            nextOrientation = 2;
          } else if ((a->_Orientation == 1 || a->_Orientation == -1) &&
                     (b->_Orientation == 1 || b->_Orientation == -1)) {
            // Across a two-skin connector the same scar orientation means opposite shell sides.
            nextOrientation = (a->_Orientation == b->_Orientation ? -1 : 1) * o;
          } else if (a->_Orientation == 2 && b->_Orientation == 2) {
            nextOrientation = 2;
          } else {
            nextOrientation = 0;
          }
          work.Append(new KyrDisco3DAssocSkinBoolori(next, nextOrientation));
        }
      }
      if (group) groups->Append(group);
      // The group now belongs to `groups`; clearing the pointer makes the next skin start a new
      // list and keeps the error path from deleting this one twice.
      group = nullptr;
    }
  } catch (...) {
    // At any moment an association is held by `work`, by the unfinished group or by a finished
    // one, so the three are released separately. The skins themselves are not owned and stay.
    for (int i = 1; i <= work.Size(); ++i) delete work[i];
    DeleteList(group);
    for (int i = 1; i <= groups->Size(); ++i) DeleteList((*groups)[i]);
    delete groups;
    throw;
  }
  return groups;
}

KyrListPtrDisco3DAssocSkinBoolori* KyrDisco3DUtilities::SeparateShells(
    KyrListPtrDisco3DAssocSkinBoolori* a, KyrListPtrDisco3DAssocSkinBoolori* b,
    KyrSubdArrayDisco3DSkinP& c, KyrListPtrDisco3DAssocSkinBoolori** second,
    KyrSubdArrayDisco3DSkinP** removedOut, KyrDisco3DEngine* engine) {
  // The two optional outputs must arrive null, since they are overwritten at the end without
  // releasing an earlier value.
  if ((second && *second) || (removedOut && *removedOut)) KyrSubdBlockThrowInternalError();
  if (!engine || !a || !b) KyrSubdBlockThrowInternalError();
  // The propagation below skips connectors whose `_Visited` is set, so marks left by an earlier
  // run would cut it short. They are reset for the skins of both sets before anything is marked.
  for (AssocList* list : {a, b})
    for (int i = 1; i <= list->Size(); ++i)
      if ((*list)[i] && (*list)[i]->_Skin) (*list)[i]->_Skin->ResetConnectorMarks();
  // `pending` holds the associations whose connectors are still to be followed, `result` those
  // already treated. An association leaves `a` or `b` when it enters either of them, so its
  // ownership moves along with it.
  AssocList* pending = new AssocList(a->Size() + b->Size());
  AssocList* result = new AssocList(a->Size() + b->Size());
  KyrSubdArrayDisco3DSkinP* removed = nullptr;
  auto collectRemoved = [&](KyrDisco3DSkin* skin) {
    if (!removed) removed = new KyrSubdArrayDisco3DSkinP(1);
    removed->Add(skin);
  };
  try {
    // The seed: a connector of a meeting skin that joins a skin of `a` to another skin of `b`.
    KyrDisco3DConnector* seed = nullptr;
    // Looks for a connector with exactly one reference into `a` and one into `b`; two references
    // into the same set make it ambiguous and it is given up. If both references are the same
    // skin, it is a shared wall: its sides must be opposite, such as 1 and -1, and it leaves both
    // sets. If they differ, they become the seed and the search stops.
    auto searchSeeds = [&](KyrSubdArrayDisco3DSkinP& skins) {
      for (int i = 0; i < skins.GetCount() && !seed; ++i) {
        KyrDisco3DSkin* skin = skins[i];
        if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
        for (int k = 0; k < NbConnectors(skin) && !seed; ++k) {
          KyrDisco3DConnector* connector = ConnectorAt(skin, k);
          int inA = 0, inB = 0;
          bool abandoned = false;
          for (int r = 1; connector->_Skins && r <= connector->_Skins->Size() && !abandoned; ++r) {
            KyrDisco3DSkin* met = (*connector->_Skins)[r]->_Skin;
            if (const int p = PositionOf(a, met)) {
              abandoned = inA != 0;
              inA = p;
            }
            // Not an alternative to the test above: a skin shared by the two sets must set both
            // positions, which is how it is recognised below.
            if (const int p = PositionOf(b, met)) {
              abandoned = abandoned || inB != 0;
              inB = p;
            }
          }
          if (abandoned || !inA || !inB) continue;
          KyrDisco3DAssocSkinBoolori* fromA = (*a)[inA];
          KyrDisco3DAssocSkinBoolori* fromB = (*b)[inB];
          if (fromA->_Skin != fromB->_Skin) {
            // Both associations are taken out of their sets before they are queued, so the
            // propagation cannot find them there again.
            a->RemovePosition(inA);
            b->RemovePosition(inB);
            pending->Append(fromA);
            pending->Append(fromB);
            seed = connector;
          } else {
            if (fromB->_Orientation != Opposite(fromA->_Orientation)) KyrSubdBlockThrowInternalError();
            a->RemovePosition(inA);
            b->RemovePosition(inB);
            collectRemoved(fromA->_Skin);
            delete fromA;
            delete fromB;
          }
        }
      }
    };
    searchSeeds(c);
    // Removing shared skins can make an ambiguous connector usable. Suppose one joins a shared
    // skin S, a skin of `a` and a skin of `b`: S already fills the place in `a`, so the connector
    // is given up. Once S has left through another connector, only the other two count and they
    // form the seed. Skins added to `removed` meanwhile are searched too, as the count is read
    // again on each turn.
    if (!seed && pending->Size() == 0) {
      if (!removed) KyrSubdBlockThrowInternalError();
      searchSeeds(*removed);
    }
    // The seed's two skins are already queued, so its connector must not be followed again. Going
    // on without a seed is allowed only when one set is used up, because the remainder is then a
    // single shell.
    if (seed)
      seed->_Visited = true;
    else if (a->Size() > 0 && b->Size() > 0)
      KyrSubdBlockThrowInternalError();

    // Propagation over the connectors not visited yet.
    while (pending->Size() > 0 && a->Size() > 0 && b->Size() > 0) {
      // Taken from the end, so the walk goes depth first. It stops when nothing is pending or when
      // one of the sets is empty, and the code after the loop relies on those being its only
      // exits.
      KyrDisco3DAssocSkinBoolori* x = (*pending)[pending->Size()];
      pending->RemovePosition(pending->Size());
      result->Append(x);
      for (int k = 0; k < NbConnectors(x->_Skin); ++k) {
        KyrDisco3DConnector* connector = ConnectorAt(x->_Skin, k);
        if (connector->_Visited) continue;
        // At most one skin of each set may continue the shell across a connector. A second
        // candidate from the same set, or a skin already in `pending` or `result`, makes the
        // connector give no continuation.
        KyrDisco3DAssocSkinBoolori* candidateA = nullptr;
        KyrDisco3DAssocSkinBoolori* candidateB = nullptr;
        bool abandoned = false;
        for (int r = 1; connector->_Skins && r <= connector->_Skins->Size() && !abandoned; ++r) {
          KyrDisco3DSkin* met = (*connector->_Skins)[r]->_Skin;
          if (met == x->_Skin) continue;
          const int pa = PositionOf(a, met);
          const int pb = PositionOf(b, met);
          if (pa && pb) {
            // A skin of both sets with opposite sides lies between them: it leaves both.
            KyrDisco3DAssocSkinBoolori* fromA = (*a)[pa];
            KyrDisco3DAssocSkinBoolori* fromB = (*b)[pb];
            if (fromB->_Orientation != Opposite(fromA->_Orientation)) KyrSubdBlockThrowInternalError();
            a->RemovePosition(pa);
            b->RemovePosition(pb);
            collectRemoved(met);
            delete fromA;
            delete fromB;
          } else if (pa) {
            abandoned = candidateA != nullptr;
            candidateA = (*a)[pa];
          } else if (pb) {
            abandoned = candidateB != nullptr;
            candidateB = (*b)[pb];
          } else if (PositionOf(pending, met) || PositionOf(result, met)) {
            abandoned = true;
          }
        }
        // Marked even when given up, so the connector is not examined again from its other skins.
        // Shared skins already removed while reading it stay removed.
        connector->_Visited = true;
        if (abandoned) continue;
        if (candidateA) {
          // Candidates are moved only after the whole connector has been read, so one that proves
          // ambiguous leaves them in their sets.
          a->RemoveValue(candidateA);
          pending->Append(candidateA);
        }
        if (candidateB) {
          b->RemoveValue(candidateB);
          pending->Append(candidateB);
        }
      }
    }

    // Shared skins that the walk did not reach are still in both sets; they are cancelled here so
    // that neither shell keeps them.
    CancelOppositeAssocs(a, b, removed);

    // With one set used up there is only one shell: everything left joins `result`, which takes
    // over the associations, and `a` and `b` are emptied so that they no longer refer to them.
    // `second` stays null in this case.
    if (a->Size() == 0 || b->Size() == 0) {
      result->Append(*pending);
      result->Append(*a);
      result->Append(*b);
      a->RemoveAll();
      b->RemoveAll();
      delete pending;
      pending = nullptr;
    } else {
      // The loop ended with both sets non-empty, which is possible only if `pending` ran out; the
      // emptied list is then reused for the other shell.
      if (pending->Size() != 0) KyrSubdBlockThrowInternalError();
      // The rest of both sets is the other shell; its references stay in `a` and `b` too.
      pending->Append(*a);
      pending->Append(*b);
      AssocList* inner = nullptr;
      try {
        // Each shell is oriented with its matter inside; the enclosing one is the outer shell.
        if (!engine->IsMatterInside(result)) ReverseAll(result);
        if (!engine->IsMatterInside(pending)) ReverseAll(pending);
        if (IsEnclosing(result, pending, engine)) {
          inner = pending;
        } else {
          // The roles are swapped: the answered list then holds associations that `a` and `b`
          // still refer to, so a caller must not delete them through both.
          inner = result;
          result = pending;
        }
      } catch (...) {
        // The references shared with `a` and `b` are theirs: only the list goes.
        pending->RemoveAll();
        throw;
      }
      pending = nullptr;
      // The inner shell bounds a hollow of the outer one, so it is turned after both were oriented
      // with matter inside: a skin at 1 becomes -1, and one at 2 is unchanged.
      ReverseAll(inner);
      if (second) {
        *second = inner;
      } else {
        // Only the references that left `a` and `b` are this function's to delete.
        for (int i = 1; i <= inner->Size(); ++i) {
          KyrDisco3DAssocSkinBoolori* assoc = (*inner)[i];
          if (!a->Locate(assoc) && !b->Locate(assoc)) delete assoc;
        }
        delete inner;
      }
    }
  } catch (...) {
    // The associations taken out of `a` and `b` so far go with the two work lists.
    DeleteList(result);
    DeleteList(pending);
    delete removed;
    throw;
  }
  // The array passes to the caller, who must expect null when no shared skin was found.
  if (removedOut)
    *removedOut = removed;
  else
    delete removed;
  return result;
}

// ---- Positioning against a shell ---------------------------------------------------------------

namespace {

// Any other position, such as on the boundary or unknown, says nothing about the side and makes
// the callers try another point.
bool Decisive(KyrSubdPosition position) {
  return position == KyrSubdPositionIn || position == KyrSubdPositionOut;
}

// Calls `visit` on every bounding edge of `loop` in its cyclic order, from its first edge, until
// `visit` answers true or the walk comes back or ends; the loop's pending definition is
// expanded first. Answers whether `visit` stopped the walk.
bool WalkLoop(KyrVqLoop* loop, const std::function<bool(KyrSubdBoundingEdge*)>& visit) {
  loop->ExpandDefinition();
  KyrSubdBoundingEdge* first = loop->GetFirstEdge();
  for (KyrSubdBoundingEdge* edge = first; edge;) {
    if (visit(edge)) return true;
    edge = edge->GetNextInEdgeDomain();
    // Tested after the step, so the first edge is visited once and a loop of a single edge ends
    // after one visit.
    if (edge == first) break;
  }
  return false;
}

}  // namespace

KyrSubdPosition KyrDisco3DUtilities::PositionSkinAtEdgeMiddles(KyrDisco3DSkin* skin, AssocList* list,
                                                               KyrVqShell* shell) {
  if (!skin || !skin->_IS || !skin->_Connectors || !shell) KyrSubdBlockThrowInternalError();
  // This value is answered if no edge could be tested. Otherwise the answer is the first decisive
  // position, or the last indecisive one when no middle settles the matter.
  KyrSubdPosition position = KyrSubdPositionUnknown;
  // Model edges already seen, over all faces of the skin. An edge between two of its faces is met
  // from both but handled once.
  KyrSubdArrayVqEdgeP met(8);
  KyrSubdArrayBoundingFaceP& faces = skin->_IS->GetSharedFaces();
  for (int f = 0; f < faces.GetCount(); ++f) {
    KyrSubdBoundingFace* face = faces[f];
    if (!face) KyrSubdBlockThrowInternalError(0x2000d);
    if (!KyrSubdOccurence::IsLive(face)) KyrSubdBlockThrowInternalError();
    // The walk uses the loops of the engine face behind the bounding face's model face, not those
    // of the bounding face itself.
    KyrVqFace* model = face->GetVqFace();
    KyrSubdFace* engineFace = model ? model->GetSubdFace() : nullptr;
    if (!KyrSubdOccurence::IsLive(engineFace) || engineFace->IsFS() != KyrSubdBooleanTrue)
      KyrSubdBlockThrowInternalError();
    KyrVqLocatedDomains* domains = engineFace->GetDomains();
    for (int d = 0; domains && d < domains->Size(); ++d) {
      KyrVqLoop* loop = (*domains)[d] ? (*domains)[d]->CastToLoop() : nullptr;
      if (!loop) continue;
      const bool decided = WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
        KyrVqEdge* modelEdge = edge->GetVqEdge();
        if (!modelEdge) KyrSubdBlockThrowInternalError();
        if (met.Find(modelEdge) >= 0) return false;
        met.Add(modelEdge);
        // An edge where the skin meets a skin of the set is on the shell: not tested.
        for (int c = 0; c < NbConnectors(skin); ++c) {
          KyrDisco3DConnector* connector = ConnectorAt(skin, c);
          if (!connector->ScarContains(modelEdge)) continue;
          for (int r = 1; connector->_Skins && r <= connector->_Skins->Size(); ++r)
            if (PositionOf(list, (*connector->_Skins)[r]->_Skin)) return false;
        }
        KyrMathPoint middle;
        edge->EvaluateGeometricalMiddle(0.5, middle);
        position = shell->CalculatePosition(middle, nullptr);
        return Decisive(position);
      });
      if (decided) return position;
    }
  }
  return position;
}

KyrSubdPosition KyrDisco3DUtilities::PositionFaceAtSamples(KyrSubdBoundingFace* face, int n,
                                                           KyrVqShell* shell) {
  if (!face || !shell) {
    KyrOrxnull(__FILE__, __LINE__);
    return KyrSubdPositionUnknown;
  }
  if (!KyrSubdOccurence::IsLive(face) || !face->GetSupportSurface()) KyrSubdBlockThrowInternalError();
  KyrVqLocatedDomains* domains = face->GetDomains();
  if (!domains || domains->Size() < 1) KyrSubdBlockThrowInternalError();
  KyrSubdPosition position = KyrSubdPositionUnknown;
  for (int d = 0; d < domains->Size(); ++d) {
    KyrVqDomain* domain = nullptr;
    short location = 0;
    domains->Access(d, domain, location);
    KyrVqLoop* loop = domain ? domain->CastToLoop() : nullptr;
    // Loops at location -1 are not sampled, nor are domains that are not loops.
    if (!loop || location == -1) continue;
    loop->ExpandDefinition();
    KyrSubdBoundingEdge* first = loop->GetFirstEdge();
    if (!KyrSubdOccurence::IsLive(first)) KyrSubdBlockThrowInternalError();
    const bool decided = WalkLoop(loop, [&](KyrSubdBoundingEdge* edge) {
      // The samples lie strictly between the ends of the edge: n = 3 tries 1/3 and 2/3, and n = 1
      // tries none. A sample for which no inside point is obtained is skipped, and the next
      // fraction is tried.
      for (int j = 1; j < n; ++j) {
        KyrSurParam parameters;
        if (face->ComputePointInside(edge, static_cast<double>(j) / n, parameters) != 1) continue;
        position = shell->CalculatePosition(face->GetSupportSurface()->EvalPoint(parameters), nullptr);
        if (Decisive(position)) return true;
      }
      return false;
    });
    if (decided) return position;
  }
  return position;
}

KyrSubdPosition KyrDisco3DUtilities::PositionSkinsAtSamples(KyrSubdArrayDisco3DSkinP& skins, int n,
                                                            KyrVqShell* shell) {
  KyrSubdPosition position = KyrSubdPositionUnknown;
  for (int i = 0; i < skins.GetCount(); ++i) {
    KyrDisco3DSkin* skin = skins[i];
    if (!skin) KyrSubdBlockThrowInternalError(0x2000d);
    if (!skin->_IS) KyrSubdBlockThrowInternalError();
    KyrSubdArrayBoundingFaceP& faces = skin->_IS->GetSharedFaces();
    for (int f = 0; f < faces.GetCount(); ++f) {
      if (!faces[f]) KyrSubdBlockThrowInternalError(0x2000d);
      // An indecisive face does not end the search; its position is kept only until the next face
      // is tried.
      position = PositionFaceAtSamples(faces[f], n, shell);
      if (Decisive(position)) return position;
    }
  }
  return position;
}

KyrSubdPosition KyrDisco3DUtilities::PositionSkinSetVsShell(KyrSubdArrayDisco3DSkinP& skins, AssocList* list,
                                                            KyrVqShell* shell,
                                                            const KyrSoftwareConfiguration* configuration) {
  // Checked before the `try`, so the shell is not emptied when this raises.
  if (!shell || !configuration) KyrSubdBlockThrowInternalError();
  // Without a forced level, the limit is 32000, and lower configuration levels import the skins as
  // composite.
  static const int noCompositeLevel = LevelOfName("Disco3DCallbacks_DontMakeComposite", 32000);
  const unsigned char composite = configuration->GetOrxLevel("") < noCompositeLevel ? 1 : 0;
  try {
    for (int i = 1; list && i <= list->Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* assoc = (*list)[i];
      if (!assoc || !assoc->_Skin || !assoc->_Skin->_IS) KyrSubdBlockThrowInternalError();
      // The import takes a single side, so a skin used on both sides enters with its own, 1.
      const int orientation = assoc->_Orientation == 2 ? 1 : assoc->_Orientation;
      shell->ImportIS(assoc->_Skin->_IS, static_cast<KyrSubdBoolean>(orientation), composite);
    }
    KyrSubdPosition position = KyrSubdPositionUnset;
    // Edge middles come first and the loop stops at the first skin that gives In or Out, since one
    // decisive point is taken to hold for the whole set.
    for (int i = 0; i < skins.GetCount() && !Decisive(position); ++i) {
      if (!skins[i]) KyrSubdBlockThrowInternalError(0x2000d);
      position = PositionSkinAtEdgeMiddles(skins[i], list, shell);
    }
    // Increasingly dense sampling, used only while the position is undecided. The steps add 2, 3,
    // 4 and 10 points per edge, and no fraction repeats among thirds, quarters, fifths and
    // elevenths. With no skins at all, the answer is unknown.
    for (int k : {3, 4, 5, 11})
      if (!Decisive(position)) position = PositionSkinsAtSamples(skins, k, shell);
    // The skins were imported only for this question, so they are taken out again here and on the
    // error path; otherwise the next set would be tested against them as well.
    shell->FreeAllISFromThis();
    return position;
  } catch (...) {
    shell->FreeAllISFromThis();
    throw;
  }
}

bool KyrDisco3DUtilities::IsEnclosing(AssocList* a, AssocList* b, KyrDisco3DEngine* engine) {
  if (!a || !b || !engine) KyrSubdBlockThrowInternalError();
  auto skinsOf = [](AssocList* list, KyrSubdArrayDisco3DSkinP& skins) {
    // The same array serves both directions, so it is emptied before each filling.
    skins.Reset();
    for (int i = 1; i <= list->Size(); ++i) {
      KyrDisco3DAssocSkinBoolori* assoc = (*list)[i];
      if (!assoc || !assoc->_Skin) KyrSubdBlockThrowInternalError();
      skins.Add(assoc->_Skin);
    }
  };
  KyrSubdArrayDisco3DSkinP skins(b->Size() + 1);
  // Topology first: does `a` enclose the skins of `b`, or `b` those of `a`?
  skinsOf(b, skins);
  // 1 means yes and -1 no; any other value leaves the question open and the reverse one is asked.
  const int direct = engine->TopoSolve_IsSetEnclosingCB(a, &skins);
  if (direct == 1) return true;
  if (direct == -1) return false;
  // From here on the array holds the skins of `a`, which the geometric test at the end relies on
  // too. The answers are read the other way round: if the first call gives 0 and this one -1, `b`
  // does not enclose `a`, and `a` is taken as the enclosing set.
  skinsOf(a, skins);
  const int reverse = engine->TopoSolve_IsSetEnclosingCB(b, &skins);
  if (reverse == -1) return true;
  if (reverse == 1) return false;
  // Geometry last: `a` encloses `b` unless `a` lies inside `b`.
  return !engine->GeomIsContained(b, &skins);
}
