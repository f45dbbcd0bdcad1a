// The context's own face/face intersections. The engine does not intersect the faces whose old
// result is reused; when some of them turn out false persistent, the context receives orders
// (lists of faces), splits them by operand and intersects each face of operand 1 of an order
// with each face of operand 2, every pair once in the whole run. The occurrences go into the
// array the engine handed over after its topology intersection.

#include <utility>
#include <vector>

#include "KyrAdaptiveHashTable.h"
#include "KyrBooleanFaceEqualityManager.h"
#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrFace.h"
#include "KyrGeoFactory.h"
#include "KyrGeoFilterUtils.h"
#include "KyrHashTableWithIntAssoc.h"
#include "KyrNewHashTable2Entries.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInterFaceFace.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSmartManager.h"
#include "KyrSubdSurfaceSurface.h"
#include "KyrSurface.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "RecoverableConfusionForFastRun.h"
#include "TopoDebugTools.h"

namespace {

// Being noreturn, it lets the code after a failed check rely on the tested condition, such as a
// non-null configuration.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// Gives null both for a null cell and for a cell that is not a face, so the callers check the
// result before using it.
KyrSubdBoundingFace* BoundingFaceOf(KyrCell* cell) {
  KyrVqFace* face = cell ? KyrOrxTopologyImpl::GetImplementVqFace(cell) : nullptr;
  return face ? face->GetSubdFace() : nullptr;
}

bool IsFace(KyrCell* cell) { return cell && KyrOrxTopologyImpl::GetImplementVqFace(cell); }

// The faces of a table, in table order (the table may change while they are used).
KyrListPtrKyrCell FacesOf(const KyrOrxHashTable& table) {
  KyrListPtrKyrCell faces;
  for (int i = 0; i < table.Size(); ++i) faces.Append(static_cast<KyrCell*>(table.Get(i)));
  return faces;
}

}  // namespace

// Origins.

int KyrSubdContextForFastRunExt::OriginForIntersection(KyrCell* face) {
  // The origin is a sum of flags: 1 for operand 1, 2 for operand 2. A face found in both input
  // tables gets 1 + 2 = 3. Zero is returned only for a face that disappeared, and callers rely on
  // it to leave such a face out.
  int origin = 0;
  // Neither table is consulted unless both exist; otherwise the origin comes entirely from the
  // persistence queries below.
  if (fpInputObjects_ && fpOperandInputObjects_) {
    if (fpInputObjects_->Locate(face)) origin += 1;
    if (fpOperandInputObjects_->Locate(face)) origin += 2;
  }
  auto* topology = static_cast<KyrTopology*>(face);
  if (origin == 0 && !IsPersistentForFastRun(topology, 1, &origin)) {
    // Clears whatever the failed query may have left, so that the appeared query starts from zero.
    origin = 0;
    if (IsDisappearedForFastRun(topology, nullptr)) return 0;
    // A face that is neither persistent nor disappeared must be an appeared one, and these are
    // accepted only from this level on. At a lower level the same face raises the internal error.
    if (GetLevelToExecute() < KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment ||
        !IsAppearedForFastRun(topology, &origin))
      InternalError();
  }
  if (origin < 1 || origin > 3) InternalError();
  return origin;
}

void KyrSubdContextForFastRunExt::DismantleIntersections(KyrListPtrKyrCell& cells,
                                                         KyrOrxHashTable& first,
                                                         KyrOrxHashTable& second) {
  // Adds to the two tables without emptying them. Cells that are not faces are dropped, and a face
  // of origin 0 enters neither side. With A of origin 1, B of origin 3 and C of origin 2, first
  // receives A and B, second receives B and C.
  for (KyrCell* cell : cells) {
    if (!IsFace(cell)) continue;
    const int origin = OriginForIntersection(cell);
    if (origin == 1 || origin == 3) first.Insert(cell);
    if (origin == 2 || origin == 3) second.Insert(cell);
  }
}

