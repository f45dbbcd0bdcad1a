/*
 * Ties a configuration, a cell manifold group and an owner to the instances specification found
 * through the group's manifold attribute. The constructor throws when there is no such
 * specification, so a finished object has one. The configuration alone is reference counted here:
 * taken in the constructor, given back in the destructor.
 */
#include "KyrInstancesNavigator.h"

#include "KyrError.h"
#include "KyrInstancesManifoldDefinitionAttribute.h"
#include "KyrNotYetBuilt.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopObjInternalError.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrManifoldGroups.h"

KYR_DEFINE_POOL(KyrInstancesNavigator, kyrorxPoolTEMP, 32)

KyrInstancesNavigator::KyrInstancesNavigator(KyrSoftwareConfiguration* configuration,
                                             KyrCellManifoldGroup* group,
                                             KyrCellManifoldGroupNavigator* owner)
    : configuration_(configuration), group_(group), owner_(owner) {
  if (configuration_) configuration_->AddRef();
  KyrManifoldAttribute* attribute = group_ ? group_->GetManifoldAttribute() : nullptr;
  specification_ = attribute ? attribute->GetAsInstancesManifoldSpecificationAttribute() : nullptr;
  if (!specification_) {
    // A constructor that throws never reaches its destructor, so the reference taken above must be
    // given back here.
    if (configuration_) configuration_->Release();
    configuration_ = nullptr;
    KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  }
}

KyrInstancesNavigator::~KyrInstancesNavigator() {
  if (configuration_) configuration_->Release();
}

long KyrInstancesNavigator::CheckModel(int& errors, KyrOrxOutput*) {
  try {
    KYR_NOT_YET_BUILT("KyrInstancesNavigator::CheckModel (the instances check)");
  } catch (KyrError& error) {
    // The not-yet-built error goes on to the caller. Any other error is flushed and counted as 1
    // only when the count was 0, so a count of 3 stays 3.
    if (KyrTopObjInternalError::IsNotYetBuilt(error)) throw;
    error.Flush();
    if (errors == 0) errors = 1;
  }
  return 0;
}
