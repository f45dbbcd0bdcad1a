// The positions of the occurrences along the border of a face's confusion.

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedFace.h"

void KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder(KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder");
}
