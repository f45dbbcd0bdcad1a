// The merge across a removed skin that the recomposition of volumes asks of the skin.

#include "KyrSubdIntersectionSkin.h"

// The composite volume made by merging the two composite volumes around the skin is the one
// the merge across a wall answers: it lies on both sides of the skin afterwards.
KyrSubdCompositeVolume* KyrSubdIntersectionSkin::MergeAcross() { return MergeVolumesAcrossWall(); }