// The core loop.

void KyrSubdContextForFastRunExt::ComputeIntersections(KyrOrxHashTable& first,
                                                       KyrOrxHashTable& second) {
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  if (!configuration) InternalError();
  // An empty side ends the order before the tables are checked, and leaves no entry in
  // falsePersistentIntersections_.
  if (first.Size() == 0 || second.Size() == 0) return;
  if (!falsePersistentIntersections_ || !tableOfLockedFaces_ || !interTopoResult_) InternalError();
  const KyrListPtrKyrCell seconds = FacesOf(second);
  for (KyrCell* face1 : FacesOf(first)) {
    KyrSubdBoundingFace* bounding1 = BoundingFaceOf(face1);
    if (!KyrSubdOccurence::IsLive(bounding1)) InternalError();
    // For each face of operand 1, this table remembers the faces of operand 2 already paired with
    // it. It lives as long as the context, so overlapping orders can be given freely and only
    // their new pairs cost anything.
    auto* done = static_cast<KyrOrxHashTable*>(falsePersistentIntersections_->LocateAssoc(face1));
    if (!done) {
      done = new KyrOrxHashTable((3 * second.Size()) / 2);
      if (!falsePersistentIntersections_->Insert(face1, done)) {
        // Nothing else refers to the new table yet, so it must be freed here before the error is
        // raised.
        delete done;
        InternalError();
      }
    }
    for (KyrCell* face2 : seconds) {
      if (done->Locate(face2)) continue;
      // The pair is recorded before the filter and the computation. A pair that the filter
      // rejects, or whose computation throws, is therefore not tried again by a later order.
      done->Insert(face2);
      if (!KyrGeoFilterUtils::IsIntersectionPossible(configuration, face1, face2)) continue;
      KyrSubdBoundingFace* bounding2 = BoundingFaceOf(face2);
      if (!KyrSubdOccurence::IsLive(bounding2)) InternalError();
      for (KyrSubdBoundingFace* bounding : {bounding1, bounding2}) {
        // A bounding face takes part in many pairs but must lock its support once only.
        // FinishFalsePersistentIntersections walks this same table to unlock, which keeps the Lock
        // and Unlock calls in balance.
        if (tableOfLockedFaces_->Locate(bounding)) continue;
        tableOfLockedFaces_->Insert(bounding);
        if (KyrSurface* support = bounding->GetSupportSurface()) support->Lock();
      }
      // Counts only pairs that passed the filter. The second counter, for pairs that gave a
      // result, decides what FinishFalsePersistentIntersections returns.
      ++nbFaceFaceIntersectionsLaunched_;
      if (ComputeOneIntersection(bounding1, bounding2, interTopoResult_))
        ++nbFaceFaceIntersectionsWithResult_;
    }
  }
}

// Orders.

void KyrSubdContextForFastRunExt::MakeIntersectionOrder(KyrListPtrKyrCell& cells,
                                                        KyrListPtrKyrCell& others) {
  // The others are split by operand once, then each cell is launched against the side of the
  // opposite operand. The cells are not intersected with one another.
  KyrOrxHashTable first((3 * others.Size()) / 2);
  KyrOrxHashTable second((3 * others.Size()) / 2);
  DismantleIntersections(others, first, second);
  for (KyrCell* cell : cells) {
    // Disappeared faces are left out before their origin is asked, so the origin below is 1, 2 or
    // 3.
    if (!IsFace(cell) || IsDisappearedForFastRun(static_cast<KyrTopology*>(cell), nullptr))
      continue;
    const int origin = OriginForIntersection(cell);
    if (origin == 1) {
      // A table holding just this cell keeps the other faces of its own operand out of the order.
      KyrOrxHashTable one(1);
      one.Insert(cell);
      ComputeIntersections(one, second);
    } else if (origin == 2) {
      KyrOrxHashTable one(1);
      one.Insert(cell);
      ComputeIntersections(first, one);
    } else if (origin == 3) {
      // The face is then of both operands: it joins both sides for this order only.
      const bool inFirst = first.Locate(cell) != nullptr;
      const bool inSecond = second.Locate(cell) != nullptr;
      first.Insert(cell);
      second.Insert(cell);
      ComputeIntersections(first, second);
      // Only what was added is taken back; a face already present among the others must stay for
      // the next cells. With first = {A}, second = {B} and a cell C, the order covers A-B, A-C,
      // C-B and C-C, then the sides return to {A} and {B}. A-B is not computed again if an earlier
      // order did it.
      if (!inFirst) first.Remove(cell);
      if (!inSecond) second.Remove(cell);
    }
  }
}

