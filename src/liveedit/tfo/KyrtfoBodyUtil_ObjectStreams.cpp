// The tag-based records of single objects, lists of lists, cell tables, transformation lists,
// pattern navigators and lists of values.

#include <cstdint>
#include <memory>

#include "KyrBody.h"
#include "KyrCell.h"
#include "KyrCellHashTable.h"
#include "KyrCellManifoldPatternNavigator.h"
#include "KyrDomain.h"
#include "KyrError.h"
#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathTransformation.h"
#include "KyrOrxContainer.h"
#include "KyrOrxStream.h"
#include "KyrRawColl.h"
#include "KyrtfoBodyUtil.h"
#include "KyrtfoCreateInvalidInternalDataError.h"
#include "KyrtfoTagStreams.h"
#include "live/KyrCellManifold.h"
#include "live/KyrDeclarativeManifold.h"
#include "live/KyrManifold.h"
#include "live/KyrManifoldGroups.h"

namespace {
using KyrtfoTagStreams::ReadListCount;
using KyrtfoTagStreams::Resolve;
using KyrtfoTagStreams::TagOf;

// The platform's type identifiers of the kinds the readers test.
constexpr unsigned kBodyKind = 0x8000004u;
// Each reader of typed objects passes one of these with the tag it has read. The kind must agree
// with the class named in the template argument of the same call.
constexpr unsigned kCellKind = 0x8010004u;
constexpr unsigned kDomainKind = 0x8100003u;
constexpr unsigned kManifoldKind = 0x1600003u;
constexpr unsigned kCellManifoldKind = 0x1100003u;

// Smallest number of bytes a field of the values records takes.
constexpr uint32_t kShortBytes = 2;
// The cell table uses this size too, since its elements are tags, read as 32-bit integers.
constexpr uint32_t kLongBytes = 4;
constexpr uint32_t kDoubleBytes = 8;

// The tag starts at 0, so a read that stored nothing would give tag 0 and not an indeterminate
// value.
uint32_t ReadTag(KyrOrxStream& stream) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return tag;
}
}  // namespace

// The record is one unsigned long, the object's tag. The contents of the object are not written,
// so a reader needs a container in which the tag can be resolved.
void KyrtfoBodyUtil::StreamKyrIOrxObject(const KyrIOrxObject* object, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(object), "");
}

// No kind is passed here, unlike in the typed readers below: the result is whatever object the tag
// resolves to, and the caller has to find out its type.
KyrIOrxObject* KyrtfoBodyUtil::UnStreamKyrIOrxObject(KyrOrxStream& stream,
                                                     KyrOrxContainer* container) {
  return KyrtfoTagStreams::ResolveAny(ReadTag(stream), container);
}

KyrCell* KyrtfoBodyUtil::UnStreamCell(KyrOrxStream& stream, KyrOrxContainer* container) {
  return Resolve<KyrCell>(ReadTag(stream), container, kCellKind);
}

void KyrtfoBodyUtil::StreamDomain(const KyrDomain* domain, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(domain), "");
}

// This reads back the single tag that StreamDomain writes. The manifold and cell manifold pairs
// below follow the same layout and differ in the class and kind given to Resolve.
KyrDomain* KyrtfoBodyUtil::UnStreamDomain(KyrOrxStream& stream, KyrOrxContainer* container) {
  return Resolve<KyrDomain>(ReadTag(stream), container, kDomainKind);
}

void KyrtfoBodyUtil::StreamManifold(const KyrManifold* manifold, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(manifold), "");
}

KyrManifold* KyrtfoBodyUtil::UnStreamManifold(KyrOrxStream& stream, KyrOrxContainer* container) {
  return Resolve<KyrManifold>(ReadTag(stream), container, kManifoldKind);
}

void KyrtfoBodyUtil::StreamCellManifold(const KyrCellManifold* manifold, KyrOrxStream& stream) {
  stream.WriteULong(TagOf(manifold), "");
}

KyrCellManifold* KyrtfoBodyUtil::UnStreamCellManifold(KyrOrxStream& stream,
                                                      KyrOrxContainer* container) {
  return Resolve<KyrCellManifold>(ReadTag(stream), container, kCellManifoldKind);
}

