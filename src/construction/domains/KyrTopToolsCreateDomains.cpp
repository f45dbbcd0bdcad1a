/*
 * Provides the shared base of the create-domains tool: its meta-class and two constructors. Both
 * constructors fix the same freeze mode and operator identifier and give the base operator a new
 * extension, differing only in whether topological data or a journal is passed on.
 */
#include "KyrTopToolsCreateDomains.h"

#include "KyrExtTopToolsCreateDomains.h"
#include "KyrObjectModel.h"
#include "KyrTopData.h"
#include "KyrTopOperator.h"
#include "KyrVqTopToolsCreateDomains.h"

const KyrOrxVirtualMetaClass* KyrTopToolsCreateDomains::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  // The parent meta-class is requested while this one is being built, so it exists before the
  // child refers to it.
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrTopToolsCreateDomains",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrTopToolsCreateDomains::KyrTopToolsCreateDomains_MetaClass() {
  return StaticMetaClass();
}

const KyrOrxVirtualMetaClass* KyrTopToolsCreateDomains::GetMetaClass() const {
  return StaticMetaClass();
}

KyrTopToolsCreateDomains::KyrTopToolsCreateDomains(KyrGeoFactory* factory, const KyrTopData& data)
    : KyrTopOperator(factory, &data, KyrBodyFreezeMode_On, new KyrExtTopToolsCreateDomains(),
                     KyrVqTopToolsCreateDomains::kOperatorId) {}

KyrTopToolsCreateDomains::KyrTopToolsCreateDomains(KyrGeoFactory* factory,
                                                   KyrOrxJournalList* journal)
    : KyrTopOperator(factory, journal, KyrBodyFreezeMode_On, new KyrExtTopToolsCreateDomains(),
                     KyrVqTopToolsCreateDomains::kOperatorId) {}
