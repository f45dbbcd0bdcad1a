// The merge of the two composite volumes on either side of a skin that the recomposition of
// volumes removes: it is the merge across an internal wall.

#include "KyrSubdIntersectionSkin.h"

KyrSubdCompositeVolume* KyrSubdIntersectionSkin::MergeAcross() { return MergeVolumesAcrossWall(); }
