#pragma once

// The pieces shared by the tag-based records of the face-editing utilities: the tag of an object
// and its resolution in a container, and the object-list record (Long count, then ULong tags).

#include <cstdint>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrMathStream.h"
#include "KyrOrxObject.h"

namespace KyrtfoTagStreams {

inline uint32_t TagOf(const KyrIOrxObject* object) {
  KyrOrxObject* impl = object ? object->GetImpl() : nullptr;
  return impl ? static_cast<uint32_t>(impl->GetTag()) : 0u;
}

// The object of `tag` in `container` when it is of `kind`, as the interface `T`; null otherwise.
template <class T>
inline T* Resolve(uint32_t tag, KyrGeoFactory* container, unsigned kind) {
  if (tag == 0 || !container) return nullptr;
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
void ReadObjectList(List& list, KyrMathStream& stream, KyrGeoFactory* container, unsigned kind) {
  int32_t count = 0;
  stream.ReadLong(count, "");
  for (int32_t i = 0; i < count; ++i) {
    uint32_t tag = 0;
    stream.ReadULong(tag, "");
    list.Append(Resolve<T>(tag, container, kind));
  }
}
}  // namespace KyrtfoTagStreams
