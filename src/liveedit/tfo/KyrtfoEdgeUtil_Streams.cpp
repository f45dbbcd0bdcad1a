// The tag-based records of edges: single edges, edge lists and lists of edge lists.

#include <cstdint>

#include "KyrEdge.h"
#include "KyrOrxStream.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoTagStreams.h"

namespace {
// Passed to each read below, so that a tag leading to an object of another kind yields null
// instead of a wrongly typed edge.
constexpr unsigned kEdgeKind = 0x8011005u;
}  // namespace

// Only the tag is written, not the geometry, so the edge must be present in the container given to
// UnStreamEdge.
void KyrtfoEdgeUtil::StreamEdge(const KyrEdge* edge, KyrOrxStream& stream) {
  stream.WriteULong(KyrtfoTagStreams::TagOf(edge), "");
}

KyrEdge* KyrtfoEdgeUtil::UnStreamEdge(KyrOrxStream& stream, KyrGeoFactory* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return KyrtfoTagStreams::Resolve<KyrEdge>(tag, container, kEdgeKind);
}

void KyrtfoEdgeUtil::StreamEdgeList(const KyrListPtrKyrEdge& edges, KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteObjectList(edges, stream);
}

void KyrtfoEdgeUtil::UnStreamEdgeList(KyrListPtrKyrEdge& edges, KyrOrxStream& stream,
                                      KyrOrxContainer* container, bool debugColour) {
  // Reading appends, so the old size marks where the new edges begin. With 3 edges present and 2
  // read, positions 4 and 5 are coloured and the first three keep their colour.
  const int before = edges.Size();
  KyrtfoTagStreams::ReadObjectList<KyrEdge>(edges, stream, container, kEdgeKind);
  if (!debugColour) return;
  for (int i = before + 1; i <= edges.Size(); ++i)
    if (KyrOrxObject* impl = edges[i] ? edges[i]->GetImpl() : nullptr) impl->PutColor(12, 14, 15);
}

void KyrtfoEdgeUtil::StreamListOfEdgeList(const KyrListPtrListPOfKyrEdge& lists,
                                          KyrOrxStream& stream) {
  // The integer type given here must match the one in UnStreamListOfEdgeList, otherwise reading
  // falls out of step with the record.
  KyrtfoTagStreams::WriteListOfLists<uint32_t>(lists, stream);
}

void KyrtfoEdgeUtil::UnStreamListOfEdgeList(KyrListPtrListPOfKyrEdge& lists, KyrOrxStream& stream,
                                            KyrOrxContainer* container) {
  KyrtfoTagStreams::ReadListOfLists<uint32_t, KyrListPtrKyrEdge, KyrEdge>(lists, stream, container,
                                                                          kEdgeKind);
}
