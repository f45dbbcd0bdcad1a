/*
 * Passes the faces or the shell to check from the public topology objects to the checker's
 * extension, which works on their implementations. The setters reach the extension through
 * GetFaceCheckerExtensible, so a missing extension raises the same internal error as a null
 * argument.
 */
#include "KyrFaceChecker.h"

#include "KyrBody.h"
#include "KyrCreateCheckerWithExtension.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrShell.h"
#include "KyrSubdInternalError.h"
#include "KyrTopTools.h"
#include "KyrVqFaceChecker.h"
#include "KyrVq_NOrx.h"

KyrFaceChecker::KyrFaceChecker(KyrGeoFactory* factory, KyrTopData* data,
                               KyrVqFaceChecker* extension)
    : KyrChecker(factory, data, extension) {}

KyrFaceChecker::~KyrFaceChecker() = default;

KyrVqFaceChecker* KyrFaceChecker::GetFaceCheckerExtensible() const {
  // The cast gives null both for no extension and for one of another type, and both end in the
  // error below.
  auto* extension = dynamic_cast<KyrVqFaceChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

void KyrFaceChecker::SetFaceToCheck(KyrFace* face) {
  if (!face) KyrSubdBlockThrowInternalError(0x2000d);
  GetFaceCheckerExtensible()->SetFaceToCheck(KyrOrxTopologyImpl::GetImplementVqFace(face));
}

void KyrFaceChecker::SetShellToCheck(KyrShell* shell) {
  KyrVqShell* vq = shell ? KyrOrxTopologyImpl::GetImplementVqShell(shell) : nullptr;
  // A shell without implementation would make the checker check every shell of the body.
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  GetFaceCheckerExtensible()->SetShellToCheck(vq);
}

KyrFaceChecker* KyrCreateFaceChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  // Refusal is a null return, not an error, so callers must test the result. A null body skips
  // this test and goes on to the template.
  if (body && KyrTopTools::IsAOrxPolyhedralTopology(body)) return nullptr;
  return KyrCreateCheckerWithExtension<KyrFaceChecker, KyrVqFaceChecker>("KyrCreateFaceChecker",
                                                                         factory, data, body);
}
