// The tag-based records of model objects: objects are written as their tags and read back by
// looking the tags up in the container that holds them.

#include <cstdint>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathStream.h"
#include "KyrMathTransformation.h"
#include "KyrMathVector.h"
#include "KyrOrxJournalList.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"
#include "KyrSoftwareConfiguration.h"
#include "KyrTopData.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoTagStreams.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrLiveBody.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
using KyrtfoTagStreams::ReadObjectList;
using KyrtfoTagStreams::Resolve;
using KyrtfoTagStreams::TagOf;
using KyrtfoTagStreams::WriteObjectList;

// The platform's type identifiers of the kinds the readers test.
constexpr unsigned kBodyKind = 0x8000004u;
constexpr unsigned kCellKind = 0x8010004u;
constexpr unsigned kCellManifoldKind = 0x1100003u;
constexpr unsigned kDeclarativeManifoldKind = 0x1610004u;
constexpr unsigned kGroupKind = 0x1620004u;

// Smallest number of bytes an unsigned long field takes.
constexpr uint32_t kULongBytes = 4;

// The interface of the object tagged `tag` in `container` (the stream's own factories when
// null), null for tag 0 or when none.
KyrIOrxObject* FindTagged(KyrOrxStream& stream, KyrOrxContainer* container, uint32_t tag) {
  // The lookups take an int, so a tag above INT32_MAX would turn into a negative number in the
  // cast; it is refused here together with 0, the tag of no object.
  if (tag == 0 || tag > INT32_MAX) return nullptr;
  KyrOrxObject* object = container ? container->FindObjectFromTag(static_cast<int>(tag))
                                   : stream.GetImpl()->ExtFindObjectFromTag(static_cast<int>(tag));
  return object ? object->GetInterface() : nullptr;
}

// The objects named by the tags of a list, as `T` (null when the container finds none of that
// kind); a count the record cannot hold is refused before anything is read.
template <typename T>
void ReadTags(KyrListPtrOf<T>& list, KyrMathStream& stream, KyrOrxContainer* container) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  // The count check needs a KyrOrxStream, while the parameter is the more general KyrMathStream.
  // On another kind of stream only the sign can be tested, and a negative count raises an internal
  // data error.
  if (auto* model = dynamic_cast<KyrOrxStream*>(&stream))
    KyrCheckRecordCount(*model, count, kULongBytes, "tag list");
  else if (count < 0)
    KYR_THROW(KyrtfoCreateInvalidInternalDataError("KyrtfoBodyUtil", __LINE__));
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    // Unlike FindTagged, this lookup does not fall back on the stream's own factories: with a null
    // container the tags are still read, which keeps the stream in step, but each one gives null.
    KyrOrxObject* object = container && tag != 0 && tag <= INT32_MAX
                               ? container->FindObjectFromTag(static_cast<int>(tag))
                               : nullptr;
    // One entry is appended per tag, found or not, so positions match the written list: with tags
    // 5, 0, 9 the second entry is null. Entries already in the list are kept, since nothing here
    // clears it.
    list.Append(object ? dynamic_cast<T*>(object->GetInterface()) : nullptr);
  }
}
}  // namespace

// Only the tag goes into the stream, so the body itself has to be in the container given to
// UnStreamBody when the record is read back.
void KyrtfoBodyUtil::StreamBody(const KyrBody* body, KyrMathStream& stream) {
  stream.WriteULong(TagOf(body), "");
}

// Reads the single unsigned long that StreamBody wrote and lets Resolve look it up, with kBodyKind
// as the kind expected of the object.
KyrBody* KyrtfoBodyUtil::UnStreamBody(KyrMathStream& stream, KyrGeoFactory* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return Resolve<KyrBody>(tag, container, kBodyKind);
}

// The layout of this list is decided by WriteObjectList and must stay the one that ReadObjectList
// expects in UnStreamCellList; the manifold and group lists that use the same pair depend on it
// too.
void KyrtfoBodyUtil::StreamCellList(const KyrListPtrKyrCell& cells, KyrOrxStream& stream) {
  WriteObjectList(cells, stream);
}

void KyrtfoBodyUtil::UnStreamCellList(KyrListPtrKyrCell& cells, KyrOrxStream& stream,
                                      KyrGeoFactory* container) {
  ReadObjectList<KyrCell>(cells, stream, container, kCellKind);
}

