/*
 * Supplies the wire-prolonging tool's base construction and a meta-class shared by its instances,
 * while the actual prolongation is left to derived classes.
 */
#include "KyrExtrapolTool.h"

#include "KyrObjectModel.h"
#include "KyrOrxnull.h"

KyrExtrapolTool::KyrExtrapolTool(KyrGeoFactory* factory, const KyrTopData* data)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, nullptr) {}

const KyrOrxVirtualMetaClass* KyrExtrapolTool::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  // Later calls return the same pointer, so it can serve as the class's identity.
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrExtrapolTool", KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrExtrapolTool::GetMetaClass() const { return StaticMetaClass(); }

int KyrExtrapolTool::Run() {
  KyrOrxnull("KyrExtrapolTool", __LINE__);
  return 1;
}
