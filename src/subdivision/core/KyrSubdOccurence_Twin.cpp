// The occurrence on the other side of the two-sided engine objects: an intersection vertex and
// its twin, an intersection edge and its twin, a confused edge or face and its partner, a
// confusion limit edge and its flattened partner.

#include "KyrSubdConfusedEdge.h"
#include "KyrSubdConfusedFace.h"
#include "KyrSubdConfusionLimitEdge.h"
#include "KyrSubdIntersectionEdge.h"
#include "KyrSubdIntersectionVertex.h"

KyrSubdOccurence* KyrSubdIntersectionVertex::RetrieveTwinOccurence() { return GetTwin(); }
KyrSubdOccurence* KyrSubdIntersectionEdge::RetrieveTwinOccurence() { return GetInter(); }
KyrSubdOccurence* KyrSubdConfusedEdge::RetrieveTwinOccurence() { return GetConfusedEdge(); }
KyrSubdOccurence* KyrSubdConfusedFace::RetrieveTwinOccurence() { return GetConfusedFace(); }
KyrSubdOccurence* KyrSubdConfusionLimitEdge::RetrieveTwinOccurence() { return GetFlattened(); }