void KyrSubdContextForFastRunExt::MakeIntersectionOrder(KyrListPtrKyrCell& cells, KyrCell* cell) {
  KyrOrxHashTable first((3 * cells.Size()) / 2);
  KyrOrxHashTable second((3 * cells.Size()) / 2);
  DismantleIntersections(cells, first, second);
  // Without a cell, the list is intersected with itself, operand 1 against operand 2.
  if (!cell) {
    ComputeIntersections(first, second);
    return;
  }
  if (!IsFace(cell) || IsDisappearedForFastRun(static_cast<KyrTopology*>(cell), nullptr)) return;
  const int origin = OriginForIntersection(cell);
  if (origin == 1) {
    // The cell replaces its own side, so only pairs containing it remain. With a list of A (origin
    // 1), B and C (origin 2) and a cell D of origin 1, first becomes {D} and second stays {B, C}:
    // D-B and D-C are considered, A-B is not.
    first.RemoveAll();
    first.Insert(cell);
  } else if (origin == 2) {
    second.RemoveAll();
    second.Insert(cell);
  } else {
    // A cell of both operands joins the two sides without emptying them, so the pairs inside the
    // list are part of this order too.
    first.Insert(cell);
    second.Insert(cell);
  }
  ComputeIntersections(first, second);
}

// Pairs registered by the engine.

void KyrSubdContextForFastRunExt::AddPersistentFacesToIntersect(KyrCell* first, KyrCell* second) {
  if (!persistentFacesToIntersect_) {
    persistentFacesToIntersect_ = new KyrNewHashTable2Entries();
    if (!persistentFacesToIntersect_) InternalError();
  }
  persistentFacesToIntersect_->Insert(first, second);
}

void KyrSubdContextForFastRunExt::TreatPersistentFacesToIntersect() {
  if (!persistentFacesToIntersect_) return;
  // The position is a member and the table is not emptied, so each call resumes where the last one
  // stopped. If 3 pairs were treated and 2 are added, the next call handles indices 3 and 4. The
  // size is read again at each turn, which also covers pairs added meanwhile.
  for (; nbPersistentFacesToIntersectTreated_ < persistentFacesToIntersect_->Size();
       ++nbPersistentFacesToIntersectTreated_) {
    const int i = nbPersistentFacesToIntersectTreated_;
    auto* first = static_cast<KyrCell*>(persistentFacesToIntersect_->GetFirst(i));
    auto* second = static_cast<KyrCell*>(persistentFacesToIntersect_->GetSecond(i));
    if (!first || !second) InternalError();
    KyrListPtrKyrCell pair;
    pair.Append(first);
    pair.Append(second);
    KyrOrxHashTable table1(3);
    KyrOrxHashTable table2(3);
    // The split goes by origin, so the order in which the two faces were registered does not
    // matter. Two faces of operand 1 alone leave table2 empty, and nothing is computed.
    DismantleIntersections(pair, table1, table2);
    ComputeIntersections(table1, table2);
  }
}

// One intersection.

KyrVqShell* KyrSubdContextForFastRunExt::RetrieveShellFromBoundingFace(KyrSubdBoundingFace* face) {
  // The left shell is preferred when both exist. Null means no face, or a face with no shell on
  // either side.
  if (!face) return nullptr;
  if (KyrVqShell* left = face->GetLeftShell()) return left;
  return face->GetRightShell();
}