// The layout is that of StreamKyrIOrxObject, one tag with no mark of the kind, so the reading side
// must know from its position in the stream what the record stands for.
void KyrtfoBodyUtil::StreamCellManifoldGroup(const KyrCellManifoldGroup* group,
                                             KyrOrxStream& stream) {
  stream.WriteULong(TagOf(group), "");
}

void KyrtfoBodyUtil::StreamDeclarativeManifold(const KyrDeclarativeManifold* manifold,
                                               KyrOrxStream& stream) {
  stream.WriteULong(TagOf(manifold), "");
}

void KyrtfoBodyUtil::StreamDomainList(const KyrListPtrKyrDomain& domains, KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteObjectList(domains, stream);
}

// The kind is the one UnStreamDomain uses, so a domain is resolved alike whether it was written
// alone or in a list.
void KyrtfoBodyUtil::UnStreamDomainList(KyrListPtrKyrDomain& domains, KyrOrxStream& stream,
                                        KyrOrxContainer* container) {
  KyrtfoTagStreams::ReadObjectList<KyrDomain>(domains, stream, container, kDomainKind);
}

// The integer type in the template argument must be the same in the writer and the reader of a
// record. Cell lists use int32_t on both sides and body lists uint32_t, so the two kinds of record
// should not be mixed, nor one side changed alone.
void KyrtfoBodyUtil::StreamCellListOfList(const KyrListPtrListPOfKyrCell& lists,
                                          KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteListOfLists<int32_t>(lists, stream);
}

void KyrtfoBodyUtil::UnStreamCellListOfList(KyrListPtrListPOfKyrCell& lists, KyrOrxStream& stream,
                                            KyrOrxContainer* container) {
  KyrtfoTagStreams::ReadListOfLists<int32_t, KyrListPtrKyrCell, KyrCell>(lists, stream, container,
                                                                         kCellKind);
}

void KyrtfoBodyUtil::StreamListOfBodyList(const KyrListPtrListPOfKyrBody& lists,
                                          KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteListOfLists<uint32_t>(lists, stream);
}

void KyrtfoBodyUtil::UnStreamListOfBodyList(KyrListPtrListPOfKyrBody& lists, KyrOrxStream& stream,
                                            KyrOrxContainer* container) {
  KyrtfoTagStreams::ReadListOfLists<uint32_t, KyrListPtrKyrBody, KyrBody>(lists, stream, container,
                                                                          kBodyKind);
}

// A null table is written as a count of 0, exactly like an empty one, so the two can't be told
// apart when read back. The table is indexed from 0, whereas the lists in these methods start at
// 1.
void KyrtfoBodyUtil::StreamCellHashTable(const KyrCellHashTable* cells, KyrOrxStream& stream) {
  const int size = cells ? cells->Size() : 0;
  stream.WriteLong(size, "");
  for (int i = 0; i < size; ++i) stream.WriteULong(TagOf(cells->Get(i)), "");
}

KyrCellHashTable* KyrtfoBodyUtil::UnStreamCellHashTable(KyrOrxStream& stream,
                                                        KyrOrxContainer* container) {
  const int32_t count = ReadListCount(stream, kLongBytes, "cell table");
  // A count of 0 gives null and not an empty table. A caller that wrote an empty table gets null
  // back and must test for it.
  if (count == 0) return nullptr;
  // The unique pointer frees the table if a read or a resolve throws midway. On success the
  // release below hands ownership to the caller.
  auto cells = std::make_unique<KyrCellHashTable>(0);
  // The table takes no null entry: a tag that names no cell is left out.
  for (int32_t i = 0; i < count; ++i)
    cells->Insert(Resolve<KyrCell>(ReadTag(stream), container, kCellKind));
  return cells.release();
}

// The count comes first and the elements follow in list order: two transformations give the number
// 2, then the records of elements 1 and 2. An empty list is just the count 0.
void KyrtfoBodyUtil::StreamListOfKyrMathTransformation(const KyrListPtrKyrMathTransformation& list,
                                                       KyrOrxStream& stream) {
  stream.WriteLong(list.Size(), "");
  for (int i = 1; i <= list.Size(); ++i) StreamKyrMathTransformation(list[i], stream);
}

