#pragma once

#include "KyrIPGMIntersectionCheckerImpl.h"
#include "KyrIPGMWireIntersectionChecker.h"
#include "KyrWireIntersectionChecker.h"

/// The interface object of KyrIPGMWireIntersectionChecker over a KyrWireIntersectionChecker: the
/// operations of the intersection checker interface and its own, each forwarding to the checker.
class KyrIPGMWireIntersectionCheckerImpl final
    : public KyrIPGMIntersectionCheckerItfImpl<KyrIPGMWireIntersectionChecker,
                                               KyrWireIntersectionChecker> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMWireIntersectionCheckerImpl, KyrIPGMWireIntersectionChecker,
                       KyrWireIntersectionChecker)

 public:
  void SetWiresToCheck(KyrWire* first, KyrWire* second) override;
  void SetSurface(KyrSurface* surface) override;
};
