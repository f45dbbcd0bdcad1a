#pragma once

#include "KyrIPGMIntersectionCheckerImpl.h"
#include "KyrIPGMShellIntersectionChecker.h"
#include "KyrShellIntersectionChecker.h"

/// The interface object of KyrIPGMShellIntersectionChecker over a KyrShellIntersectionChecker: the
/// operations of the intersection checker interface and its own, each forwarding to the checker.
class KyrIPGMShellIntersectionCheckerImpl final
    : public KyrIPGMIntersectionCheckerItfImpl<KyrIPGMShellIntersectionChecker,
                                               KyrShellIntersectionChecker> {
  KYR_ITF_IMPL_MEMBERS(KyrIPGMShellIntersectionCheckerImpl, KyrIPGMShellIntersectionChecker,
                       KyrShellIntersectionChecker)

 public:
  void SetShellsToCheck(KyrShell* first, KyrShell* second) override;
  void SetVolumeToCheck(KyrVolume* volume) override;
  void SetListOfRestrictedFaces(KyrListPtrKyrFace& faces) override;
  void SetOnlyDisjoinFaces(unsigned char only) override;
};
