// The tag-based record of an edge.

#include <cstdint>

#include "KyrEdge.h"
#include "KyrOrxStream.h"
#include "KyrtfoEdgeUtil.h"
#include "KyrtfoTagStreams.h"

namespace {
constexpr unsigned kEdgeKind = 0x8011005u;
}  // namespace

void KyrtfoEdgeUtil::StreamEdge(const KyrEdge* edge, KyrOrxStream& stream) {
  stream.WriteULong(KyrtfoTagStreams::TagOf(edge), "");
}

KyrEdge* KyrtfoEdgeUtil::UnStreamEdge(KyrOrxStream& stream, KyrGeoFactory* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return KyrtfoTagStreams::Resolve<KyrEdge>(tag, container, kEdgeKind);
}
