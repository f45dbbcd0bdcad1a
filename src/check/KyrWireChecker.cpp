/*
 * Binds the wire checker to its engine extension: the constructor hands the extension to the
 * KyrChecker base, and later calls fetch it back by a checked cast before forwarding to it.
 */
#include "KyrWireChecker.h"

#include "KyrBody.h"
#include "KyrCreateCheckerWithExtension.h"
#include "KyrError.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqWireChecker.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

KyrWireChecker::KyrWireChecker(KyrGeoFactory* factory, KyrTopData* data,
                               KyrVqWireChecker* extension)
    : KyrChecker(factory, data, extension) {}

KyrWireChecker::~KyrWireChecker() = default;

KyrVqWireChecker* KyrWireChecker::GetWireCheckerExtensible() const {
  // The cast gives null both for an absent extension and for one of another kind, so the one test
  // below covers both.
  auto* extension = dynamic_cast<KyrVqWireChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

void KyrWireChecker::SetWireToCheck(KyrWire* wire) {
  // The null test comes first so that a null wire takes the same error path as a wire without
  // implementation.
  KyrVqWire* vq = wire ? KyrOrxTopologyImpl::GetImplementVqWire(wire) : nullptr;
  // A wire without implementation would make the checker check every wire of the body.
  if (!vq) KyrSubdBlockThrowInternalError(0x2000d);
  GetWireCheckerExtensible()->SetWireToCheck(vq);
}

KyrWireChecker* KyrCreateWireChecker(KyrGeoFactory* factory, KyrTopData* data, KyrBody* body) {
  return KyrCreateCheckerWithExtension<KyrWireChecker, KyrVqWireChecker>("KyrCreateWireChecker",
                                                                         factory, data, body);
}
