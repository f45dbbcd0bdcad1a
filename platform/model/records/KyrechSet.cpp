/*
 * Holds records by reference from Add until Empty, which the destructor also uses.
 */
#include "KyrechSet.h"

#include "KyrError.h"
#include "KyrOrxIndexOutOfRangeError.h"
#include "KyrechAttribute.h"

KyrechSet::KyrechSet(std::string name) : name_(std::move(name)) {}

KyrechSet::~KyrechSet() { Empty(); }

void KyrechSet::Add(KyrechAttribute* record) {
  if (!record) return;
  record->AddRef();
  records_.push_back(record);
}

KyrechAttribute* KyrechSet::Get(int index) const {
  if (index < 0 || index >= Size()) KYR_THROW(KyrOrxIndexOutOfRangeError(index, 0, Size() - 1));
  return records_[index];
}

void KyrechSet::Empty() {
  std::vector<KyrechAttribute*> records;
  // Swapping first leaves the set already empty while records are released, so their destruction
  // cannot reach a stale entry through it.
  records.swap(records_);
  for (KyrechAttribute* record : records) record->Release();
}

