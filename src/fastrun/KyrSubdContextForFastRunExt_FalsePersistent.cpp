// The two sides of false persistence kept consistent around each false-persistent old result
// (FPR) the propagation treats: its other images and the results on the supports of its
// previous cells become FPRs, its persistent previous cells become false-persistent (FP) operand
// cells, its origin body is recorded, and its previous cells grow by their FP and deleted
// persistent neighbours.

#include "KyrCell.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxObject.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrOrxnull.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdBoundingVertex.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_LoopWalk.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqEdge.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"
#include "KyrVqVertex.h"
#include "TopoDebugTools.h"

namespace {

using KyrFastRunLoopWalk::ForEachLoopEdge;

// Propagates false persistence between operand cells and old results by moving entries between
// tables keyed by cell, and throws the internal error when those tables disagree.
// AllImageOfFPisFPR transfers results to falsePersistentOldResult_, while AllPreviousOfFPRisFP
// enters operand cells in fpInputObjects_ or fpOperandInputObjects_. AddAllAdjDelOrFP lengthens a
// list of previous cells with the neighbours that DiagAdjDelOrFP selects, and ListInWhichBody
// folds the previous cells into one origin body. Operand indices are 1, 2, or 3 for both, and the
// old-run and false-persistence tables must exist before the propagating methods are called.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Null means that no live subdivision face stands for the cell. AddAllAdjDelOrFP relies on this to
// go on to its vertex and edge cases.
KyrSubdBoundingFace* LiveSubdFaceOf(KyrCell* cell) {
  KyrSubdBoundingFace* face = KyrSubdBoundingFace::RetrieveFromFace(cell);
  return KyrSubdOccurence::IsLive(face) ? face : nullptr;
}

// Calls `visit` with each live edge adjacent to an edge occurrence of the loops of `face`, in
// each of its shells (at most two).
template <class Visit>
void ForEachAdjacentEdgeInShells(KyrSubdBoundingFace* face, Visit&& visit) {
  KyrVqShell* shells[2] = {nullptr, nullptr};
  face->RetrieveShells(shells[0], shells[1]);
  for (KyrVqShell* shell : shells) {
    if (!shell) continue;
    ForEachLoopEdge(face, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
      // Adjacency is asked for one shell at a time, so the loops are walked again for the second
      // shell. A neighbour met across several edges is visited several times, and visitors must
      // accept the repeats.
      KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
      if (KyrSubdOccurence::IsLive(adjacent)) visit(adjacent);
    });
  }
}

// Calls `visit` with the model face of each face adjacent to `face` in its shells (at most two),
// across each edge occurrence of its loops.
template <class Visit>
void ForEachAdjacentFaceInShells(KyrSubdBoundingFace* face, Visit&& visit) {
  ForEachAdjacentEdgeInShells(face, [&](KyrSubdEdge* adjacent) {
    KyrSubdBoundingFace* other = adjacent->RetrieveFace();
    // Dead adjacent edges were already filtered out, so a live edge without a live face is an
    // inconsistency here and not a case to skip.
    if (!KyrSubdOccurence::IsLive(other)) InternalError();
    KyrCell* cell = other->GetClassItf();
    if (!cell) InternalError();
    visit(cell);
  });
}

// Calls `visit` with each edge-curve occurrence of `edge`, in order; a null occurrence is an
// internal error.
template <class Visit>
void ForEachEdgeCurveOccurrence(KyrVqEdge* edge, Visit&& visit) {
  KyrSubdArrayOccurenceP occurrences;
  edge->GetOccurences(occurrences);
  for (int o = 0; o < occurrences.GetCount(); ++o) {
    if (!occurrences[o]) KyrSubdBlockThrowInternalError(0x2000d);
    if (occurrences[o]->CastToEdgeCurve()) visit(occurrences[o]);
  }
}

// Origin bodies: 1 and 2 make 3, 3 stays.
int UnionOfBodies(int body, int index) {
  // Index 0 throws, so callers must drop it first, whereas body 0 means that nothing has been met
  // yet: 0 with 2 gives 2, 2 with 2 stays 2, and 2 with 1 gives 3.
  if (index < 1 || index > 3) InternalError();
  if (index == 3 || body == 3) return 3;
  if (body == 0 || body == index) return index;
  return 3;
}

