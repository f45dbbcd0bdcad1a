#include <cstdint>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"

namespace {
uint32_t TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// The interface of the object of `tag` in `container`, null for tag 0 or when none.
KyrIOrxObject* FindTagged(KyrOrxContainer* container, uint32_t tag) {
  if (!container || tag == 0) return nullptr;
  KyrOrxObject* object = container->FindObjectFromTag(static_cast<int>(tag));
  return object ? object->GetInterface() : nullptr;
}
}  // namespace

void KyrtfoBodyUtil::StreamCell(const KyrIOrxObject* cell, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(cell), "");
}

void KyrtfoBodyUtil::StreamLiveBody(KyrLiveBody* liveBody, KyrOrxStream& stream) {
  stream.WriteBoolean(liveBody != nullptr, "");
  if (!liveBody) return;
  KyrBody* body = liveBody->GetBody();
  if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoBodyUtil", __LINE__));
  stream.WriteULong(TagOf(body), "");
}

KyrLiveBody* KyrtfoBodyUtil::UnStreamLiveBody(KyrOrxStream& stream, KyrOrxContainer* container) {
  bool linked = false;
  stream.ReadBoolean(linked, "");
  if (!linked) return nullptr;
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  KyrIOrxObject* object = FindTagged(container, tag);
  if (!object || !object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)) return nullptr;
  return KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(object));
}

KyrDeclarativeManifold* KyrtfoBodyUtil::UnStreamDeclarativeManifold(KyrOrxStream& stream,
                                                                    KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return dynamic_cast<KyrDeclarativeManifold*>(FindTagged(container, tag));
}