bool KyrSubdContextForFastRunExt::ComputeAnIntersection(KyrSubdBoundingFace* first,
                                                        KyrSubdBoundingFace* second,
                                                        KyrSubdArrayOccurenceP* intersections,
                                                        bool order) {
  if (!first || !second || !intersections) InternalError();
  // The array is shared by all the pairs and already holds earlier occurrences, so success is
  // judged by its growth and not by its being non-empty.
  const int before = intersections->GetCount();
  KyrSubdBoundingFace* one = order ? first : second;
  KyrSubdBoundingFace* other = order ? second : first;
  if (GetLevelToExecute() >= KyrOrxVersionLevel_BooleanFastRun_UseInterFaceFace)
    ComputeAnIntersectionWithInterFaceFace(one, other, intersections);
  else
    one->IntersectTopology(other, intersections);
  // Without a new occurrence the faces keep their marks and their shells are not touched.
  if (intersections->GetCount() == before) return false;
  for (KyrSubdBoundingFace* face : {first, second}) {
    TouchShellsOfBoundingFace(face);
    // The intersected mark is held by the face surface of a model face.
    if (auto* surface = dynamic_cast<KyrSubdFaceSurface*>(face))
      surface->SetIntersected(KyrSubdBooleanTrue);
    face->SetHomogenizeMark(1);
  }
  return true;
}

void KyrSubdContextForFastRunExt::ComputeAnIntersectionWithInterFaceFace(
    KyrSubdBoundingFace* first, KyrSubdBoundingFace* second,
    KyrSubdArrayOccurenceP* intersections) {
  if (!first || !second || !intersections) InternalError();
  // Parameters are asked for only inside a session. Outside one, the test on shared cells is
  // skipped and the intersection goes ahead.
  KyrSubdParameters* parameters =
      KyrSubdSession::IsOutsideAnySubdSession() ? nullptr : KyrSubdSession::GetParameters();
  if (KyrBooleanFaceEqualityManager* equality =
          parameters ? parameters->_FaceEqualityManager : nullptr) {
    if (KyrAdaptiveHashTable* shared = equality->GetSharedCells()) {
      KyrCell* cell1 = first->GetClassItf();
      KyrCell* cell2 = second->GetClassItf();
      // One shared cell of the two is enough to leave the pair out. No occurrence is added, so
      // ComputeAnIntersection reports no result.
      if ((cell1 && shared->Locate(cell1)) || (cell2 && shared->Locate(cell2))) return;
    }
  }
  KyrVqShell* shell1 = RetrieveShellFromBoundingFace(first);
  KyrVqShell* shell2 = RetrieveShellFromBoundingFace(second);
  KyrSoftwareConfiguration* configuration = GetSoftwareConfiguration();
  KyrGeoFactory* factory = shell1 ? shell1->GetFactory() : nullptr;
  // Both faces need a shell here, and the factory comes from the first one's shell. A face without
  // shell is an internal error, not an empty result.
  if (!shell1 || !shell2 || !configuration || !factory) InternalError();
  KyrSubdInterFaceFace faceFace(factory, configuration, first, second, shell1, shell2);
  if (faceFace.GetStatus() != 1) return;
  if (smartManager_) {
    // A pair the manager shares leads its surfaces' record or is served from it. The driver
    // lives on this stack: a record it leads lets it go when its computation fails.
    try {
      smartManager_->ComputeInterFaceFace(&faceFace);
    } catch (...) {
      if (KyrSubdSurfaceSurface* record = faceFace.GetRecord()) record->Release();
      throw;
    }
  } else {
    faceFace.Compute();
  }
  // The smart manager takes part in the cutting of the faces along the results.
  faceFace.Relimit(intersections, smartManager_);
}

// The end of the context's intersections.

