// The lying-on blocks of edges and vertices in the stream: the tagged form that the model-level
// block writes for each registered cell, and the reader of a vertex's block. They wait for the
// stream records of the engine's confused edges and intersection vertices.

#include "KyrNotYetBuilt.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

void KyrVqEdge::StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR*, KyrOrxStream*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::StreamLyingOnForLightBrepMode");
}
void KyrVqVertex::StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR*, KyrOrxStream*) {
  KYR_NOT_YET_BUILT("KyrVqVertex::StreamLyingOnForLightBrepMode");
}
void KyrVqVertex::UnStreamLyingOn(unsigned int, KyrOrxStream&, unsigned char) {
  KYR_NOT_YET_BUILT("KyrVqVertex::UnStreamLyingOn");
}
