/*
 * Passes the face or shell to be checked from the caller's topology objects on to the extension.
 * Each setter first converts its argument to the implementation object, then reaches the extension
 * through one typed accessor, so a bad argument and a missing extension raise the same internal
 * error 0x2000d.
 */
#include "KyrFaceBoundaryIntersectionChecker.h"

#include "KyrBody.h"
#include "KyrCreateCheckerWithExtension.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrVqFaceBoundaryIntersectionChecker.h"
#include "KyrVq_NOrx.h"

KyrFaceBoundaryIntersectionChecker::KyrFaceBoundaryIntersectionChecker(
    KyrGeoFactory* factory, KyrTopData* data, KyrVqFaceBoundaryIntersectionChecker* extension)
    : KyrIntersectionChecker(factory, data, extension) {}

KyrFaceBoundaryIntersectionChecker::~KyrFaceBoundaryIntersectionChecker() = default;

const KyrOrxVirtualMetaClass* KyrFaceBoundaryIntersectionChecker::StaticMetaClass() {
  // Null is a constant initialiser, so the pointer is ready even if the first call comes during
  // another file's load-time start-up.
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrFaceBoundaryIntersectionChecker",
        KyrIntersectionChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrFaceBoundaryIntersectionChecker::GetMetaClass() const {
  return StaticMetaClass();
}

KyrVqFaceBoundaryIntersectionChecker*
KyrFaceBoundaryIntersectionChecker::GetFaceBoundaryCheckerExtensible() const {
  // The cast gives null both for no extension and for one of another type, so the test below
  // covers both.
  auto* extension = dynamic_cast<KyrVqFaceBoundaryIntersectionChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

void KyrFaceBoundaryIntersectionChecker::SetFaceToCheck(KyrFace* face) {
  // A null face skips the conversion and fails the same test as a face without an implementation.
  KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  GetFaceBoundaryCheckerExtensible()->SetFaceToCheck(vq);
}

void KyrFaceBoundaryIntersectionChecker::SetShellToCheck(KyrShell* shell) {
  KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  // Thrown before the extension is touched, so a refused shell leaves its earlier setting as it
  // was.
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  GetFaceBoundaryCheckerExtensible()->SetShellToCheck(vq);
}

KyrFaceBoundaryIntersectionChecker* KyrCreateFaceBoundaryIntersectionChecker(KyrGeoFactory* factory,
                                                                             KyrTopData* data,
                                                                             KyrBody* body) {
  // The body goes only to this helper, as the operator's constructor takes none.
  return KyrCreateCheckerWithExtension<KyrFaceBoundaryIntersectionChecker,
                                       KyrVqFaceBoundaryIntersectionChecker>(
      "KyrCreateFaceBoundaryIntersectionChecker", factory, data, body);
}
