#pragma once

#include "KyrIPGMIntersectionChecker.h"

class KyrShell;
class KyrVolume;

/// The interface of the check of intersections of shells (identifier
/// "IID_KyrIPGMShellIntersectionChecker").
class KyrIPGMShellIntersectionChecker : public KyrIPGMIntersectionChecker {
 public:
  virtual void SetShellsToCheck(KyrShell* first, KyrShell* second) = 0;
  virtual void SetVolumeToCheck(KyrVolume* volume) = 0;
  virtual void SetListOfRestrictedFaces(KyrListPtrKyrFace& faces) = 0;
  virtual void SetOnlyDisjoinFaces(unsigned char only) = 0;
};
