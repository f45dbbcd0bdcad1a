#include "KyrSimplifyOperator.h"

#include "KyrObjectModel.h"
#include "KyrOrxAttrId.h"
#include "KyrTopOperator.h"

const KyrOrxVirtualMetaClass* KyrSimplifyOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrSimplifyOperator", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrString KyrSimplifyOperator::_OperatorId("SimplifyOperator");

namespace {
const int gFirstAttributeKey = KyrGiveUniqueAttributeKey();
const int gSecondAttributeKey = KyrGiveUniqueAttributeKey();
}  // namespace

int KyrSimplifyOperator::GetFirstAttributeKey() { return gFirstAttributeKey; }
int KyrSimplifyOperator::GetSecondAttributeKey() { return gSecondAttributeKey; }
