/*
 * Supplies what the splitter-prolonging tools have in common: construction over the topological
 * operator, with the caller's extension passed through, and one shared meta-class.
 */
#include "KyrExtrapolationToolsForSplit.h"

#include "KyrObjectModel.h"

KyrExtrapolationToolsForSplit::KyrExtrapolationToolsForSplit(KyrGeoFactory* factory,
                                                             const KyrTopData* data,
                                                             KyrExtTopOperator* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension) {}

const KyrOrxVirtualMetaClass* KyrExtrapolationToolsForSplit::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass("KyrExtrapolationToolsForSplit",
                                      KyrTopOperator::StaticMetaClass());  // kept for the process
  return meta;
}

// A derived class that does not override this answers with this class's meta-class, not one of its
// own.
const KyrOrxVirtualMetaClass* KyrExtrapolationToolsForSplit::GetMetaClass() const {
  return StaticMetaClass();
}