// Index 3 matches either operand: (3, 1) and (2, 3) agree, (1, 2) does not. Since 0 also passes
// against 3, callers first test that the cell has the state in question.
bool Agrees(int index, int body) { return index == body || index == 3 || body == 3; }

}  // namespace

// The table keeps the pointer to a list created here, so callers fill the list without owning it.
// Null means that there is no table or that the insertion was refused; in the second case the new
// list is freed because nothing else holds it.
KyrListPtrKyrCell* GetOrCreateCellList(KyrCell* cell, KyrOrxHashTableWithAssoc* table) {
  if (!table) return nullptr;
  auto* list = static_cast<KyrListPtrKyrCell*>(table->LocateAssoc(cell));
  if (list) return list;
  list = new KyrListPtrKyrCell();
  if (!table->Insert(cell, list)) {
    delete list;
    return nullptr;
  }
  return list;
}

// FP kinds.

bool KyrSubdContextForFastRunExt::IsFalsePersistentForFastRun(KyrTopology* cell, int* kind) {
  // The kind is a sum: 1 for the first table, 2 for the second, 3 for a cell found in both. If
  // either table is missing, the answer is 0 even when the other one holds the cell.
  int found = 0;
  if (fpInputObjects_ && fpOperandInputObjects_ && cell) {
    if (fpInputObjects_->Locate(cell)) found += 1;
    if (fpOperandInputObjects_->Locate(cell)) found += 2;
  }
  // The kind is written for a negative answer too, so AllPreviousOfFPRisFP can ignore the returned
  // value and test the kind alone.
  if (kind) *kind = found;
  return found != 0;
}

bool KyrSubdContextForFastRunExt::IsFalsePersistentForFastRun(KyrVqTopology* cell, int* kind) {
  auto* interface = cell ? dynamic_cast<KyrTopology*>(cell->GetInterface()) : nullptr;
  if (!interface) {
    KyrOrxnull();
    if (kind) *kind = 0;
    return false;
  }
  return IsFalsePersistentForFastRun(interface, kind);
}

bool KyrSubdContextForFastRunExt::IsFalsePersistentForFastRun(KyrSubdOccurence* occurrence,
                                                              int* kind) {
  if (!KyrSubdOccurence::IsLive(occurrence)) {
    KyrOrxnull();
    if (kind) *kind = 0;
    return false;
  }
  KyrCell* cell = occurrence->GetClassItf();
  // An occurrence without a model cell of its own, such as a confusion limit, stands for the
  // cell of the intersection it is attached to.
  if (!cell && GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment) {
    KyrVqCell* retrieved = occurrence->RetrieveClass();
    cell = retrieved ? dynamic_cast<KyrCell*>(retrieved->GetInterface()) : nullptr;
  }
  if (!cell) {
    KyrOrxnull();
    if (kind) *kind = 0;
    return false;
  }
  return IsFalsePersistentForFastRun(static_cast<KyrTopology*>(cell), kind);
}

// Images of the previous cells.

void KyrSubdContextForFastRunExt::AllImageOfFPisFPR(KyrListPtrKyrCell* previous,
                                                    KyrListPtrKyrCell& workList) {
  if (!operandOldRun_ || !resultOldRun_ || !falsePersistentOldResult_ || !simplifiedSupports_)
    InternalError();
  if (!previous) return;
  // Moves one result from resultOldRun_ to falsePersistentOldResult_, merging its previous cells
  // into a list that may already exist there, and queues it in `workList`. The result must still
  // be in resultOldRun_, because `cells` is dereferenced untested; both callers check this with
  // Locate.
  auto move = [&](KyrCell* result) {
    auto* cells = static_cast<KyrListPtrKyrCell*>(resultOldRun_->LocateAssoc(result));
    KyrListPtrKyrCell* target = GetOrCreateCellList(result, falsePersistentOldResult_);
    // If both tables shared one list, the append would read the list it extends and the final
    // delete would leave the new entry dangling.
    if (!target || target == cells) InternalError();
    target->Append(*cells);
    workList.Append(result);
    resultOldRun_->Remove(result);
    delete cells;
  };
  const int count = previous->Size();
  for (int i = 1; i <= count; ++i) {
    KyrCell* cell = (*previous)[i];
    auto* images =
        cell ? static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(cell)) : nullptr;
    // A cell without images is left here, so its support is not looked up either.
    if (!images) continue;
    for (KyrCell* image : *images) {
      // An image must be in one of the two result tables: one already false-persistent needs no
      // move, and one found in neither is an error.
      if (falsePersistentOldResult_->Locate(image)) continue;
      if (!resultOldRun_->Locate(image)) InternalError();
      move(image);
    }
    KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
    KyrGeometry* support = vqCell ? vqCell->GetGeometry() : nullptr;
    auto* onSupport =
        support ? static_cast<KyrListPtrKyrCell*>(simplifiedSupports_->LocateAssoc(support))
                : nullptr;
    // Results on the same support need not be images of this cell, so absence from resultOldRun_
    // is no error here. The test also passes over results that the loop above has just moved.
    if (onSupport)
      for (KyrCell* result : *onSupport)
        if (resultOldRun_->Locate(result)) move(result);
  }
}

