// The records of bodies and groups: objects written as their tags, read back by tag.

#include <cstdint>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifoldGroups.h"

namespace {
uint32_t TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// The interface of the object tagged `tag` in `container` (the stream's factories when null).
KyrIOrxObject* ObjectOfTag(KyrOrxStream& stream, KyrGeoFactory* container, uint32_t tag) {
  if (tag == 0 || tag > INT32_MAX) return nullptr;
  KyrOrxObject* object = container ? container->FindObjectFromTag(static_cast<int>(tag))
                                   : stream.GetImpl()->ExtFindObjectFromTag(static_cast<int>(tag));
  return object ? object->GetInterface() : nullptr;
}
}  // namespace

void KyrtfoBodyUtil::StreamLiveBody(KyrLiveBody* liveBody, KyrOrxStream& stream) {
  stream.WriteBoolean(liveBody != nullptr, "");
  if (!liveBody) return;
  KyrBody* body = liveBody->GetBody();
  if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  stream.WriteULong(TagOf(body), "");
}

KyrLiveBody* KyrtfoBodyUtil::UnStreamLiveBody(KyrOrxStream& stream, KyrGeoFactory* container) {
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return nullptr;
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  auto* body = dynamic_cast<KyrBody*>(ObjectOfTag(stream, container, tag));
  return body ? KyrLiveBody::GetLiveBody(body) : nullptr;
}

void KyrtfoBodyUtil::StreamCell(KyrIOrxObject* object, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(object), "");
}

KyrCellManifoldGroup* KyrtfoBodyUtil::UnStreamCellManifoldGroup(KyrOrxStream& stream,
                                                                KyrGeoFactory* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return dynamic_cast<KyrCellManifoldGroup*>(ObjectOfTag(stream, container, tag));
}
