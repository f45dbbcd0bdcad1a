// The lying-on blocks of edges and vertices in the stream: the tagged form that the model-level
// block writes for each registered cell. It wait for the
// stream collection of a cell's lying-on objects and the confused edge's record.

#include "KyrNotYetBuilt.h"
#include "KyrVqEdge.h"
#include "KyrVqVertex.h"

void KyrVqEdge::StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR*, KyrOrxStream*) {
  KYR_NOT_YET_BUILT("KyrVqEdge::StreamLyingOnForLightBrepMode");
}
void KyrVqVertex::StreamLyingOnForLightBrepMode(KyrRawCollKyrULONGPTR*, KyrOrxStream*) {
  KYR_NOT_YET_BUILT("KyrVqVertex::StreamLyingOnForLightBrepMode");
}
