// The wire healer: the public class and its creation function.

#include "KyrTopWireHealerOperator.h"

#include "KyrBodyFreezeMode.h"
#include "KyrObjectModel.h"
#include "KyrTopWireHealerOperatorOrx.h"

KyrTopWireHealerOperator::KyrTopWireHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrTopWireHealerOperatorOrx::kOperatorId) {}

const KyrOrxVirtualMetaClass* KyrTopWireHealerOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopWireHealerOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopWireHealerOperator::KyrTopWireHealerOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopWireHealerOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopWireHealerOperator* KyrCreateWireHealerOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body) {
  return new KyrTopWireHealerOperatorOrx(factory, data, body);
}
