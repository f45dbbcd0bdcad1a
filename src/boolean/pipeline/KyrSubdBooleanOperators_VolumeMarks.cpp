// The selection marks of the volumes of a cut body: set for a boolean operation from the three
// lists of pieces of the cut, then applied to a lump, whose volumes are kept or taken out.

#include <cmath>

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrGeoFactory.h"
#include "KyrListTypes.h"
#include "KyrMathPoint.h"
#include "KyrMathVector.h"
#include "KyrNotYetBuilt.h"
#include "KyrOrxContainer.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrOrxVersionLevels.h"
#include "KyrPlane.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrSubdArrayIntersectionSkinP.h"
#include "KyrSubdArrayOccurenceP.h"
#include "KyrSubdBooleanOperators.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrSubdIntersectionSkin.h"
#include "KyrSubdOccurence.h"
#include "KyrSubdParameters.h"
#include "KyrSubdSession.h"
#include "KyrSubdSettings.h"
#include "KyrSubdVolume.h"
#include "KyrTolerance.h"
#include "KyrTopologicalOperator.h"
#include "KyrVqBody.h"
#include "KyrVqCell.h"
#include "KyrVqDomain.h"
#include "KyrVqShell.h"
#include "KyrVqVolume.h"

namespace {

// The live engine volume of the model volume `cell`, required.
KyrSubdVolume* LiveVolumeOf(KyrCell* cell) {
  // A null cell, a cell without an implementation, a dead engine object and one that is not a
  // volume all leave `volume` null, so the single test at the end covers them.
  KyrVqCell* vq = cell ? KyrOrxTopologyImpl::GetImplementVqCell(cell) : nullptr;
  KyrSubdOccurence* occurrence = vq ? GetOccurence(vq) : nullptr;
  KyrSubdVolume* volume =
      KyrSubdOccurence::IsLive(occurrence) ? occurrence->CastToVolume() : nullptr;
  if (!volume) KyrSubdBlockThrowInternalError();
  return volume;
}

// The lists count from 1. A cell without a live volume raises midway, and the marks set before it
// stay.
void MarkAll(KyrListPtrKyrCell& cells, KyrSubdBoolean mark) {
  for (int i = 1; i <= cells.Size(); ++i) LiveVolumeOf(cells[i])->SetSelection(mark);
}

}  // namespace

// Lists that an operation does not touch keep the marks they had: operation 2 leaves `a` alone,
// operation 1 leaves `b` and `c` alone. `op` is required for all three operations, though
// operation 3 alone uses it.
void KyrSubdBooleanOperators::AssignVolumeMarks(KyrTopologicalOperator* op, KyrListPtrKyrCell& a,
                                                KyrListPtrKyrCell& b, KyrListPtrKyrCell& c,
                                                int operation) {
  if (!op) KyrSubdBlockThrowInternalError();
  switch (operation) {
    case 2:
      MarkAll(b, KyrSubdBooleanTrue);
      MarkAll(c, KyrSubdBooleanTrue);
      break;
    case 3:
      MarkAll(b, KyrSubdBooleanTrue);
      MarkAll(a, KyrSubdBooleanFalse);
      for (int i = 1; i <= c.Size(); ++i) {
        // Called for its check alone: the toggle goes through the operator on the model cell, so a
        // cell without a live volume raises before it.
        LiveVolumeOf(c[i]);
        op->ToggleSelection(c[i]);
      }
      break;
    case 1:
      MarkAll(a, KyrSubdBooleanFalse);
      break;
    default:
      KyrSubdBlockThrowInternalError();
  }
}

// Sorts the volumes of the lump by mark, taking the dropped ones out on the way, then hands the
// kept ones to one trim of the lump. A lump left without volumes is taken off the body. An error
// midway does not restore the volumes already taken out.
void KyrSubdBooleanOperators::ApplyVolumeMarksToLump(KyrVqBody* body, KyrVqDomain* lump,
                                                     KyrSubdArrayVqEdgeP* nonManifold,
                                                     KyrSubdArrayVqEdgeP* edges,
                                                     KyrCellHashTable* cells, int side,
                                                     int noVolumicSimplification) {
  if (!lump) KyrSubdBlockThrowInternalError();
  if (lump->GetDimension() < 3) return;
  KyrSubdArrayOccurenceP kept(5);
  // Downwards, because RemoveCell shortens the list being walked: with three volumes, taking out
  // number 3 leaves 1 and 2 in their places.
  for (int i = lump->GetNbCellUses(); i >= 1; --i) {
    KyrCell* cell = lump->GetCell(i);
    KyrSubdVolume* volume = LiveVolumeOf(cell);
    const KyrSubdBoolean mark = volume->RetrieveSelection();
    if (mark != KyrSubdBooleanTrue && mark != KyrSubdBooleanFalse)
      KyrSubdBlockThrowInternalError(0x20006);
    // With side 1 the volumes marked -1 stay (the removed part of an operation is built).
    const bool keep = side == 1 ? mark == KyrSubdBooleanFalse : mark == KyrSubdBooleanTrue;
    if (keep) {
      kept.Add(volume);
      continue;
    }
    // The volume itself goes last, as the steps before it still need its composites, its model
    // volume and its cell.
    volume->DestroyComposites(KyrSubdBooleanFalse);
    RemoveVoBContactsOfDeletedVolume(volume->GetVqVolume());
    lump->RemoveCell(cell, 0);
    RemoveOccIfModifiableForBodyTrim(volume, body);
  }
  if (!KyrSubdSession::GetParameters()) KyrSubdBlockThrowInternalError();
  if (kept.GetCount() > 0) {
    KyrSubdArrayOccurenceP rebuilt;
    // The walk ran downwards, so this is the kept volume with the highest index in the lump; it
    // also stays in `kept` with the others.
    KyrSubdVolume* first = kept[0]->CastToVolume();
    if (!first) KyrSubdBlockThrowInternalError();
    first->TrimLumpWithKeptVolumes(body, lump, kept, nonManifold, edges, cells,
                                   noVolumicSimplification, rebuilt);
  }
  if (lump->GetNbCellUses() == 0) {
    if (!body) KyrSubdBlockThrowInternalError();
    // Read before the lump is detached from the body. Without a container the lump is detached and
    // nothing more.
    KyrOrxContainer* container = lump->GetContainer();
    body->RemoveDomain(dynamic_cast<KyrDomain*>(lump->GetInterface()), 0);
    if (container) container->Remove(lump);
  }
}

