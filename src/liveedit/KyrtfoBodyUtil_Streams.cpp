// The tag-based streams of cells, live bodies, bodies, manifolds and journals of the
// face-editing records.

#include <cstdint>

#include "KyrBody.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxContainer.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrOrxTopologyImpl.h"
#include "KyrRecordFields.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
// Smallest number of bytes an unsigned long field takes.
constexpr uint32_t kULongBytes = 4;

uint32_t TagOf(const KyrIOrxObject* object) {
  const KyrOrxObject* impl = object ? object->GetBoundImplementation() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

template <typename T>
void WriteTags(const KyrListPtrOf<T>& list, KyrOrxStream& stream) {
  stream.WriteLong(list.Size(), "");
  for (T* entry : list) stream.WriteULong(TagOf(entry), "");
}

// The objects named by the tags of a list, as `T` (null when the factory finds none of that
// kind).
template <typename T>
void ReadTags(KyrListPtrOf<T>& list, KyrOrxStream& stream, KyrGeoFactory* factory) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  KyrCheckRecordCount(stream, count, kULongBytes, "tag list");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    KyrOrxObject* object =
        factory && tag != 0 && tag <= INT32_MAX ? factory->FindObjectFromTag(static_cast<int>(tag))
                                                : nullptr;
    list.Append(object ? dynamic_cast<T*>(object->GetInterface()) : nullptr);
  }
}

// The interface of the object tagged `tag` in `container` (the stream's own factories when
// null), null for tag 0 or when none.
KyrIOrxObject* FindTagged(KyrOrxStream& stream, KyrOrxContainer* container, uint32_t tag) {
  if (tag == 0 || tag > INT32_MAX) return nullptr;
  KyrOrxObject* object = container ? container->FindObjectFromTag(static_cast<int>(tag))
                                   : stream.GetImpl()->ExtFindObjectFromTag(static_cast<int>(tag));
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
  KyrIOrxObject* object = FindTagged(stream, container, tag);
  if (!object || !object->IsImplementationOfType(KyrOrxTopologyImpl::kBodyCode)) return nullptr;
  return KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(object));
}

KyrDeclarativeManifold* KyrtfoBodyUtil::UnStreamDeclarativeManifold(KyrOrxStream& stream,
                                                                    KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return dynamic_cast<KyrDeclarativeManifold*>(FindTagged(stream, container, tag));
}

void KyrtfoBodyUtil::StreamBodyList(const KyrListPtrKyrBody& bodies, KyrOrxStream& stream) {
  WriteTags(bodies, stream);
}

void KyrtfoBodyUtil::UnStreamBodyList(KyrListPtrKyrBody& bodies, KyrOrxStream& stream,
                                      KyrGeoFactory* factory) {
  ReadTags(bodies, stream, factory);
}

void KyrtfoBodyUtil::StreamManifoldList(const KyrListPtrKyrManifold& manifolds,
                                        KyrOrxStream& stream) {
  WriteTags(manifolds, stream);
}

void KyrtfoBodyUtil::UnStreamManifoldList(KyrListPtrKyrManifold& manifolds, KyrOrxStream& stream,
                                          KyrGeoFactory* factory) {
  ReadTags(manifolds, stream, factory);
}

void KyrtfoBodyUtil::StreamJournal(KyrOrxJournalList* journal, KyrOrxStream& stream,
                                   KyrGeoFactory* factory) {
  stream.WriteBoolean(journal != nullptr, "");
  if (!journal) return;
  KyrTopData data(journal->GetConfiguration(), journal);
  data.Stream(factory, stream);
}

KyrOrxJournalList* KyrtfoBodyUtil::UnStreamJournal(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration) {
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return nullptr;
  KyrTopData data;
  data.UnStream(factory, stream, 1);
  KyrOrxJournalList* journal = data.GetJournal();
  if (journal && configuration) journal->SetConfiguration(configuration);
  return journal;
}

KyrCellManifoldGroup* KyrtfoBodyUtil::UnStreamCellManifoldGroup(KyrOrxStream& stream,
                                                                KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return dynamic_cast<KyrCellManifoldGroup*>(FindTagged(stream, container, tag));
}
