/*
 * Forwards the shells, volume and restricted faces to the KyrVqShellIntersectionChecker extension,
 * checking the arguments first, and makes the checker together with that extension. Faces are
 * turned into the engine's own face objects on the way. The creation function at the end turns
 * polyhedral bodies away before anything is made.
 */
#include "KyrShellIntersectionChecker.h"

#include "KyrBody.h"
#include "KyrCreateCheckerWithExtension.h"
#include "KyrError.h"
#include "KyrFace.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdArrayFaceP.h"
#include "KyrSubdFaceSurface.h"
#include "KyrSubdInternalError.h"
#include "KyrTopTools.h"
#include "KyrVqFace.h"
#include "KyrVqShellIntersectionChecker.h"
#include "KyrVq_NOrx.h"

KyrShellIntersectionChecker::KyrShellIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                                                         KyrVqShellIntersectionChecker* extension)
    : KyrIntersectionChecker(factory, data, extension) {}

KyrShellIntersectionChecker::~KyrShellIntersectionChecker() = default;

const KyrOrxVirtualMetaClass* KyrShellIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrShellIntersectionChecker",
        KyrIntersectionChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrShellIntersectionChecker::GetMetaClass() const {
  return StaticMetaClass();
}

KyrVqShellIntersectionChecker* KyrShellIntersectionChecker::GetShellIntersectionCheckerExtensible()
    const {
  // The base class only guarantees an intersection checker's extension; this narrower cast also
  // refuses one that is not for shells, with the same error code.
  auto* extension = dynamic_cast<KyrVqShellIntersectionChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

void KyrShellIntersectionChecker::SetShellsToCheck(KyrShell* first, KyrShell* second) {
  // Tested before the extension is fetched, so a null first shell raises without changing what was
  // set earlier; a null second one is passed on.
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  GetShellIntersectionCheckerExtensible()->SetShellsToCheck(first, second);
}

void KyrShellIntersectionChecker::SetVolumeToCheck(KyrVolume* volume) {
  if (!volume) KyrSubdBlockThrowInternalError(0x2000d);
  GetShellIntersectionCheckerExtensible()->SetVolumeToCheck(volume);
}

void KyrShellIntersectionChecker::SetListOfRestrictedFaces(KyrListPtrKyrFace& faces) {
  // The engine array is filled completely before it is handed over, so a bad face anywhere in the
  // list raises while the extension still has its former restriction. An empty list reaches the
  // extension as an empty array.
  KyrSubdArrayFaceP engineFaces;
  for (int i = 1; i <= faces.Size(); ++i) {
    KyrFace* face = faces[i];
    KyrVqFace* vq = face ? KyrOrxTopologyImpl::GetImplementVqFace(face) : nullptr;
    if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
    engineFaces.Add(vq->GetSubdFace());
  }
  GetShellIntersectionCheckerExtensible()->SetListOfRestrictedFaces(engineFaces);
}

void KyrShellIntersectionChecker::SetOnlyDisjoinFaces(unsigned char only) {
  // A byte of 2 counts as true here, whereas the modes of the base class that go through FromByte
  // refuse it.
  GetShellIntersectionCheckerExtensible()->SetOnlyDisjoinFaces(only ? KyrSubdBooleanTrue
                                                                    : KyrSubdBooleanFalse);
}

KyrShellIntersectionChecker* KyrCreateShellIntersectionChecker(KyrGeoFactory* factory,
                                                               KyrTopData* data, KyrBody* body) {
  // A null body skips the polyhedral test and goes on to the shared creation function.
  if (body && KyrTopTools::IsAOrxPolyhedralTopology(body)) return nullptr;
  return KyrCreateCheckerWithExtension<KyrShellIntersectionChecker, KyrVqShellIntersectionChecker>(
      "KyrCreateShellIntersectionChecker", factory, data, body);
}