bool KyrSubdContextForFastRunExt::FinishFalsePersistentIntersections() {
  const bool traces = KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces();
  KyrOrxOutput& out = KyrOrxOutput::GetOut();
  if (traces)
    out << " >>>> KyrSubdContextForFastRunExt::FinishFalsePersistentIntersections"
        << "\n";
  // The checks apply even if no intersection was launched: the tables must have been created
  // before this is called.
  if (!fpInputObjects_ || !fpOperandInputObjects_ || !falsePersistentIntersections_ ||
      !tableOfLockedFaces_)
    InternalError();
  for (int i = 0; i < tableOfLockedFaces_->Size(); ++i) {
    auto* face = static_cast<KyrSubdBoundingFace*>(tableOfLockedFaces_->Get(i));
    if (!KyrSubdOccurence::IsLive(face)) InternalError();
    // Undoes the lock taken in ComputeIntersections. The loops are treated for each recorded face,
    // including one that has no support surface.
    if (KyrSurface* support = face->GetSupportSurface()) support->Unlock();
    face->DishermetiseLoops();
  }
  // Emptied so that a second call does not unlock again, and so that a later order locks its faces
  // afresh.
  tableOfLockedFaces_->RemoveAll();
  if (traces) {
    KyrOrxHashTable met(falsePersistentIntersections_->Size());
    for (int i = 0; i < falsePersistentIntersections_->Size(); ++i) {
      auto* done = static_cast<KyrOrxHashTable*>(falsePersistentIntersections_->GetAssoc(i));
      if (done && done->Size() > 0) {
        // Used for traces only: gathers, without duplicates, the operand 2 faces met by the
        // orders, including those whose pairs the filter rejected.
        for (int j = 0; j < done->Size(); ++j) met.Insert(done->Get(j));
        continue;
      }
      auto* face = static_cast<KyrCell*>(falsePersistentIntersections_->GetKey(i));
      out << " >>>> WARNING : False Persistent Order with only one operand"
          << "\n";
      out << " >>>>           Face "
          << TopoDebugTools::SafeGetPersistentTag(face ? face->GetImpl() : nullptr)
          << " vs nothing "
          << "\n";
    }
    if (met.Size() != fpOperandInputObjects_->Size()) {
      out << " >>>> WARNING : False Persistent Order with only one operand"
          << "\n";
      out << " >>>>           False Persistent Operand without intersection "
          << "\n";
    }
    out << " >> " << nbFaceFaceIntersectionsLaunched_
        << " intersections Face/Face ont ete lancees, " << nbFaceFaceIntersectionsWithResult_
        << " ont donne un resultat."
        << "\n";
  }
  // The counter covers all the orders given so far, not just those since the last call.
  return nbFaceFaceIntersectionsWithResult_ > 0;
}

// Orders asked by the false-persistence propagation.

