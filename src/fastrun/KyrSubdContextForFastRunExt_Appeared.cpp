// Appeared faces next to false-persistent or deleted cells. The engine intersects the faces that
// appear in the new inputs, but not the persistent faces of the other operand, whose old result
// is reused. Where an appeared face meets, across one of its edges, an operand face that is
// already false persistent or that the old run deleted although it persists, the intersections
// the old run made along that edge are ordered again; from the touching-faces level on, the
// faces that touch each appeared face are intersected with one another instead.

#include "KyrCell.h"
#include "KyrDebugUtilitiesForFastUpdate.h"
#include "KyrMultiPAD.h"
#include "KyrOrxHashTable.h"
#include "KyrOrxHashTableWithAssoc.h"
#include "KyrOrxOutput.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPAD.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdBoundingEdge.h"
#include "KyrSubdBoundingFace.h"
#include "KyrSubdContextForFastRunExt.h"
#include "KyrSubdContextForFastRunExt_LoopWalk.h"
#include "KyrSubdEdge.h"
#include "KyrSubdFace.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdOccurence.h"
#include "KyrTopology.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqFace.h"
#include "KyrVqLocatedDomains.h"
#include "KyrVqLoop.h"
#include "KyrVqShell.h"

namespace {

using KyrFastRunLoopWalk::ForEachLoopEdge;

// Being noreturn, it lets the code after a failed test go on without a return of its own: a
// pointer that was tested against null just above can be used at once.
[[noreturn]] void InternalError() { KyrSubdBlockThrowInternalError(0x2000d); }

// The appeared faces of operand `operand`, in the order of its analysis.
KyrRawCollPV AppearedFacesOf(KyrMultiPAD& analyses, int operand) {
  KyrRawCollPV faces;
  analyses.GetAllCells(faces, 7, 1, operand, 1);
  return faces;
}

}  // namespace

// A null cell, or a model face without an engine face, leaves the array as it came. Callers must
// therefore expect an empty array, as the touching-faces loop of
// PropagateAppearedResultWithDeleted does.
void KyrSubdContextForFastRunExt::CollectOccurrencesOfCell(KyrVqCell* cell,
                                                           KyrSubdArrayOccurenceP& occurrences) {
  if (!cell) return;
  // A model face keeps no occurrence list: its engine face stands for it.
  if (KyrVqFace* face = cell->CastToFace()) {
    if (KyrSubdFaceSurface* subdFace = face->GetSubdFace()) occurrences.Add(subdFace);
    return;
  }
  cell->GetOccurences(occurrences);
}

// Goes from an edge to the faces on the far side of its intersections: each live intersection edge
// among the edge's containers leads through GetInter to its counterpart, and the faces that hold
// the counterpart are appended if persistent. There is no test for a face already in the list, so
// one reached through two intersections is passed to Append twice.
void KyrSubdContextForFastRunExt::AppendPersistentFacesAcrossIntersections(
    KyrSubdOccurence* edge, KyrListPtrKyrCell& faces) {
  if (!edge) InternalError();
  // A missing container array counts as zero entries, since an edge without intersections is
  // normal; a null entry inside the array is an internal error.
  KyrSubdArrayOccurenceP* containers = edge->GetIsoDimContents();
  const int count = containers ? containers->GetCount() : 0;
  for (int i = 0; i < count; ++i) {
    KyrSubdOccurence* container = (*containers)[i];
    if (!container) InternalError();
    if (!KyrSubdOccurence::IsLive(container)) continue;
    KyrSubdIntersectionEdge* intersection = container->CastToIntersectionEdge();
    if (!intersection) continue;
    KyrSubdIntersectionEdge* other = intersection->GetInter();
    if (!KyrSubdOccurence::IsLive(other)) continue;
    // One face comes back as the return value and a second may come through `extra`. The code
    // relies on at most two faces per counterpart: the first must be live, while a missing or dead
    // second one is simply passed over.
    KyrSubdArrayFaceP extra;
    KyrSubdFace* face = other->RetrieveContainerFace(&extra);
    if (extra.GetCount() > 1) InternalError();
    if (!KyrSubdOccurence::IsLive(face)) InternalError();
    KyrCell* cell = face->GetClassItf();
    if (!cell) InternalError();
    if (IsPersistentForFastRun(static_cast<KyrTopology*>(cell), 1, nullptr)) faces.Append(cell);
    KyrSubdFace* second = extra.GetCount() == 1 ? extra[0] : nullptr;
    if (!KyrSubdOccurence::IsLive(second)) continue;
    KyrCell* secondCell = second->GetClassItf();
    if (!secondCell) InternalError();
    if (IsPersistentForFastRun(static_cast<KyrTopology*>(secondCell), 1, nullptr))
      faces.Append(secondCell);
  }
}

