// Dissolution of composite shells into their model shells, internal walls and destruction.

#include "KyrCellHashTable.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrVqShell.h"

#define KYR_COMPOSITE_SKIN_WORK(member) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::" member)

// The arguments are checked first: a side other than 1 or -1, or only one of the edge list and
// the cell table on side -1, is refused before anything changes.
void KyrSubdCompositeShell::DissolveOnSide(KyrSubdBoolean side, KyrSubdArrayVqEdgeP*,
                                           KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells,
                                           int) {
  if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  if (side == KyrSubdBooleanFalse && (edges == nullptr) != (cells == nullptr))
    KyrSubdBlockThrowInternalError();
  KYR_COMPOSITE_SKIN_WORK("DissolveOnSide");
}

void KyrSubdCompositeShell::TreatBoundarySkins() {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_COMPOSITE_SKIN_WORK("TreatBoundarySkins");
}

// Without skins to simplify there is nothing to count, and no table is made.
KyrCellHashTable* KyrSubdCompositeShell::BuildSimplificationTable(KyrCellHashTable*) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_COMPOSITE_SKIN_WORK("BuildSimplificationTable");
  return nullptr;
}

void KyrSubdCompositeShell::CollectScarClasses(KyrSubdArrayVqEdgeP&) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_COMPOSITE_SKIN_WORK("CollectScarClasses");
}

// The simplification runs only on a shell read through itself, with cells to simplify.
void KyrSubdCompositeShell::SimplifyCells(KyrCellHashTable* cells) {
  if (!cells || cells->Size() == 0 || _FaceSource != 1) return;
  KYR_COMPOSITE_SKIN_WORK("SimplifyCells");
}

void KyrSubdCompositeShell::MarkSkinsToSimplify(KyrSubdArrayIntersectionSkinP&) {
  if (!_Volume) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_COMPOSITE_SKIN_WORK("MarkSkinsToSimplify");
}

void KyrSubdCompositeShell::Destroy(KyrSubdBoolean) {
  if (KyrSubdCompositeVolume* volume = _Volume) {
    volume->Isolate();
    delete volume;
  }
  if (_Components.GetCount() > 0) KYR_COMPOSITE_SKIN_WORK("Destroy");
  if (_Shell) {
    if (_Shell->GetComposite() != this) KyrSubdBlockThrowInternalError(0x2000c);
    _Shell->SetComposite(nullptr);
    _Shell = nullptr;
  }
}
