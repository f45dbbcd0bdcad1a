#include "KyrIPGMTopOperatorImpl.h"

#include "KyrObjectModel.h"
#include "KyrOrxPlatformInterfaces.h"
#include "KyrTopOperator.h"

const KyrOrxItfMetaClass* KyrIPGMTopOperatorImpl::GetItfMetaClass() {
  // The root makers of the operator interfaces are written with the operator framework.
  static const KyrOrxItfMetaClass meta(KyrOrxInterfaceId("KyrIPGMTopOperator"),
                                       KyrOrxPlatformItfMetaClass("KyrIPGMOperator"),
                                       KyrTopOperator::StaticMetaClass(), nullptr, nullptr);
  return &meta;
}
