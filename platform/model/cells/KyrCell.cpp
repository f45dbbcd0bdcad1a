/*
 * Creates the cell's meta object on first request and forwards attribute reads, writes and
 * removals to the implementation object that Holder looks up afresh on each call, keeping no
 * pointer to it in between.
 */
#include "KyrCell.h"

#include "KyrMetaClass.h"
#include "KyrOrxRawAttribute.h"
#include "KyrOrxnull.h"

const KyrMetaClass* KyrCell::MetaObject() {
  static const KyrMetaClass* meta = fct_RetrieveInterfaceMetaObject(
      KyrGUID::FromName("IID_KyrCell"), "KyrCell", KyrTopology::MetaObject());
  return meta;
}

namespace {
// The implementation object that holds the cell's attributes (type code 1: any object).
KyrOrxObject* Holder(const KyrCell* cell) { return cell->GetImplementationForType(1); }
}  // namespace

const unsigned char* KyrCell::GetAttribute(int key) const {
  return KyrOrxGetRawAttribute(Holder(this), key);
}

void KyrCell::PutAttribute(int key, const void* data, int size) {
  KyrOrxObject* impl = Holder(this);
  // Without a holder the write ends after the report: nothing is stored, and the caller gets no
  // status.
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    return;
  }
  KyrOrxPutRawAttribute(impl, key, data, size);
}

bool KyrCell::DeleteAttribute(int key) { return KyrOrxRemoveRawAttribute(Holder(this), key); }

unsigned char KyrCell::IsCandidateForReporting(KyrBody*) { return 0; }
