#pragma once

// The pieces shared by the tag-based records of the face-editing utilities: the tag of an object
// and its resolution in a container, and the object-list record (Long count, then ULong tags).

#include <climits>
#include <cstdint>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathStream.h"
#include "KyrOrxContainer.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrRecordFields.h"

namespace KyrtfoTagStreams {

inline uint32_t TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// The object of `tag` in `container` when it is of `kind`, as the interface `T`; null otherwise.
template <class T>
inline T* Resolve(uint32_t tag, KyrOrxContainer* container, unsigned kind) {
  // Tags are positive ints in the container; a larger value names no object.
  if (tag == 0 || tag > INT_MAX || !container) return nullptr;
  KyrOrxObject* impl = container->FindObjectFromTag(static_cast<int>(tag));
  if (!impl || !impl->IsATypeOf(kind)) return nullptr;
  return dynamic_cast<T*>(impl->GetInterface());
}

template <class List>
void WriteObjectList(const List& list, KyrMathStream& stream) {
  stream.WriteLong(list.Size(), "");
  for (int i = 1; i <= list.Size(); ++i) stream.WriteULong(TagOf(list[i]), "");
}

template <class T, class List>
void ReadObjectList(List& list, KyrMathStream& stream, KyrOrxContainer* container, unsigned kind) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    list.Append(Resolve<T>(tag, container, kind));
  }
}

// The object of `tag` in `container` whatever its kind; null for 0, without container or when
// no object has the tag.
inline KyrIOrxObject* ResolveAny(uint32_t tag, KyrOrxContainer* container) {
  if (tag == 0 || tag > INT_MAX || !container) return nullptr;
  KyrOrxObject* impl = container->FindObjectFromTag(static_cast<int>(tag));
  return impl ? impl->GetInterface() : nullptr;
}

// The Long count of a list record: 0 when below 1 (nothing follows), and a count larger than
// the bytes left can hold items of `itemBytes` is refused (the stream's count error) before
// anything is made for it.
inline int32_t ReadListCount(KyrOrxStream& stream, uint32_t itemBytes, const char* what) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  if (count < 1) return 0;
  KyrCheckRecordCount(stream, count, itemBytes, what);
  return count;
}

// The list of lists record: the outer count (`Count`: int32_t written as a Long, uint32_t as a
// ULong), then per inner list a presence Boolean and, when present, the object-list record.
template <class Count, class Outer>
void WriteListOfLists(const Outer& lists, KyrOrxStream& stream) {
  const Count count = static_cast<Count>(lists.Size());
  if constexpr (sizeof(Count) == 4 && static_cast<Count>(-1) > 0)
    stream.WriteULong(count, "");
  else
    stream.WriteLong(count, "");
  for (int i = 1; i <= lists.Size(); ++i) {
    stream.WriteBoolean(lists[i] != nullptr, "");
    if (lists[i]) WriteObjectList(*lists[i], stream);
  }
}

// Reads the record of WriteListOfLists, appending a new inner list (owned by the caller) per
// present entry and a null entry per absent one; entries that do not resolve to `kind` stay as
// null entries of their inner list.
template <class Count, class Inner, class T, class Outer>
void ReadListOfLists(Outer& lists, KyrOrxStream& stream, KyrOrxContainer* container,
                     unsigned kind) {
  int64_t count = 0;
  if constexpr (static_cast<Count>(-1) > 0) {
    uint32_t value = 0;
    stream.ReadULong(value, "");
    count = value;
  } else {
    int32_t value = 0;
    stream.ReadLong(value, "");
    count = value < 1 ? 0 : value;
  }
  if (count == 0) return;
  // Each entry holds at least its presence Boolean.
  KyrCheckRecordCount(stream, count, 1, "list of lists");
  for (int64_t i = 0; i < count; ++i) {
    bool present = false;
    stream.ReadBoolean(present, "");
    if (!present) {
      lists.Append(nullptr);
      continue;
    }
    auto* inner = new Inner;
    lists.Append(inner);
    const int32_t size = ReadListCount(stream, 4, "inner list");
    for (int32_t k = 0; k < size; ++k) {
      uint32_t tag = 0;
      stream.ReadULong(tag, "");
      inner->Append(Resolve<T>(tag, container, kind));
    }
  }
}
}  // namespace KyrtfoTagStreams