// Previous cells become FP.

void KyrSubdContextForFastRunExt::AllPreviousOfFPRisFP(KyrCell* result,
                                                       KyrListPtrKyrCell* previous) {
  const short level = GetLevelToExecute();
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  const bool equalityManager = parameters && parameters->_FaceEqualityManager;
  if (!operandOldRun_ || !fpInputObjects_ || !fpOperandInputObjects_ || !falsePersistentOldResult_)
    InternalError();
  if (!previous) return;
  const int count = previous->Size();
  for (int i = 1; i <= count; ++i) {
    KyrCell* cell = (*previous)[i];
    int index = 0;
    if (!cell || !IsPersistentForFastRun(static_cast<KyrTopology*>(cell), 1, &index)) continue;
    // A cell already in either table keeps its entry unchanged, and `result` is not added to its
    // list.
    if (fpInputObjects_->Locate(cell) || fpOperandInputObjects_->Locate(cell)) continue;
    if (KyrSubdBoundingFace* face = LiveSubdFaceOf(cell)) {
      ForEachAdjacentFaceInShells(face, [&](KyrCell* adjacent) {
        int kind = 0;
        IsFalsePersistentForFastRun(static_cast<KyrTopology*>(adjacent), &kind);
        // The neighbour must be false-persistent on the side of the cell: index 1 accepts kinds 1
        // and 3, while index 3 accepts only kind 3. The cell then joins the previous cells of the
        // false-persistent images of that neighbour.
        if (kind == 0 || (kind != index && kind != 3)) return;
        auto* images = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(adjacent));
        if (!images) return;
        for (KyrCell* image : *images)
          if (auto* list =
                  static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->LocateAssoc(image)))
            list->Append(cell);
      });
    }
    KyrOrxHashTableWithAssoc* table = nullptr;
    // A cell persistent in both operands goes into the first table, and only with the face
    // equality manager on. Without it no table is chosen and the error below is thrown.
    if (index == 1 || (index == 3 && equalityManager)) table = fpInputObjects_;
    if (index == 2) table = fpOperandInputObjects_;
    if (!table) InternalError();
    KyrListPtrKyrCell* list = GetOrCreateCellList(cell, table);
    if (!list) InternalError();
    // With a null `result` the cell still gets an entry with an empty list; the entry itself is
    // what makes it false-persistent for the Locate tests.
    if (result) list->Append(result);
    if (level < KyrOrxVersionLevel_BooleanFastRun_TouchingFacesIntersect)
      AddFPtoAdjacentIntersectionAppeared(cell);
  }
}

void KyrSubdContextForFastRunExt::AddFPtoAdjacentIntersectionAppeared(KyrCell* cell) {
  if (GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_TouchingFacesIntersect) return;
  if (!cell) InternalError();
  int index = 0;
  if (!IsPersistentForFastRun(static_cast<KyrTopology*>(cell), 1, &index)) return;
  if (!KyrOrxTopologyImpl::GetImplementVqFace(cell)) return;
  KyrSubdBoundingFace* face = LiveSubdFaceOf(cell);
  if (!face) InternalError();
  KyrListPtrKyrCell faces;
  // Gathers the persistent faces lying across intersections from adjacent faces that appeared in
  // the same operand as `cell` and whose attached operand cell is reported as touched.
  ForEachAdjacentEdgeInShells(face, [&](KyrSubdEdge* adjacent) {
    KyrSubdBoundingFace* adjacentFace = adjacent->RetrieveFace();
    int appearedIndex = 0;
    if (!adjacentFace || !IsAppearedForFastRun(adjacentFace, &appearedIndex) ||
        appearedIndex != index)
      return;
    KyrIOrxObject* operand = KyrSubdBooleanOperators::GetAttachedSubdData(adjacentFace);
    if (!operand) InternalError();
    if (IsCellOrBoundaryTouched(static_cast<KyrCell*>(operand)) != 1) return;
    AppendPersistentFacesAcrossIntersections(adjacent, faces);
  });
  if (faces.Size() == 0) return;
  // From this level on, the work is handed to MakeIntersectionOrder. Below it, `cell` joins the
  // gathered faces and the intersections are dismantled and then computed at once from the same
  // two tables.
  if (GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_OptimMakeInter) {
    MakeIntersectionOrder(faces, cell);
    return;
  }
  faces.Append(cell);
  KyrOrxHashTable first((faces.Size() * 3) / 2);
  KyrOrxHashTable second((faces.Size() * 3) / 2);
  DismantleIntersections(faces, first, second);
  ComputeIntersections(first, second);
}

