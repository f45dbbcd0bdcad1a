// The positions of the occurrences along the border of a face's confusion: the scar position
// report walked along the limits of the face's confused loops. Owed: the report needs the
// confused edge's border query and the bounding edge's scar query, and the intersection edge's
// position from the confusion border.

#include "KyrNotYetBuilt.h"
#include "KyrSubdConfusedFace.h"

void KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder(KyrSubdFace*) {
  KYR_NOT_YET_BUILT("KyrSubdConfusedFace::PositionAdjacentOnConfusionBorder");
}
