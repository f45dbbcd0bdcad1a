// The selection marks of the volumes of a cut body: set for a boolean operation from the three
// lists of pieces of the cut, then applied to a lump, whose volumes are kept or taken out.

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrListTypes.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdVolume.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqVolume.h"

namespace {

// The live engine volume of the model volume `cell`, required.
KyrSubdVolume* LiveVolumeOf(KyrCell* cell) {
  // A dead occurrence is never cast, and both a dead one and a live one that is no volume end at
  // the single throw below. Callers can therefore use the result without testing it.
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrSubdOccurence* occurrence = vq ? GetOccurence(vq) : nullptr;
  KyrSubdVolume* volume =
      KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError();
  return volume;
}

// The lists count from 1, and an empty one marks nothing. A cell without live volume throws at its
// turn, with the marks of the cells before it already set.
void MarkAll(KyrListPtrKyrCell& cells, KyrSubdBoolean mark) {
  for (int i = 1; i <= cells.Size(); ++i) LiveVolumeOf(cells[i])->SetSelection(mark);
}

}  // namespace

// Only the lists named in the chosen case are written; volumes of the others keep the mark they
// had. Operation 1, for instance, writes `a` alone, so `b` and `c` must already carry marks,
// because ApplyVolumeMarksToLump accepts no volume whose mark is neither true nor false.
void KyrSubdBooleanOperators::AssignVolumeMarks(KyrTopologicalOperator* op, KyrListPtrKyrCell& a,
                                                KyrListPtrKyrCell& b, KyrListPtrKyrCell& c,
                                                int operation) {
  // Required for each operation, although only operation 3 uses it.
  if (!op) KyrSubdBlockThrowInternalError();
  switch (operation) {
    case 2:
      MarkAll(b, KyrSubdBooleanTrue);
      MarkAll(c, KyrSubdBooleanTrue);
      break;
    case 3:
      MarkAll(b, KyrSubdBooleanTrue);
      // Written after `b`, so a volume present in both lists ends up marked false.
      MarkAll(a, KyrSubdBooleanFalse);
      for (int i = 1; i <= c.Size(); ++i) {
        // Called for its check alone: a cell without live volume throws here, before its selection
        // is toggled.
        LiveVolumeOf(c[i]);
        op->ToggleSelection(c[i]);
      }
      break;
    case 1:
      MarkAll(a, KyrSubdBooleanFalse);
      break;
    default:
      // An unknown operation throws before any mark has been changed.
      KyrSubdBlockThrowInternalError();
  }
}

void KyrSubdBooleanOperators::ApplyVolumeMarksToLump(KyrVqBody* body, KyrVqDomain* lump,
                                                     KyrSubdArrayVqEdgeP* nonManifold,
                                                     KyrSubdArrayVqEdgeP* edges,
                                                     KyrCellHashTable* cells, int side,
                                                     int noVolumicSimplification) {
  if (!lump) KyrSubdBlockThrowInternalError();
  // A domain of lower dimension holds no volumes to select, so it is left as it is.
  if (lump->GetDimension() < 3) return;
  KyrSubdArrayOccurenceP kept(5);
  // Counting down keeps the indices still to visit below the one being removed. It also fills
  // `kept` in descending order: if cells 1 to 3 all stay, kept[0] is the volume of cell 3.
  for (int i = lump->GetNbCellUses(); i >= 1; --i) {
    KyrCell* cell = lump->GetCell(i);
    KyrSubdVolume* volume = LiveVolumeOf(cell);
    const KyrSubdBoolean mark = volume->RetrieveSelection();
    // Every volume of the lump must have been decided beforehand; an undecided one is an error and
    // is not taken as kept or removed.
    if (mark != KyrSubdBooleanTrue && mark != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    // With side 1 the volumes marked -1 stay (the removed part of an operation is built).
    const bool keep = side == 1 ? mark == KyrSubdBooleanFalse : mark == KyrSubdBooleanTrue;
    if (keep) {
      kept.Add(volume);
      continue;
    }
    // The occurrence is handed over for removal last, since the steps before it still read the
    // volume and its model volume.
    volume->DestroyComposites(KyrSubdBooleanFalse);
    RemoveVoBContactsOfDeletedVolume(volume->GetVqVolume());
    lump->RemoveCell(cell, 0);
    RemoveOccIfModifiableForBodyTrim(volume, body);
  }
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  // With nothing kept there is no volume to run the trim from, and the lump goes straight to the
  // emptiness test.
  if (kept.GetCount() > 0) {
    KyrSubdArrayOccurenceP rebuilt;
    KyrSubdVolume* first = kept[0]->CastToVolume();
    if (!first) KyrSubdBlockThrowInternalError();
    first->TrimLumpWithKeptVolumes(body, lump, kept, nonManifold, edges, cells,
                                   noVolumicSimplification, rebuilt);
  }
  // Counted afresh, so it covers a lump emptied by the loop above as well as one that had no cells
  // on entry. The body is required only in this case.
  if (lump->GetNbCellUses() == 0) {
    if (!body) KyrSubdBlockThrowInternalError();
    // Read while the lump is still in the body; the container is needed after the domain has been
    // taken out, to remove the lump itself.
    KyrOrxContainer* container = lump->GetContainer();
    body->RemoveDomain(dynamic_cast<KyrDomain*>(lump->GetInterface()), 0);
    if (container) container->Remove(lump);
  }
}

void KyrSubdBooleanOperators::CheckPlaneSideOfVolumes(KyrTopologicalOperator*, KyrListPtrKyrCell&,
                                                      int, KyrSubdArrayIntersectionSkinP*, bool*,
                                                      KyrListPtrKyrCell*, KyrPlane*, int) {
  KYR_NOT_YET_BUILT("KyrSubdBooleanOperators::CheckPlaneSideOfVolumes");
}
