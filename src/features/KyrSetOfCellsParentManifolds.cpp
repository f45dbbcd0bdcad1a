/*
 * Holds output cells next to the parents and journal data they have in common. Merge does not
 * compare the records itself, so IsSame has to be asked first.
 */
#include "KyrSetOfCellsParentManifolds.h"

KYR_DEFINE_POOL(KyrSetOfCellsParentManifolds, kyrorxPoolTEMP, 16)

KyrSetOfCellsParentManifolds::KyrSetOfCellsParentManifolds(KyrSoftwareConfiguration* configuration,
                                                           KyrGeoFactory* factory, KyrCell* cell,
                                                           const KyrListPtrKyrCellManifold& parents,
                                                           unsigned char flag, int value)
    : configuration_(configuration),
      factory_(factory),
      parents_(parents),
      flag_(flag),
      value_(flag != 0 ? value : 0) {
  if (cell != nullptr) cells_.Append(cell);
}

KyrSetOfCellsParentManifolds::~KyrSetOfCellsParentManifolds() {
  configuration_ = nullptr;
  factory_ = nullptr;
  cells_.RemoveAll();
  parents_.RemoveAll();
}

bool KyrSetOfCellsParentManifolds::IsSame(const KyrSetOfCellsParentManifolds& other) const {
  // The cells and the factory play no part in the comparison.
  if (parents_.Size() != other.parents_.Size() || flag_ != other.flag_) return false;
  if (flag_ != 0 && value_ != other.value_) return false;
  // Order does not matter: {A, B} equals {B, A}. As the sizes agree, looking one way is enough for
  // lists without repeated parents.
  for (int i = 1; i <= other.parents_.Size(); ++i)
    if (other.parents_[i] == nullptr || parents_.Locate(other.parents_[i]) == 0) return false;
  return true;
}

void KyrSetOfCellsParentManifolds::Merge(KyrSetOfCellsParentManifolds& other) {
  cells_.Append(other.cells_);
  // Emptied so that no cell stays in two records; `other` must therefore be a different record.
  other.cells_.RemoveAll();
}
