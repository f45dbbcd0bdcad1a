// The removal of the points that nothing uses any more from the vertex's macro point, asked
// by the freeze, by the stream hooks of the topology model and on request.

#include "KyrNotYetBuilt.h"
#include "KyrVqVertex.h"

void KyrVqVertex::UnlinkUselessGeometry(KyrPoint*, unsigned char, int) {
  KYR_NOT_YET_BUILT("KyrVqVertex::UnlinkUselessGeometry");
}
