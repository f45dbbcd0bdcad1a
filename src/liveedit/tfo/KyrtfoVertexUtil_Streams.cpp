// The tag-based records of vertices and vertex lists.

#include "KyrOrxStream.h"
#include "KyrVertex.h"
#include "KyrtfoTagStreams.h"
#include "KyrtfoVertexUtil.h"

namespace {
constexpr unsigned kVertexKind = 0x8010005u;
}  // namespace

void KyrtfoVertexUtil::StreamVertexList(const KyrListPtrKyrVertex& vertices,
                                        KyrOrxStream& stream) {
  KyrtfoTagStreams::WriteObjectList(vertices, stream);
}

void KyrtfoVertexUtil::UnStreamVertexList(KyrListPtrKyrVertex& vertices, KyrOrxStream& stream,
                                          KyrGeoFactory* container) {
  KyrListPtrKyrVertex read;
  KyrtfoTagStreams::ReadObjectList<KyrVertex>(read, stream, container, kVertexKind);
  for (int i = 1; i <= read.Size(); ++i)
    if (read[i]) vertices.Append(read[i]);
}

void KyrtfoVertexUtil::StreamVertex(const KyrVertex* vertex, KyrOrxStream& stream) {
  stream.WriteULong(KyrtfoTagStreams::TagOf(vertex), "");
}

KyrVertex* KyrtfoVertexUtil::UnStreamVertex(KyrOrxStream& stream, KyrOrxContainer* container) {
  uint32_t tag = 0;
  stream.ReadULong(tag, "");
  return KyrtfoTagStreams::Resolve<KyrVertex>(tag, container, kVertexKind);
}