void KyrtfoBodyUtil::UnStreamListOfKyrMathTransformation(KyrListPtrKyrMathTransformation& list,
                                                         KyrOrxStream& stream) {
  // The list is emptied before the count is read, so elements from before the call don't mix with
  // those read, even if the count turns out to be 0.
  list.RemoveAll();
  // Each element holds at least its presence Boolean.
  const int32_t count = ReadListCount(stream, 1, "transformation list");
  for (int32_t i = 0; i < count; ++i) list.Append(UnStreamKyrMathTransformation(stream));
}

void KyrtfoBodyUtil::StreamKyrCellManifoldPatternNavigator(
    KyrCellManifoldPatternNavigator* navigator, KyrOrxStream& stream, KyrOrxContainer* container) {
  // The Boolean stands for the pointer itself. For a null navigator it is the whole record, and
  // the reader stops after it in the same way.
  stream.WriteBoolean(navigator != nullptr, "");
  if (!navigator) return;
  navigator->Stream(stream, dynamic_cast<KyrGeoFactory*>(container));
}

// The container should be a KyrGeoFactory, as on the writing side, since the cast gives null for
// any other type. The navigator returned belongs to the caller; until the release, the unique
// pointer deletes it if reading its contents throws.
KyrCellManifoldPatternNavigator* KyrtfoBodyUtil::UnStreamKyrCellManifoldPatternNavigator(
    KyrOrxStream& stream, KyrOrxContainer* container) {
  bool present = false;
  stream.ReadBoolean(present, "");
  if (!present) return nullptr;
  auto navigator = std::make_unique<KyrCellManifoldPatternNavigator>();
  navigator->UnStream(stream, dynamic_cast<KyrGeoFactory*>(container));
  return navigator.release();
}

// The loop includes the index Size() because these collections count from 1. Three values give the
// count 3 and then values[1] to values[3].
void KyrtfoBodyUtil::StreamListOfDouble(const KyrRawColldouble& values, KyrOrxStream& stream) {
  stream.WriteLong(values.Size(), "");
  for (int i = 1; i <= values.Size(); ++i) stream.WriteDouble(values[i], "");
}

void KyrtfoBodyUtil::UnStreamListOfDouble(KyrRawColldouble& values, KyrOrxStream& stream) {
  values.RemoveAll();
  const int32_t count = ReadListCount(stream, kDoubleBytes, "list of doubles");
  for (int32_t i = 0; i < count; ++i) {
    // The variable is set afresh in each turn, so a read that stored nothing would append 0 and
    // not repeat the previous value. The integer and short readers do the same.
    double value = 0.0;
    stream.ReadDouble(value, "");
    values.Append(value);
  }
}

void KyrtfoBodyUtil::StreamListOfInt(const KyrRawCollint& values, KyrOrxStream& stream) {
  stream.WriteLong(values.Size(), "");
  for (int i = 1; i <= values.Size(); ++i) stream.WriteLong(values[i], "");
}

void KyrtfoBodyUtil::UnStreamListOfInt(KyrRawCollint& values, KyrOrxStream& stream) {
  values.RemoveAll();
  // The element size passed with the count has to follow the type read in the loop: long here,
  // double above, short below. Changing the type of a record means changing its writer, its reader
  // and this argument together.
  const int32_t count = ReadListCount(stream, kLongBytes, "list of integers");
  for (int32_t i = 0; i < count; ++i) {
    int32_t value = 0;
    stream.ReadLong(value, "");
    values.Append(value);
  }
}

void KyrtfoBodyUtil::StreamListOfShort(const KyrListValShort& values, KyrOrxStream& stream) {
  // The count is a long here too, although the elements are shorts; the shared count reader serves
  // all three value lists.
  stream.WriteLong(values.Size(), "");
  for (int i = 1; i <= values.Size(); ++i) stream.WriteShort(values[i], "");
}

void KyrtfoBodyUtil::UnStreamListOfShort(KyrListValShort& values, KyrOrxStream& stream) {
  values.RemoveAll();
  const int32_t count = ReadListCount(stream, kShortBytes, "list of shorts");
  for (int32_t i = 0; i < count; ++i) {
    short value = 0;
    stream.ReadShort(value, "");
    values.Append(value);
  }
}