// Places each volume by the cutting skins first and by the plane when the skins do not know it.
// Left of a skin or a positive distance counts as -1, right or a negative distance as 1, and the
// mark is inverted when that number equals `side`.
void KyrSubdBooleanOperators::CheckPlaneSideOfVolumes(KyrTopologicalOperator* op,
                                                      KyrListPtrKyrCell& cells, int side,
                                                      KyrSubdArrayIntersectionSkinP* skins,
                                                      bool* inverted,
                                                      KyrListPtrKyrCell* unclassified,
                                                      KyrPlane* plane, int planeSide) {
  if (!op) KyrSubdBlockThrowInternalError();
  if (inverted) *inverted = false;
  if (side == 2) {
    // Both sides are kept: the composite volumes are dissolved and nothing is marked.
    for (int i = 1; i <= cells.Size(); ++i) {
      KyrSubdCompositeVolume* composite = KyrSubdGetFirstShellLinkedData(LiveVolumeOf(cells[i]));
      if (!composite) KyrSubdBlockThrowInternalError();
      composite->DissolveOnSide(KyrSubdBooleanFalse, nullptr, nullptr, nullptr);
      delete composite;
    }
    return;
  }
  KyrGeoFactory* factory = ::GetFactory();
  const double tolerance =
      factory ? factory->GetTolerance().GetResolution() : KyrTolerance::Default().GetResolution();
  // The volumes on the left and on the right of the cutting skins.
  KyrSubdArrayOccurenceP left(4);
  KyrSubdArrayOccurenceP right(4);
  // Without skins both arrays stay empty and the volumes go straight to the plane test.
  const int nbSkins = skins ? skins->GetCount() : 0;
  for (int i = 0; i < nbSkins; ++i) {
    KyrSubdIntersectionSkin* skin = (*skins)[i];
    KyrVqShell* shell = skin ? skin->RetrieveShell() : nullptr;
    if (!shell) KyrSubdBlockThrowInternalError();
    shell->IdentifyAdjacentFederators(left, right);
  }
  // Inverts the mark of `volume` when it lies on the side `wrong` of the cut.
  auto decide = [&](KyrSubdVolume* volume, int wrong) {
    // Tested when a volume is decided, so a bad `side` raises nothing while the volumes are all
    // left unclassified.
    if (side != 1 && side != -1) KyrSubdBlockThrowInternalError();
    if (side != wrong) return;
    volume->ToggleSelection();
    if (inverted) *inverted = true;
  };
  for (int i = 1; i <= cells.Size(); ++i) {
    KyrSubdVolume* volume = LiveVolumeOf(cells[i]);
    if (left.Find(volume) >= 0) {
      // A volume that the skins border on both sides has no single side, so it is refused.
      if (right.Find(volume) >= 0) KyrSubdBlockThrowInternalError();
      decide(volume, -1);
      continue;
    }
    if (right.Find(volume) >= 0) {
      decide(volume, 1);
      continue;
    }
    // Without a plane the mark stays as it was, and the caller learns of the volume through
    // `unclassified` if it gave that list.
    if (!plane) {
      if (unclassified) unclassified->Append(cells[i]);
      continue;
    }
    KyrMathVector normal = plane->GetNormal();
    const KyrMathPoint origin = plane->GetOrigin();
    KyrSoftwareConfiguration* configuration = op->GetSoftwareConfiguration();
    const int level =
        configuration ? configuration->GetOrxLevel("Orx_Versionning_SplitByPlane_SideVsShell") : 0;
    // Below this level `planeSide` is not read and the plane's own normal counts. From it on, -1
    // flips the normal: a point 5 above a plane whose unit normal points up gives -5 instead of 5,
    // so it is `side` 1 that inverts the mark, not -1.
    if (level >= KyrOrxVersionLevel_SplitByPlane_SideVsShell) {
      if (planeSide == -1)
        normal = -normal;
      else if (planeSide != 1)
        KyrSubdBlockThrowInternalError();
    }
    KyrMathPoint point;
    volume->PositionPointOnFirstFace(point);
    double distance = (point - origin).Dot(normal);
    if (std::fabs(distance) < tolerance) {
      // The first face touches the plane: a point inside the volume decides.
      if (volume->EvaluateXYZPointInsideShells(point) != KyrSubdBooleanTrue)
        KyrSubdBlockThrowInternalError();
      // `point` now holds the inside point. The tolerance is not applied again: a tiny distance
      // still decides by its sign, and exactly zero raises.
      distance = (point - origin).Dot(normal);
    }
    if (distance > 0)
      decide(volume, -1);
    else if (distance < 0)
      decide(volume, 1);
    else
      KyrSubdBlockThrowInternalError();
  }
}
