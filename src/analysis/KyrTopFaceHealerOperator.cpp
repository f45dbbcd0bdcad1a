// The face healer: the public class and its creation function.

#include "KyrTopFaceHealerOperator.h"

#include "KyrBodyFreezeMode.h"
#include "KyrObjectModel.h"
#include "KyrTopFaceHealerOperatorOrx.h"

// The operator id is a static constant of the derived class, so it can be used here, before the
// derived object exists.
KyrTopFaceHealerOperator::KyrTopFaceHealerOperator(KyrGeoFactory* factory, const KyrTopData* data,
                                                   KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension,
                     KyrTopFaceHealerOperatorOrx::kOperatorId) {}

// The first call builds the object and later calls return the same address.
const KyrOrxVirtualMetaClass* KyrTopFaceHealerOperator::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopFaceHealerOperator",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopFaceHealerOperator::KyrTopFaceHealerOperator_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopFaceHealerOperator::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopFaceHealerOperator* KyrCreateFaceHealerOperator(KyrGeoFactory* factory, KyrTopData* data,
                                                      KyrBody* body) {
  // The caller sees only the public type. The checks on factory and body happen while the
  // implementation is constructed, in KyrHealerOperatorSteps::BodyToHeal.
  return new KyrTopFaceHealerOperatorOrx(factory, data, body);
}