void KyrSubdContextForFastRunExt::MakeIntersectionsAccordingToPropagation(
    KyrListPtrKyrCell& moved, KyrHashTableWithIntAssoc& touchingCounts,
    KyrHashTableWithIntAssoc& orderedCounts) {
  if (!fpInputObjects_ || !fpOperandInputObjects_ || !operandOldRun_ || !resultOldRun_ ||
      !falsePersistentOldResult_ || !oldResultFPAdjacences_)
    InternalError();
  const short level = GetLevelToExecute();
  // From this level on, orders whose lists have not grown since the previous call are skipped.
  // Below it every order is given again, and only the record of done pairs avoids repeated
  // computation.
  const bool optimised = level >= KyrOrxVersionLevel_BooleanFastRun_OptimMakeInter;
  // An unknown key counts as 0, so a list holding at least one face is ordered the first time it
  // is met.
  auto countOf = [&](void* key) {
    int32_t count = 0;
    return orderedCounts.LocateItem(key, &count) >= 0 ? count : 0;
  };

  // The faces behind one false-persistent old result.
  for (int i = 0; i < falsePersistentOldResult_->Size(); ++i) {
    auto* result = static_cast<KyrCell*>(falsePersistentOldResult_->GetKey(i));
    auto* previous = static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->GetAssoc(i));
    if (!result || !previous) continue;
    // If 2 faces were recorded for this result and 3 are behind it now, 3 > 2 and the whole list
    // is ordered again; the pairs already done are skipped further down.
    if (!optimised || previous->Size() > countOf(result))
      MakeIntersectionOrder(*previous, static_cast<KyrCell*>(nullptr));
  }

  // The faces behind two adjacent false-persistent old results.
  for (int i = 0; i < oldResultFPAdjacences_->Size(); ++i) {
    void* key = oldResultFPAdjacences_->GetKey(i);
    auto* results = static_cast<KyrListPtrKyrCell*>(oldResultFPAdjacences_->GetAssoc(i));
    if (!key || !results) continue;
    auto previousOf = [&](KyrCell* result) {
      auto* list = static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->LocateAssoc(result));
      // Every result named in an adjacency must itself be false persistent, with its list of
      // faces, or the tables disagree.
      if (!list) InternalError();
      return list;
    };
    if (optimised) {
      const bool seen = orderedCounts.LocateItem(key) >= 0;
      for (int a = 1; a <= results->Size(); ++a)
        for (int b = a + 1; b <= results->Size(); ++b) {
          KyrListPtrKyrCell* first = previousOf((*results)[a]);
          KyrListPtrKyrCell* second = previousOf((*results)[b]);
          // A pair of results is skipped only if the adjacency was treated before and neither list
          // has grown. The counts compared are still those of the previous call, since they are
          // updated after these loops.
          if (seen && first->Size() <= countOf((*results)[a]) &&
              second->Size() <= countOf((*results)[b]))
            continue;
          // Only faces behind different results need this order, as the loop above has handled
          // each list on its own. Three results give the list pairs 1-2, 1-3 and 2-3.
          MakeIntersectionOrder(*first, *second);
        }
      // For an adjacency key only the presence is read in this method, so the stored size need not
      // be refreshed.
      if (!seen) orderedCounts.Insert(key, results->Size());
    } else {
      KyrListPtrKyrCell all;
      // Below the optimised level, the lists of all the adjacent results are merged and ordered as
      // one.
      for (KyrCell* result : *results) all.Append(*previousOf(result));
      KyrOrxHashTable first((3 * all.Size()) / 2);
      KyrOrxHashTable second((3 * all.Size()) / 2);
      DismantleIntersections(all, first, second);
      ComputeIntersections(first, second);
    }
  }

  // Confusions given back to the intersection.
  if (level >= KyrOrxVersionLevel_BooleanFastRun_LBConfusionTreatment && filteredConfusions_) {
    // Confusions to drop are collected first and removed after the loop, so that the indices of
    // filteredConfusions_ stay valid while it is read.
    std::vector<std::pair<KyrFace*, KyrFace*>> givenUp;
    for (int i = 0; i < filteredConfusions_->Size(); ++i) {
      RecoverableConfusionForFastRun* record = filteredConfusions_->Get(i);
      if (!record || !record->appearedFace || !record->persistentFace || !record->oldResultFace)
        InternalError();
      // A confusion stays recovered as long as its old result is not false persistent.
      if (!falsePersistentOldResult_->Locate(record->oldResultFace)) continue;
      KyrFace* appeared = record->appearedFace;
      if (record->linkedPersistentFaces) {
        KyrListPtrKyrCell linked;
        for (KyrFace* face : *record->linkedPersistentFaces) linked.Append(face);
        MakeIntersectionOrder(linked, appeared);
      }
      givenUp.emplace_back(appeared, record->persistentFace);
      // The table holds the list only as a pointer, so it is freed before the entry that leads to
      // it is removed. An appeared face with no entry gives null, which delete accepts.
      delete static_cast<KyrListPtrKyrCell*>(operandOldRun_->LocateAssoc(appeared));
      operandOldRun_->Remove(appeared);
      if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces())
        KyrOrxOutput::GetOut() << " >> Fail to recover confusion between Appeared Face "
                               << TopoDebugTools::SafeGetPersistentTag(appeared->GetImpl())
                               << " and Persistent Face "
                               << TopoDebugTools::SafeGetPersistentTag(
                                      record->persistentFace->GetImpl())
                               << "\n";
    }
    for (const auto& pair : givenUp) filteredConfusions_->Remove(pair.first, pair.second);
  }

  // What was ordered behind each false-persistent old result.
  if (optimised) {
    // Must come after the orders above, which compare with the former counts; recording the new
    // ones earlier would make grown lists look already treated.
    for (int i = 0; i < falsePersistentOldResult_->Size(); ++i) {
      void* result = falsePersistentOldResult_->GetKey(i);
      auto* previous = static_cast<KyrListPtrKyrCell*>(falsePersistentOldResult_->GetAssoc(i));
      if (!result || !previous) continue;
      int32_t held = 0;
      const bool present = orderedCounts.LocateItem(result, &held) >= 0;
      if (!present) {
        orderedCounts.Insert(result, previous->Size());
      } else if (previous->Size() > held) {
        // The entry is replaced to store the larger count, so the highest size seen is kept: 2
        // then 3 stores 3, while 3 then 2 leaves 3.
        orderedCounts.Remove(result);
        orderedCounts.Insert(result, previous->Size());
      }
    }
  }

  // The faces touching each false-persistent operand cell.
  if (level >= KyrOrxVersionLevel_BooleanFastRun_TouchingFacesIntersect) {
    for (KyrOrxHashTableWithAssoc* table : {fpInputObjects_, fpOperandInputObjects_}) {
      // The keys are copied before any order is given, so the loop does not depend on the table
      // staying unchanged. Entries without an associated list are left out.
      KyrListPtrKyrCell cells;
      for (int i = 0; i < table->Size(); ++i)
        if (table->GetKey(i) && table->GetAssoc(i))
          cells.Append(static_cast<KyrCell*>(table->GetKey(i)));
      for (KyrCell* cell : cells) {
        KyrVqCell* vqCell = KyrOrxTopologyImpl::GetImplementVqCell(cell);
        if (!vqCell) InternalError();
        KyrSubdArrayOccurenceP occurrences;
        CollectOccurrencesOfCell(vqCell, occurrences);
        // Nothing is recorded for a cell without occurrences, so it is examined again at the next
        // call.
        if (occurrences.GetCount() == 0) continue;
        KyrOrxHashTable touching((3 * occurrences.GetCount()) / 2 + 4);
        KyrSubdBooleanOperators::GetTouchingFacesOfOccurrences(level, occurrences, touching);
        const int count = touching.Size();
        int32_t held = 0;
        if (touchingCounts.LocateItem(cell, &held) >= 0) {
          // The cell is ordered again only when more faces touch it than at the last recorded
          // count: 4 then 4 is skipped, 4 then 6 is ordered. The count is taken before the
          // exclusions below.
          if (held >= count) continue;
          touchingCounts.Remove(cell);
        }
        touchingCounts.Insert(cell, count);
        KyrListPtrKyrCell faces;
        for (int t = 0; t < touching.Size(); ++t) {
          auto* face = static_cast<KyrCell*>(touching.Get(t));
          if (!face || face == cell ||
              IsAppearedForFastRun(static_cast<KyrTopology*>(face), nullptr))
            continue;
          faces.Append(face);
        }
        // The cell is passed as the single face, so it is set against the touching faces of the
        // other operand. A cell that is not a face launches nothing.
        MakeIntersectionOrder(faces, cell);
      }
    }
  }

  // Comes after the orders, so pairs registered while they ran are treated in this same call.
  TreatPersistentFacesToIntersect();
  AllTouchedOperandIsFP(&moved);
}
