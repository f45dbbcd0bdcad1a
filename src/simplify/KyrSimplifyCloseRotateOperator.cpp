#include "KyrSimplifyCloseRotateOperator.h"

#include "KyrNotYetBuilt.h"
#include "KyrOrxnull.h"

KyrSimplifyCloseRotateOperator::KyrSimplifyCloseRotateOperator(
    KyrGeoFactory* factory, const KyrTopData* data, KyrBody* body_, KyrDomain* domain_,
    KyrOrxJournalList* modificationJournal_, short level_, unsigned char tolerant_)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On),
      body(body_),
      domain(domain_),
      modificationJournal(modificationJournal_),
      level(level_),
      tolerant(tolerant_) {}

KyrSimplifyCloseRotateOperator::~KyrSimplifyCloseRotateOperator() {
  body = nullptr;
  domain = nullptr;
  modificationJournal = nullptr;
  equivalenceClasses = nullptr;
}

void KyrSimplifyCloseRotateOperator::SimplifyGroups(KyrRawCollPV* groups,
                                                    KyrCellTagHashTable* vanishing,
                                                    KyrSimplifyEquivalenceClasses* classes) {
  (void)groups;
  (void)vanishing;
  if (tolerant && !classes) KyrOrxnull(__FILE__, __LINE__);
  if (classes) equivalenceClasses = classes;
  KYR_NOT_YET_BUILT("KyrSimplifyCloseRotateOperator::SimplifyGroups");
}
