#include "KyrtfoPersistentContext.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxJournalList.h"

KYR_DEFINE_POOL(KyrtfoPersistentContext, kyrorxPoolTEMP, 4)

KyrtfoPersistentContext::KyrtfoPersistentContext(KyrGeoFactory* factory,
                                                 KyrPersistentExtTopOperator* op,
                                                 KyrSoftwareConfiguration* configuration,
                                                 unsigned char attach)
    : KyrtfoContext(factory, nullptr, configuration, attach), persistentOperator_(op) {
  // The operator also becomes the base's extended operator: it needs the persistent operator
  // extension as an extension of a topological operator.
  if (op) KYR_NOT_YET_BUILT("KyrtfoPersistentContext::KyrtfoPersistentContext (persistent operator)");
}

KyrtfoPersistentContext::~KyrtfoPersistentContext() {
  delete bestResultJournal_;
  bestResultJournal_ = nullptr;
  bestResult_ = nullptr;
  fictiveBody_ = nullptr;
  parentContext_ = nullptr;
  persistentOperator_ = nullptr;
}
