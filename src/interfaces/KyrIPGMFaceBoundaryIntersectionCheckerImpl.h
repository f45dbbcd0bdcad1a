#pragma once

#include "KyrFaceBoundaryIntersectionChecker.h"
#include "KyrIPGMFaceBoundaryIntersectionChecker.h"
#include "KyrIPGMIntersectionCheckerImpl.h"

/// The interface object of KyrIPGMFaceBoundaryIntersectionChecker over a
/// KyrFaceBoundaryIntersectionChecker: the operations of the intersection checker interface and its
/// own, each forwarding to the checker.
class KyrIPGMFaceBoundaryIntersectionCheckerImpl final
    : public KyrIPGMIntersectionCheckerItfImpl<KyrIPGMFaceBoundaryIntersectionChecker,
                                               KyrFaceBoundaryIntersectionChecker> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMFaceBoundaryIntersectionCheckerImpl,
                       KyrIPGMFaceBoundaryIntersectionChecker, KyrFaceBoundaryIntersectionChecker)

 public:
  void SetFaceToCheck(KyrFace* face) override;
  void SetShellToCheck(KyrShell* shell) override;
};
