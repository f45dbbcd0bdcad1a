// The lookups of the model's smart body duplicator: the copies of interface cells and domains,
// and the input objects that were copied.

#include "KyrCell.h"
#include "KyrDomain.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrVqDomain.h"
#include "KyrVqSmartAssociationTable.h"
#include "KyrVqSmartBodyDuplicator.h"
#include "KyrVqTopology.h"

KyrCell* KyrVqSmartBodyDuplicator::GetDuplicatedCellOldVersion(KyrCell* cell) const {
  return GetDuplicatedCell(cell);
}

KyrDomain* KyrVqSmartBodyDuplicator::GetDuplicatedDomain(KyrDomain* domain) const {
  KyrVqTopology* model = domain ? KyrOrxTopologyImpl::GetImplementVqDomain(domain) : nullptr;
  if (!model) return nullptr;
  KyrVqTopology* copy = table_ ? table_->Find(model) : nullptr;
  return static_cast<KyrDomain*>((copy ? copy : model)->GetInterface());
}

void KyrVqSmartBodyDuplicator::GetTouchedCells(KyrListPtrOf<KyrVqTopology>& cells) const {
  cells.RemoveAll();
  for (int i = table_ ? table_->Size() - 1 : -1; i >= 0; --i) cells.Append(table_->GetInput(i));
}
