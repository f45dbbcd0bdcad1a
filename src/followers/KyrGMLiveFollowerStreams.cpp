/*
 * Implements the small read and write steps that follower records are built from, plus a
 * find-or-create lookup for persistent edges. Objects travel as integer tags, which the reading
 * side resolves through its geometry factory and filters by kind. Each reader must consume fields
 * in the order the writer produced them.
 */
#include "KyrGMLiveFollowerStreams.h"

#include <climits>

#include "KyrGeoFactory.h"
#include "KyrIOrxObject.h"
#include "KyrOrxObject.h"
#include "KyrOrxStream.h"
#include "KyrPersistentCellInfra.h"
#include "KyrRecordFields.h"
#include "KyrtfoTagStreams.h"

void KyrGMLiveFollowerStreams::WriteTag(const KyrIOrxObject* object, KyrOrxStream& stream) {
  stream.WriteULong(KyrtfoTagStreams::TagOf(object), "");
}

KyrIOrxObject* KyrGMLiveFollowerStreams::ReadTagged(KyrOrxStream& stream, KyrGeoFactory* factory,
                                                    unsigned kind) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  // The tag has already been consumed here, so a null answer leaves the stream at the next field.
  // Tags above INT32_MAX are refused because the lookup takes an int.
  if (tag == 0 || tag > INT32_MAX || !factory) return nullptr;
  KyrOrxObject* impl = factory->FindObjectFromTag(static_cast<int>(tag));
  if (!impl || !impl->IsATypeOf(kind)) return nullptr;
  return impl->GetInterface();
}

void KyrGMLiveFollowerStreams::WriteCount(int32_t count, KyrOrxStream& stream,
                                          const char* label) {
  stream.WriteLong(count, label);
}

int32_t KyrGMLiveFollowerStreams::ReadCount(KyrOrxStream& stream, const char* what,
                                            const char* field, uint32_t itemBytes) {
  int32_t count = 0;
  stream.ReadLong(count, field);
  // The count is checked before it is returned, so callers can loop on it directly.
  KyrCheckRecordCount(stream, count, itemBytes, what);
  return count;
}

KyrPersistentEdge* KyrGMLiveFollowerStreams::PersistentEdgeOf(KyrPersistentCellInfra* infra,
                                                              KyrPersistentBody* body,
                                                              KyrEdge* edge) {
  if (!infra || !body || !edge) return nullptr;
  KyrListPtrKyrEdge one;
  one.Append(edge);
  KyrListPtrKyrPersistentEdge found;
  infra->GetListOfPersistentEdgesInContainer(one, found, body);
  // Lists are indexed from 1, so this is the first match. Looking up before creating avoids a
  // second persistent edge for the same edge.
  return found.Size() > 0 ? found[1] : infra->CreateUserPersistentEdge(body, edge);
}