// Origin bodies.

int KyrSubdContextForFastRunExt::ListInWhichBody(KyrCell* face, KyrListPtrKyrCell* previous) {
  // A nonzero body already known is final: the previous cells are not read at all.
  if (int known = GetOriginBodyForOldResultFace(face)) {
    SetOriginBodyForOldResultFace(face, known);
    return known;
  }
  const bool withAppeared =
      GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment;
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  int body = 0;
  // The walk stops at 3 because no further cell can change the union. Cells of bodies 1 and 2 give
  // 3, and a third cell is then not even checked for its state.
  for (int i = 1; previous && i <= previous->Size() && body != 3; ++i) {
    auto* cell = static_cast<KyrTopology*>((*previous)[i]);
    if (!withAppeared) {
      int index = 0;
      if (!IsDisappearedForFastRun(cell, &index) && !IsPersistentForFastRun(cell, 1, &index)) {
        out << " >> ERROR : Cellule a gauche du journal qui n est ni Persistent ni Disappeared "
            << " (Edge ou Vertex Disappeared dans journal volumique ?) "
            << "\n";
        InternalError();
      }
      body = UnionOfBodies(body, index);
      continue;
    }
    int gone = 0;
    int appeared = 0;
    int kept = 0;
    const bool isGone = IsDisappearedForFastRun(cell, &gone);
    const bool isAppeared = IsAppearedForFastRun(cell, &appeared);
    const bool isKept = !isGone && !isAppeared && IsPersistentForFastRun(cell, 1, &kept);
    // States that do not hold contribute 0, which is dropped because UnionOfBodies throws on it. A
    // cell that disappeared from operand 1 and appeared in operand 2 makes the body 3.
    for (int index : {isKept ? kept : 0, isAppeared ? appeared : 0, isGone ? gone : 0})
      if (index >= 1 && body != 3) body = UnionOfBodies(body, index);
    if (!isGone && !isAppeared && !isKept) {
      if (cell)
        out << " >> ERROR : Cellule " << TopoDebugTools::SafeGetPersistentTag(cell->GetImpl())
            << " a gauche du journal qui n est ni Persistent ni Disappeared ni Appeared "
            << "\n"
            << "            (Edge ou Vertex Disappeared dans journal volumique ?) "
            << "\n";
      InternalError();
    }
  }
  // With no previous cells the body recorded is 0, which SetOriginBodyForOldResultFace lets a
  // later call replace.
  SetOriginBodyForOldResultFace(face, body);
  return body;
}

void KyrSubdContextForFastRunExt::SetOriginBodyForOldResultFace(KyrCell* face, int body) {
  if (!face) InternalError();
  if (!originBodyForOldResultFaces_) {
    // Sized by the old results known (the two old-result tables).
    const int known = (resultOldRun_ ? resultOldRun_->Size() : 0) +
                      (falsePersistentOldResult_ ? falsePersistentOldResult_->Size() : 0);
    originBodyForOldResultFaces_ = new KyrHashTableWithIntAssoc((known * 3) / 2);
  }
  // A nonzero body cannot change once recorded: 1 followed by 1 passes and 1 followed by 3 throws,
  // while 0 followed by 2 is accepted because 0 means undecided.
  int32_t recorded = 0;
  if (originBodyForOldResultFaces_->LocateItem(face, &recorded) >= 0 && recorded != 0 &&
      recorded != body)
    InternalError();
  originBodyForOldResultFaces_->Insert(face, body);
}

// Neighbours of the previous cells.

