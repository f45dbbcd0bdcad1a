#pragma once

#include "KyrIPGMIntersectionChecker.h"

class KyrFace;
class KyrShell;

/// The interface of the check of the boundaries of faces (identifier
/// "IID_KyrIPGMFaceBoundaryIntersectionChecker").
class KyrIPGMFaceBoundaryIntersectionChecker : public KyrIPGMIntersectionChecker {
 public:
  virtual void SetFaceToCheck(KyrFace* face) = 0;
  virtual void SetShellToCheck(KyrShell* shell) = 0;
};
