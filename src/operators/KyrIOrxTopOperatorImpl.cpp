#include "KyrIOrxTopOperatorImpl.h"

#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrTopOperator.h"

const KyrOrxItfMetaClass* KyrIOrxTopOperatorImpl::GetItfMetaClass() {
  // The root makers of the operator interfaces are written with the operator framework.
  static const KyrOrxItfMetaClass meta(KyrOrxInterfaceId("KyrIOrxTopOperator"),
                                       KyrOrxPlatformItfMetaClass("KyrIOrxOperator"),
                                       KyrTopOperator::StaticMetaClass(), nullptr, nullptr);
  return &meta;
}