void KyrSubdContextForFastRunExt::AddAllAdjDelOrFP(KyrListPtrKyrCell* previous,
                                                   KyrOrxHashTableWithAssoc* adjacentDeleted) {
  if (!previous) return;
  const bool withAppeared =
      GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment;
  // Stays null until DiagAdjDelOrFP finds a first neighbour to keep, and is passed by reference so
  // that it can be created there.
  KyrOrxHashTable* neighbours = nullptr;
  const int estimate = previous->Size() * 4;
  // Neighbours are gathered apart and appended after the loop, so they are not expanded in their
  // turn during this call.
  const int count = previous->Size();
  auto modelFaceOf = [](KyrSubdOccurence* occurrence) -> KyrCell* {
    KyrSubdBoundingFace* face = occurrence ? occurrence->RetrieveFace() : nullptr;
    return KyrSubdOccurence::IsLive(face) ? face->GetClassItf() : nullptr;
  };
  // The checks inside can throw, and the neighbour table is a plain allocation that must then be
  // freed before the exception goes on.
  try {
    for (int i = 1; i <= count; ++i) {
      KyrCell* cell = (*previous)[i];
      if (!cell) InternalError();
      auto* topology = static_cast<KyrTopology*>(cell);
      int gone = 0;
      if (IsDisappearedForFastRun(topology, &gone)) {
        KyrVqFace* face = KyrOrxTopologyImpl::GetImplementVqFace(cell);
        KyrSubdFaceSurface* subdFace = face ? face->GetSubdFace() : nullptr;
        // A disappeared cell that is not a face, or whose face has no subdivision face,
        // contributes no neighbours.
        if (!subdFace) continue;
        ForEachLoopEdge(subdFace, [&](KyrVqLoop*, KyrSubdBoundingEdge* loopEdge) {
          auto* edge = dynamic_cast<KyrVqEdge*>(loopEdge->GetClass());
          if (!edge) return;
          // Neighbours of a disappeared face are reached through the other occurrences of its loop
          // edges, not through its shells as for a live face below.
          ForEachEdgeCurveOccurrence(edge, [&](KyrSubdOccurence* occurrence) {
            KyrCell* neighbour = modelFaceOf(occurrence);
            if (!neighbour) return;
            DiagAdjDelOrFP(cell, neighbour, gone, neighbours, estimate);
            int kept = 0;
            if (IsPersistentForFastRun(static_cast<KyrTopology*>(neighbour), 1, &kept) &&
                (kept == gone || kept == 3)) {
              // Records the reverse link, from the persistent neighbour to the disappeared face. A
              // null `adjacentDeleted` yields no list and throws, so the table is required as soon
              // as such a neighbour exists.
              KyrListPtrKyrCell* list = GetOrCreateCellList(neighbour, adjacentDeleted);
              if (!list) InternalError();
              list->Append(cell);
            }
          });
        });
        continue;
      }
      int index = 0;
      const bool known = IsPersistentForFastRun(topology, 1, &index) ||
                         (withAppeared && IsAppearedForFastRun(topology, &index));
      if (!known) {
        KyrOrxOutput& out = KyrOrxOutput::GetOut();
        out << " >> ERROR : Cellule a gauche du journal qui n est ni Persistent ni Disappeared ";
        if (withAppeared) out << "ni Appeared ";
        out << "\n"
            << "            (Edge ou Vertex Disappeared dans journal volumique ou il manque un "
               "traitement surfacique ?) "
            << "\n";
        InternalError();
      }
      // Takes up the reverse links recorded for this cell by the disappeared branch, either
      // earlier in this loop or in a call given the same table.
      if (auto* deleted = adjacentDeleted
                              ? static_cast<KyrListPtrKyrCell*>(adjacentDeleted->LocateAssoc(cell))
                              : nullptr)
        for (KyrCell* face : *deleted) DiagAdjDelOrFP(cell, face, index, neighbours, estimate);
      if (KyrSubdBoundingFace* face = LiveSubdFaceOf(cell)) {
        ForEachAdjacentFaceInShells(face, [&](KyrCell* neighbour) {
          DiagAdjDelOrFP(cell, neighbour, index, neighbours, estimate);
        });
      } else if (KyrVqVertex* vertex = KyrOrxTopologyImpl::GetImplementVqVertex(cell)) {
        // A vertex reaches its neighbouring faces in steps: each occurrence that is a bounding
        // vertex gives its edge, and a live edge gives the face it lies on.
        KyrSubdArrayOccurenceP occurrences;
        vertex->GetOccurences(occurrences);
        for (int o = 0; o < occurrences.GetCount(); ++o) {
          if (!occurrences[o]) KyrSubdBlockThrowInternalError(0x2000d);
          KyrSubdBoundingVertex* bounding = occurrences[o]->CastToBoundingVertex();
          KyrSubdEdge* edge = bounding ? bounding->GetEdge() : nullptr;
          if (!KyrSubdOccurence::IsLive(edge)) continue;
          if (KyrCell* neighbour = modelFaceOf(edge))
            DiagAdjDelOrFP(cell, neighbour, index, neighbours, estimate);
        }
      } else if (KyrVqEdge* edge = KyrOrxTopologyImpl::GetImplementVqEdge(cell)) {
        ForEachEdgeCurveOccurrence(edge, [&](KyrSubdOccurence* occurrence) {
          if (KyrCell* neighbour = modelFaceOf(occurrence))
            DiagAdjDelOrFP(cell, neighbour, index, neighbours, estimate);
        });
      } else {
        InternalError();
      }
    }
  } catch (...) {
    delete neighbours;
    throw;
  }
  if (!neighbours) return;
  // Cells already listed are taken out before anything is appended, so previous cells A and B with
  // neighbours B and C end as A, B, C.
  for (KyrCell* cell : *previous) neighbours->Remove(cell);
  for (int i = 0; i < neighbours->Size(); ++i)
    previous->Append(static_cast<KyrCell*>(neighbours->Get(i)));
  delete neighbours;
}

