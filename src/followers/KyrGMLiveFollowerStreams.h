#pragma once

// The helpers of the follower records shared by the follower layers: object tags written with the
// empty label and read back, by kind, in the geometry factory of the reading.

#include <cstdint>

#include "KyrListTypes.h"

class KyrGeoFactory;
class KyrEdge;
class KyrIOrxObject;
class KyrOrxStream;
class KyrPersistentBody;
class KyrPersistentCellInfra;
class KyrPersistentEdge;

namespace KyrGMLiveFollowerStreams {

// The platform's type identifiers of the kinds the readers keep.
constexpr unsigned kBodyKind = 0x8000004u;
constexpr unsigned kCellKind = 0x8010004u;
constexpr unsigned kFaceKind = 0x8012005u;
constexpr unsigned kCellManifoldKind = 0x1100003u;
constexpr unsigned kGroupKind = 0x1620004u;

/// The ULong tag of `object` (0 for null), label "".
void WriteTag(const KyrIOrxObject* object, KyrOrxStream& stream);
/// The object of the tag read when it is of `kind`; null for tag 0, without factory, or for an
/// object of another kind.
KyrIOrxObject* ReadTagged(KyrOrxStream& stream, KyrGeoFactory* factory, unsigned kind);

/// A count written under `field` of items of at least `itemBytes` bytes; one the record cannot
/// hold raises the stream's count error naming `what`.
int32_t ReadCount(KyrOrxStream& stream, const char* what, const char* field = "",
                  uint32_t itemBytes = 4);
void WriteCount(int32_t count, KyrOrxStream& stream, const char* label = "");

/// The persistent edge of `edge` in `body`, made as a user persistent edge when it has none (a
/// record read into a fresh infrastructure keeps its edges); null without infrastructure, body
/// or edge.
KyrPersistentEdge* PersistentEdgeOf(KyrPersistentCellInfra* infra, KyrPersistentBody* body,
                                    KyrEdge* edge);
/// Long count, then one tag per entry.
template <class List>
void WriteTagList(const List& list, KyrOrxStream& stream) {
  WriteCount(list.Size(), stream);
  for (int i = 1; i <= list.Size(); ++i) WriteTag(list[i], stream);
}

/// Appends the objects of a tag list (count under `field`) that are of `kind` (null entries for
/// the others).
template <class T>
void ReadTagList(KyrListPtrOf<T>& list, KyrOrxStream& stream, KyrGeoFactory* factory,
                 unsigned kind, const char* what, const char* field = "") {
  const int32_t count = ReadCount(stream, what, field);
  for (int32_t i = 0; i < count; ++i)
    list.Append(dynamic_cast<T*>(ReadTagged(stream, factory, kind)));
}
}  // namespace KyrGMLiveFollowerStreams
