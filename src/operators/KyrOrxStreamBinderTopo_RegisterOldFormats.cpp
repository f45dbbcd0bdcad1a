#include "KyrOrxStreamBinder.h"
#include "KyrOrxStreamBinderTopo.h"
#include "KyrOrxStreamImpl.h"
#include "KyrVqEdge.h"
#include "KyrVqEdgeDomain.h"
#include "KyrVqFace.h"
#include "KyrVqShell.h"
#include "KyrVqVertexInFace.h"
#include "KyrVqVertexInVolume.h"
#include "KyrVqVolume.h"

// The old-format writers and readers of the model classes, for each of the four old formats.
// Loops and wires share the edge domain's; the vertex in face's writer only reports, since that
// format has no record for it.
void KyrOrxStreamBinderTopo_RegisterOldFormats() {
  struct OldFormat {
    int type;
    KyrOrxStreamBinder::StreamFunction write;
    KyrOrxStreamBinder::UnStreamFunction read;
  };
  static const OldFormat kOldFormats[] = {
      {513, &KyrVqVolume::StreamV2R0, &KyrVqVolume::UnStreamV2R0},
      {512, &KyrVqFace::StreamV2R0, &KyrVqFace::UnStreamV2R0},
      {511, &KyrVqEdge::StreamV2R0, &KyrVqEdge::UnStreamV2R0},
      {521, &KyrVqEdgeDomain::StreamV2R0, &KyrVqEdgeDomain::UnStreamV2R0},
      {502, &KyrVqEdgeDomain::StreamV2R0, &KyrVqEdgeDomain::UnStreamV2R0},
      {520, &KyrVqShell::StreamV2R0, &KyrVqShell::UnStreamV2R0},
      {523, &KyrVqVertexInFace::StreamV2R0, &KyrVqVertexInFace::UnStreamV2R0},
      {524, &KyrVqVertexInVolume::StreamV2R0, &KyrVqVertexInVolume::UnStreamV2R0},
  };
  for (int format = KyrOrxStreamImpl::kFormatV2R0; format <= KyrOrxStreamImpl::kFormatV2R3;
       ++format) {
    for (const OldFormat& entry : kOldFormats) {
      KyrOrxStreamBinder::RegisterUnstreaming(format, entry.type, entry.read);
      KyrOrxStreamBinder::RegisterStreaming(format, entry.type, entry.write);
    }
  }
}