void KyrtfoBodyUtil::StreamDeclarativeManifoldList(
    const KyrListPtrKyrDeclarativeManifold& manifolds, KyrOrxStream& stream) {
  WriteObjectList(manifolds, stream);
}

void KyrtfoBodyUtil::StreamCellManifoldList(const KyrListPtrKyrCellManifold& manifolds,
                                            KyrOrxStream& stream) {
  WriteObjectList(manifolds, stream);
}

void KyrtfoBodyUtil::StreamCellManifoldGroupList(const KyrListPtrKyrCellManifoldGroup& groups,
                                                 KyrOrxStream& stream) {
  WriteObjectList(groups, stream);
}

void KyrtfoBodyUtil::UnStreamDeclarativeManifoldList(KyrListPtrKyrDeclarativeManifold& manifolds,
                                                     KyrOrxStream& stream,
                                                     KyrGeoFactory* container) {
  ReadObjectList<KyrDeclarativeManifold>(manifolds, stream, container, kDeclarativeManifoldKind);
}

void KyrtfoBodyUtil::UnStreamCellManifoldList(KyrListPtrKyrCellManifold& manifolds,
                                              KyrOrxStream& stream, KyrGeoFactory* container) {
  ReadObjectList<KyrCellManifold>(manifolds, stream, container, kCellManifoldKind);
}

void KyrtfoBodyUtil::UnStreamCellManifoldGroupList(KyrListPtrKyrCellManifoldGroup& groups,
                                                   KyrOrxStream& stream,
                                                   KyrGeoFactory* container) {
  ReadObjectList<KyrCellManifoldGroup>(groups, stream, container, kGroupKind);
}

// The record is a presence flag and, when it is true, the tag of the underlying body. The live
// body is not written as such: UnStreamLiveBody finds the body again and asks KyrLiveBody for its
// live body.
void KyrtfoBodyUtil::StreamLiveBody(const KyrLiveBody* liveBody, KyrOrxStream& stream) {
  stream.WriteBoolean(liveBody != nullptr, "");
  if (!liveBody) return;
  KyrBody* body = const_cast<KyrLiveBody*>(liveBody)->GetBody();
  // A live body without a body has no tag to write, and the true flag already promises one to the
  // reader, so this case raises an error instead of ending quietly.
  if (!body) KYR_THROW(KyrtfoCreateInvalidInternalDataError(__FILE__, __LINE__));
  stream.WriteULong(TagOf(body), "");
}

KyrLiveBody* KyrtfoBodyUtil::UnStreamLiveBody(KyrOrxStream& stream, KyrOrxContainer* container) {
  bool present = false;
  stream.ReadBoolean(present, "");
  // A false flag is the whole record. Reading a tag here would consume the start of the next
  // record.
  if (!present) return nullptr;
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  KyrIOrxObject* object = FindTagged(stream, container, tag);
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  // The kind is tested on the implementation object before the interface is cast. An unknown tag
  // or an object of another kind gives null, which the caller cannot tell from a record written
  // for a null live body.
  if (!impl || !impl->IsATypeOf(kBodyKind)) return nullptr;
  return KyrLiveBody::GetLiveBody(dynamic_cast<KyrBody*>(object));
}

void KyrtfoBodyUtil::StreamCell(const KyrIOrxObject* cell, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(cell), "");
}

KyrDeclarativeManifold* KyrtfoBodyUtil::UnStreamDeclarativeManifold(KyrOrxStream& stream,
                                                                    KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  // No type identifier is tested here; the dynamic_cast does the filtering. The result is null for
  // tag 0, for a tag that is not found and for an object that is not a declarative manifold.
  return dynamic_cast<KyrDeclarativeManifold*>(FindTagged(stream, container, tag));
}

KyrCellManifoldGroup* KyrtfoBodyUtil::UnStreamCellManifoldGroup(KyrOrxStream& stream,
                                                                KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return dynamic_cast<KyrCellManifoldGroup*>(FindTagged(stream, container, tag));
}

// The reader of this list is ReadTags, not ReadObjectList, so WriteObjectList has to keep
// producing a signed long count followed by one unsigned long tag per object. StreamManifoldList
// is bound to the same layout.
void KyrtfoBodyUtil::StreamBodyList(const KyrListPtrKyrBody& bodies, KyrMathStream& stream) {
  WriteObjectList(bodies, stream);
}

