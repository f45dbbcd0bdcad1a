#include "KyrTopOperator.h"

#include "KyrObjectModel.h"

KyrTopOperator::KyrTopOperator(const char* identifier, const KyrTopData& data)
    : KyrOrxOperator(identifier, data.GetSoftwareConfiguration()), topData_(data) {}

KyrTopOperator::~KyrTopOperator() = default;

void KyrTopOperator::GetTopData(KyrTopData& data) const { data = topData_; }

KyrTopOperator* KyrTopOperator::IsTopological() { return this; }

const KyrOrxVirtualMetaClass* KyrTopOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)  // kept until the process ends
    meta = new KyrOrxVirtualMetaClass("KyrTopOperator", KyrOrxVirtualMetaClass::OrxVirtual());
  return meta;
}
