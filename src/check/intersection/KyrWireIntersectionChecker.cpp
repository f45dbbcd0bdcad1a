#include "KyrWireIntersectionChecker.h"

#include "KyrBody.h"
#include "KyrCreateCheckerWithExtension.h"
#include "KyrError.h"
#include "KyrObjectModel.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrSubdInternalError.h"
#include "KyrVqWire.h"
#include "KyrVqWireIntersectionChecker.h"
#include "KyrVq_NOrx.h"
#include "KyrWire.h"

KyrWireIntersectionChecker::KyrWireIntersectionChecker(KyrGeoFactory* factory, KyrTopData* data,
                                                       KyrVqWireIntersectionChecker* extension)
    : KyrIntersectionChecker(factory, data, extension) {}

KyrWireIntersectionChecker::~KyrWireIntersectionChecker() = default;

const KyrOrxVirtualMetaClass* KyrWireIntersectionChecker::StaticMetaClass() {
  static const KyrOrxVirtualMetaClass* meta = nullptr;
  if (!meta)
    meta = new KyrOrxVirtualMetaClass(
        "KyrWireIntersectionChecker",
        KyrIntersectionChecker::StaticMetaClass());  // kept until the process ends
  return meta;
}

const KyrOrxVirtualMetaClass* KyrWireIntersectionChecker::GetMetaClass() const {
  return StaticMetaClass();
}

KyrVqWireIntersectionChecker* KyrWireIntersectionChecker::GetWireIntersectionCheckerExtensible()
    const {
  auto* extension = dynamic_cast<KyrVqWireIntersectionChecker*>(GetTopExtensible(false));
  if (!extension) KyrSubdBlockThrowInternalError(0x2000d);
  return extension;
}

void KyrWireIntersectionChecker::SetWiresToCheck(KyrWire* first, KyrWire* second) {
  if (!first) KyrSubdBlockThrowInternalError(0x2000d);
  GetWireIntersectionCheckerExtensible()->SetWiresToCheck(
      KyrOrxTopologyImpl::GetImplementVqWire(first),
      second ? KyrOrxTopologyImpl::GetImplementVqWire(second) : nullptr);
}

void KyrWireIntersectionChecker::SetSurface(KyrSurface* surface) {
  GetWireIntersectionCheckerExtensible()->SetSurface(surface);
}

KyrWireIntersectionChecker* KyrCreateWireIntersectionChecker(KyrGeoFactory* factory,
                                                             KyrTopData* data, KyrBody* body) {
  return KyrCreateCheckerWithExtension<KyrWireIntersectionChecker, KyrVqWireIntersectionChecker>(
      "KyrCreateWireIntersectionChecker", factory, data, body);
}