// Goes through ReadTags, so the bodies are added behind what the list already holds, and a tag
// without a matching body leaves a null entry.
void KyrtfoBodyUtil::UnStreamBodyList(KyrListPtrKyrBody& bodies, KyrMathStream& stream,
                                      KyrOrxContainer* container) {
  ReadTags(bodies, stream, container);
}

void KyrtfoBodyUtil::StreamManifoldList(const KyrListPtrKyrManifold& manifolds,
                                        KyrOrxStream& stream) {
  WriteObjectList(manifolds, stream);
}

void KyrtfoBodyUtil::UnStreamManifoldList(KyrListPtrKyrManifold& manifolds, KyrOrxStream& stream,
                                          KyrGeoFactory* factory) {
  ReadTags(manifolds, stream, factory);
}

// Entries vary in length because each is a full StreamLiveBody record. A list of a live body A and
// a null gives: 2, true, tag of A's body, false.
void KyrtfoBodyUtil::StreamListOfKyrLiveBody(const KyrListPtrKyrLiveBody& liveBodies,
                                             KyrOrxStream& stream) {
  stream.WriteLong(liveBodies.Size(), "");
  // The platform's lists count from 1, hence the loop from 1 up to and including Size().
  for (int i = 1; i <= liveBodies.Size(); ++i) StreamLiveBody(liveBodies[i], stream);
}

void KyrtfoBodyUtil::UnStreamListOfKyrLiveBody(KyrListPtrKyrLiveBody& liveBodies,
                                               KyrOrxStream& stream, KyrGeoFactory* container) {
  // This reader replaces the contents of the list, whereas the ones built on ReadTags append to
  // it.
  liveBodies.RemoveAll();
  int32_t count = 0;
  stream.ReadLong(count, "");
  // Null results are appended as well, so an entry keeps the position it had when written. A count
  // of zero leaves the list empty.
  for (int32_t i = 0; i < count; ++i) liveBodies.Append(UnStreamLiveBody(stream, container));
}

void KyrtfoBodyUtil::StreamJournal(const KyrOrxJournalList* journal, KyrOrxStream& stream,
                                   KyrGeoFactory* factory) {
  stream.WriteBoolean(journal != nullptr, "");
  if (!journal) return;
  // The journal is written through a temporary KyrTopData, without a software configuration, so
  // that the record has the form that KyrTopData::UnStream reads in UnStreamJournal.
  const KyrTopData holder(nullptr, const_cast<KyrOrxJournalList*>(journal));
  holder.Stream(factory, stream);
}

KyrOrxJournalList* KyrtfoBodyUtil::UnStreamJournal(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                   KyrSoftwareConfiguration* configuration) {
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return nullptr;
  KyrTopData holder;
  holder.UnStream(factory, stream, 1);
  KyrOrxJournalList* journal = holder.GetJournal();
  // The journal is detached before the local holder is destroyed, so the holder no longer refers
  // to the object returned to the caller.
  holder.SetJournal(nullptr);
  // With a null configuration the journal keeps whatever UnStream gave it.
  if (journal && configuration) journal->SetConfiguration(configuration);
  return journal;
}

void KyrtfoBodyUtil::StreamKyrMathTransformation(const KyrMathTransformation* transformation,
                                                 KyrOrxStream& stream) {
  stream.WriteBoolean(transformation != nullptr, "");
  if (!transformation) return;
  double coefficients[12];
  // The twelve values are written in the order GetCoef delivers them.
  // UnStreamKyrMathTransformation picks them by index, so this order is part of the record.
  transformation->GetCoef(coefficients);
  for (double value : coefficients) stream.WriteDouble(value, "");
}

KyrMathTransformation* KyrtfoBodyUtil::UnStreamKyrMathTransformation(KyrOrxStream& stream) {
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return nullptr;
  double c[12];
  for (double& value : c) stream.ReadDouble(value, "");
  // The first nine coefficients are regrouped in steps of three and the last three form the fourth
  // vector. For example 0, -1, 0, 1, 0, 0, 0, 0, 1 gives the vectors (0, 1, 0), (-1, 0, 0) and (0,
  // 0, 1). The new object belongs to the caller.
  return new KyrMathTransformation(KyrMathVector(c[0], c[3], c[6]), KyrMathVector(c[1], c[4], c[7]),
                                   KyrMathVector(c[2], c[5], c[8]),
                                   KyrMathVector(c[9], c[10], c[11]));
}