void KyrSubdContextForFastRunExt::DiagAdjDelOrFP(KyrCell* cell, KyrCell* neighbour, int body,
                                                 KyrOrxHashTable*& neighbours, int sizeEstimate) {
  if (!operandOldRun_ || !fpInputObjects_ || !fpOperandInputObjects_ ||
      !falsePersistentOldResult_ || !operandOldDeleted_)
    InternalError();
  auto* topology = static_cast<KyrTopology*>(neighbour);
  int kind = 0;
  bool falsePersistent = false;
  if (!neighbour)
    KyrOrxnull();
  else
    falsePersistent = IsFalsePersistentForFastRun(topology, &kind) && Agrees(kind, body);
  int kept = 0;
  // The neighbour must be persistent for the operand and also present in operandOldDeleted_. A
  // null neighbour leaves all three flags false, and nothing is recorded for it.
  const bool deletedPersistent = neighbour && operandOldDeleted_->Locate(neighbour) &&
                                 IsPersistentForFastRun(topology, 1, &kept) && Agrees(kept, body);
  int gone = 0;
  const bool disappeared =
      neighbour && IsDisappearedForFastRun(topology, &gone) && Agrees(gone, body);
  // Only these two kinds are collected for the previous list; a neighbour that has merely
  // disappeared affects just the image lists below.
  if (falsePersistent || deletedPersistent) {
    if (!neighbours) neighbours = new KyrOrxHashTable((sizeEstimate * 3) / 2);
    neighbours->Insert(neighbour);
  }
  // The false-persistent results that came from the neighbour gain `cell` as a previous cell. List
  // positions start at 1, so Locate returning 0 means absent and keeps repeated visits from adding
  // it twice.
  if (falsePersistent || disappeared) {
    if (auto* images = static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(neighbour)))
      for (KyrCell* image : *images)
        if (auto* list =
                static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->LocateAssoc(image)))
          if (list->Locate(cell) == 0) list->Append(cell);
  }
  // The deleted persistent neighbour becomes false-persistent itself, with the same choice of
  // table as in AllPreviousOfFPRisFP: index 3 without the face equality manager finds no table and
  // throws.
  if (deletedPersistent) {
    KyrSubdParameters* parameters =
        KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
    KyrOrxHashTableWithAssoc* table = nullptr;
    if (kept == 1 || (kept == 3 && parameters && parameters->_FaceEqualityManager))
      table = fpInputObjects_;
    if (kept == 2) table = fpOperandInputObjects_;
    if (!table) InternalError();
    // No result is known at this point, so the new entry starts with an empty list. An existing
    // entry keeps the results it has already gathered.
    if (!table->Locate(neighbour)) table->Insert(neighbour, new KyrListPtrKyrCell());
  }
}