// Treats the appeared faces of operand 1, then those of operand 2, by one of two strategies chosen
// by the execution level; both share the closing step. The analyses and both old-result members
// must be set beforehand, or the call ends in an internal error.
void KyrSubdContextForFastRunExt::PropagateAppearedResultWithDeleted() {
  if (KyrDebugUtilitiesForFastUpdate::Is_Orx_Topo_FastRun_Traces())
    KyrOrxOutput::GetOut()
        << " >>>> KyrSubdContextForFastRunExt::PropagateAppearedResultWithDeleted"
        << "\n";
  const short level = GetLevelToExecute();
  KyrMultiPAD* analyses = GetMultiPAD();
  if (!analyses || !resultOldRun_ || !falsePersistentOldResult_) InternalError();
  KyrRawCollPV& pads = GetPADs();
  // Operands count from 1 and index `pads` directly. With a single entry, operand 1 is fully
  // treated before operand 2 raises the error.
  auto requirePad = [&](int operand) {
    if (operand > pads.Size() || !pads[operand]) InternalError();
  };

  if (level < KyrOrxVersionLevel_BooleanFastRun_TouchingFacesIntersect) {
    if (!operandOldDeleted_ || !operandOldRun_) InternalError();
    for (int operand = 1; operand <= 2; ++operand) {
      requirePad(operand);
      const KyrRawCollPV appeared = AppearedFacesOf(*analyses, operand);
      for (int i = 1; i <= appeared.Size(); ++i) {
        auto* face = static_cast<KyrCell*>(static_cast<KyrTopology*>(appeared[i]));
        // Any answer other than 1 drops the face, so the live engine face demanded below is
        // required of touched faces only.
        if (!face || IsCellOrBoundaryTouched(face) != 1) continue;
        KyrVqFace* vqFace = KyrOrxTopologyImpl::GetImplementVqFace(face);
        KyrSubdBoundingFace* subdFace = vqFace ? vqFace->GetSubdFace() : nullptr;
        if (!KyrSubdOccurence::IsLive(subdFace)) InternalError();
        KyrVqShell* shells[2] = {nullptr, nullptr};
        subdFace->RetrieveShells(shells[0], shells[1]);
        // The face found across an edge depends on the shell it is sought through, so the loops
        // are walked once for each shell beside the face.
        for (KyrVqShell* shell : shells) {
          if (!shell) continue;
          ForEachLoopEdge(subdFace, [&](KyrVqLoop*, KyrSubdBoundingEdge* edge) {
            KyrSubdEdge* adjacent = edge->GetAdjacentEdge(shell, 1);
            // A return in this lambda gives up the current edge only, not the method. Without a
            // live adjacent edge there is no neighbour on this shell.
            if (!KyrSubdOccurence::IsLive(adjacent)) return;
            KyrSubdBoundingFace* adjacentFace = adjacent->RetrieveFace();
            if (!KyrSubdOccurence::IsLive(adjacentFace)) InternalError();
            KyrCell* neighbour = adjacentFace->GetClassItf();
            if (!neighbour) InternalError();
            auto* topology = static_cast<KyrTopology*>(neighbour);
            // The answer is read from `kind`, not from the return value. For operand 1, kinds 1
            // and 3 qualify; kind 2 does not, but such a neighbour can still pass the test on
            // deleted cells below.
            int kind = 0;
            IsFalsePersistentForFastRun(topology, &kind);
            bool qualifies = kind != 0 && (kind == operand || kind == 3);
            if (!qualifies && operandOldDeleted_->Locate(neighbour)) {
              int index = 0;
              qualifies =
                  IsPersistentForFastRun(topology, 1, &index) && (index == operand || index == 3);
            }
            if (!qualifies) return;
            KyrListPtrKyrCell faces;
            // The edge given is the appeared face's own, not the adjacent one. If its
            // intersections reach no persistent face, the neighbour has nothing to be paired with.
            AppendPersistentFacesAcrossIntersections(edge, faces);
            if (faces.Size() == 0) return;
            // Below this level the neighbour joins the list itself: 3 faces found plus the
            // neighbour make 4, and each table is sized 6. From this level on it is handed over
            // apart from the list, which must then not contain it through this code.
            if (level < KyrOrxVersionLevel_BooleanFastRun_OptimMakeInter) {
              faces.Append(neighbour);
              KyrOrxHashTable first((faces.Size() * 3) / 2);
              KyrOrxHashTable second((faces.Size() * 3) / 2);
              DismantleIntersections(faces, first, second);
              ComputeIntersections(first, second);
            } else {
              MakeIntersectionOrder(faces, neighbour);
            }
          });
        }
      }
    }
  } else {
    for (int operand = 1; operand <= 2; ++operand) {
      requirePad(operand);
      const KyrRawCollPV appeared = AppearedFacesOf(*analyses, operand);
      for (int i = 1; i <= appeared.Size(); ++i) {
        auto* face = static_cast<KyrCell*>(static_cast<KyrTopology*>(appeared[i]));
        if (!face) continue;
        KyrVqCell* cell = KyrOrxTopologyImpl::GetImplementVqCell(face);
        if (!cell) InternalError();
        KyrSubdArrayOccurenceP occurrences;
        CollectOccurrencesOfCell(cell, occurrences);
        if (occurrences.GetCount() == 0) continue;
        // The extra 4 leaves room when there are few occurrences: 1 gives 1 + 4 = 5, and 10 give
        // 15 + 4 = 19.
        KyrOrxHashTable touching((occurrences.GetCount() * 3) / 2 + 4);
        KyrSubdBooleanOperators::GetTouchingFacesOfOccurrences(level, occurrences, touching);
        // The appeared face itself is not intersected here: the faces it touches of the two
        // operands are intersected with each other.
        KyrListPtrKyrCell faces;
        // This table is read from index 0, whereas the appeared faces above are read from 1.
        for (int t = 0; t < touching.Size(); ++t) {
          auto* other = static_cast<KyrCell*>(touching.Get(t));
          if (!other || other == face) continue;
          if (IsAppearedForFastRun(static_cast<KyrTopology*>(other), nullptr)) continue;
          faces.Append(other);
        }
        KyrOrxHashTable first((faces.Size() * 3) / 2);
        KyrOrxHashTable second((faces.Size() * 3) / 2);
        // Both tables start empty and go through DismantleIntersections first, so
        // ComputeIntersections works from what that call leaves in them; the two calls cannot be
        // swapped.
        DismantleIntersections(faces, first, second);
        ComputeIntersections(first, second);
      }
    }
  }

  // The counter is a member that is not reset here, so a count left by an earlier step also lets
  // the two closing calls run.
  if (nbFaceFaceIntersectionsWithResult_ < 1) return;
  TreatPersistentFacesToIntersect();
  AllTouchedOperandIsFP(nullptr);
}
