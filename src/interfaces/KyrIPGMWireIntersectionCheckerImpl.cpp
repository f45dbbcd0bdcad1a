#include "KyrIPGMWireIntersectionCheckerImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMWireIntersectionCheckerImpl, KyrIPGMWireIntersectionChecker,
                    KyrWireIntersectionChecker,
                    KyrIPGMIntersectionCheckerImpl::KyrIPGMIntersectionChecker_MetaClass())

void KyrIPGMWireIntersectionCheckerImpl::SetWiresToCheck(KyrWire* first, KyrWire* second) {
  if (KyrWireIntersectionChecker* op = Handled()) op->SetWiresToCheck(first, second);
}

void KyrIPGMWireIntersectionCheckerImpl::SetSurface(KyrSurface* surface) {
  if (KyrWireIntersectionChecker* op = Handled()) op->SetSurface(surface);
}
