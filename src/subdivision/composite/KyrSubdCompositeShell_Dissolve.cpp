// Dissolution of composite shells into their model shells, internal walls and destruction.

#include "KyrCellHashTable.h"
#include "KyrNotYetBuilt.h"
#include "KyrSubdComponentShell.h"
#include "KyrSubdCompositeShell.h"
#include "KyrSubdCompositeVolume.h"
#include "KyrSubdInternalError.h"
#include "KyrVqShell.h"

// The arguments are checked first: a side other than 1 or -1, or only one of the edge list and
// the cell table on side -1, is refused before anything changes.
void KyrSubdCompositeShell::DissolveOnSide(KyrSubdBoolean side, KyrSubdArrayVqEdgeP*,
                                           KyrSubdArrayVqEdgeP* edges, KyrCellHashTable* cells,
                                           int) {
  if (side != KyrSubdBooleanTrue && side != KyrSubdBooleanFalse)
    KyrSubdBlockThrowInternalError(0x20006);
  if (side == KyrSubdBooleanFalse && (edges == nullptr) != (cells == nullptr))
    KyrSubdBlockThrowInternalError();
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::DissolveOnSide");
}

void KyrSubdCompositeShell::TreatBoundarySkins() {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::TreatBoundarySkins");
}

// Without skins to simplify there is nothing to count, and no table is made.
KyrCellHashTable* KyrSubdCompositeShell::BuildSimplificationTable(KyrCellHashTable*) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::BuildSimplificationTable");
  return nullptr;
}

void KyrSubdCompositeShell::CollectScarClasses(KyrSubdArrayVqEdgeP&) {
  if (!_Shell) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::CollectScarClasses");
}

// The simplification runs only on a shell read through itself, with cells to simplify.
void KyrSubdCompositeShell::SimplifyCells(KyrCellHashTable* cells) {
  if (!cells || cells->Size() == 0 || _FaceSource != 1) return;
  KYR_NOT_YET_BUILT("KyrSubdCompositeShell::SimplifyCells");
}

void KyrSubdCompositeShell::MarkSkinsToSimplify(KyrSubdArrayIntersectionSkinP&) {
  if (!_Volume) KyrSubdBlockThrowInternalError();
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::MarkSkinsToSimplify");
}

void KyrSubdCompositeShell::Destroy(KyrSubdBoolean) {
  if (KyrSubdCompositeVolume* volume = _Volume) {
    volume->Isolate();
    delete volume;
  }
  if (_Components.GetCount() > 0) KYR_NOT_YET_BUILT("KyrSubdCompositeShell::Destroy");
  if (_Shell) {
    if (_Shell->GetComposite() != this) KyrSubdBlockThrowInternalError(0x2000c);
    _Shell->SetComposite(nullptr);
    _Shell = nullptr;
  }
}
