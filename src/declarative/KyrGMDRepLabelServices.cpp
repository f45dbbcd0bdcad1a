#include "KyrGMDRepLabelServices.h"

#include "KyrError.h"
#include "KyrGMDRepLabelServicesImpl.h"
#include "KyrNotYetBuilt.h"
#include "KyrObjectModel.h"
#include "KyrOrxnull.h"
#include "KyrTopData.h"
#include "KyrtfoCreateInvalidInternalDataError.h"

const KyrOrxVirtualMetaClass* KyrGMDRepLabelServices::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrGMDRepLabelServices",
        KyrTopOperator::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrGMDRepLabelServices::GetMetaClass() const {
  return StaticMetaClass();
}

const char* KyrGMDRepLabelServices::GetDefaultOperatorId() { return "GMDRepLabelServices"; }

KyrGMDRepLabelServices::KyrGMDRepLabelServices(KyrGeoFactory* factory, const KyrTopData* data,
                                               KyrGMDRepLabelServicesImpl* extension)
    : KyrTopOperator(factory, data, KyrBodyFreezeMode_On, extension, GetDefaultOperatorId()) {}

KyrGMDRepLabelServices::~KyrGMDRepLabelServices() = default;

KyrGMDRepLabelServicesImpl* KyrGMDRepLabelServices::GetImpl() const {
  auto* impl = dynamic_cast<KyrGMDRepLabelServicesImpl*>(GetTopExtensible(true));
  if (!impl) {
    KyrOrxnull(__FILE__, __LINE__);
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
  return impl;
}

long KyrGMDRepLabelServices::GetDRepLabelImages(const KyrDRepLabel* label,
                                                KyrGMDRepLabelAssoc*& association) {
  return GetImpl()->GetDRepLabelImages(label, association);
}

void KyrGMDRepLabelServices::WriteOutput(KyrOrxStream& stream) { GetImpl()->WriteOutput(stream); }

bool KyrGMDRepLabelServices::ReadReferenceOutput(KyrOrxStream& stream) {
  return GetImpl()->ReadReferenceOutput(stream);
}

bool KyrGMDRepLabelServices::ValidateOutput() { return GetImpl()->ValidateOutput(); }

bool KyrGMDRepLabelServices::ValidateTopOutput(KyrTopCheckJournal*, KyrOrxOutput&) { return true; }

KyrGMDRepLabelServices* KyrCreateGMDRepLabelServices(KyrGeoFactory* factory, KyrTopData* data,
                                                     const KyrListPtrKyrBody& inputs,
                                                     const KyrListPtrKyrBody& outputs,
                                                     KyrOrxJournalList* journal) {
  if (!journal || !factory || !data || !data->GetSoftwareConfiguration()) {
    KyrOrxnull(__FILE__, __LINE__);
    return nullptr;
  }
  auto* impl = new KyrGMDRepLabelServicesImpl(inputs, outputs, journal,
                                              data->GetSoftwareConfiguration());
  if (!impl) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  return new KyrGMDRepLabelServices(factory, data, impl);
}

KyrGMDRepLabelServices* KyrLoadGMDRepLabelServices(KyrOrxStream&) {
  KYR_NOT_YET_BUILT("KyrLoadGMDRepLabelServices");
}
