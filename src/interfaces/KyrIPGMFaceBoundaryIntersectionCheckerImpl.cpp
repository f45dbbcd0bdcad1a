/*
 * Forwards the face or shell to check to the handled checker and does nothing without one. The
 * parent meta class is that of KyrIPGMIntersectionChecker, which mirrors the template base in the
 * header.
 */
#include "KyrIPGMFaceBoundaryIntersectionCheckerImpl.h"

KYR_ITF_IMPL_DEFINE(KyrIPGMFaceBoundaryIntersectionCheckerImpl,
                    KyrIPGMFaceBoundaryIntersectionChecker, KyrFaceBoundaryIntersectionChecker,
                    KyrIPGMIntersectionCheckerImpl::KyrIPGMIntersectionChecker_MetaClass())

void KyrIPGMFaceBoundaryIntersectionCheckerImpl::SetFaceToCheck(KyrFace* face) {
  if (KyrFaceBoundaryIntersectionChecker* op = Handled()) op->SetFaceToCheck(face);
}

void KyrIPGMFaceBoundaryIntersectionCheckerImpl::SetShellToCheck(KyrShell* shell) {
  if (KyrFaceBoundaryIntersectionChecker* op = Handled()) op->SetShellToCheck(shell);
}
