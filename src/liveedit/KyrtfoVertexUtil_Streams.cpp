// The tag-based record of vertex lists.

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
  // The records are read into a local list first, so that vertices already in the caller's list
  // stay and null entries are dropped. The list can therefore grow by fewer entries than were
  // read. Indices count from 1.
  for (int i = 1; i <= read.Size(); ++i)
    if (read[i]) vertices.Append(read[i]);
}
