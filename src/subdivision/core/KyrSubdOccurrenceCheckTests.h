#pragma once

// Tests that the geometric intersection check of two occurrences asks of an intersection
// element it would otherwise report: whether the element is the expected contact of two
// adjacent occurrences after all.

#include "KyrSubdTypes.h"

class KyrCellHashTable;
class KyrGeoFactory;
class KyrOrxHashTableWithAssoc;
class KyrOrxVoBOptionControl;
class KyrSoftwareConfiguration;
class KyrSubdArrayVqCellP;
class KyrSubdIntersectionEdge;
class KyrSubdOccurence;

/// TRUE when every boundary edge of `confusedFace` stands for one of the `common` cells (and
/// it has at least one): the confused face lies on the common edges of two adjacent faces.
/// Writes "ConfusedFaceOnCommonEdge" and a line end to the trace output when TRUE; FALSE
/// otherwise. A missing argument is the engine internal error 0x2000d.
KyrSubdBoolean KyrSubdConfusedFaceOnCommonEdgeTest(KyrSubdOccurence* confusedFace,
                                                   KyrSubdArrayVqCellP* common);
/// TRUE when the edge and its paired intersection lie apart, as an intersection found within
/// too large a tolerance does: no extremity point of the edge comes within `resolution` of an
/// extremity point of its pair. FALSE when the pair is missing, dead or held by a container, or when an
/// extremity has no point. A missing edge is the engine internal error 0x2000d.
KyrSubdBoolean KyrSubdIntersectionEdgeTooLargeTest(KyrSubdIntersectionEdge* edge,
                                                   double resolution);
/// TRUE when the faces adjacent along the intersection edge `element` of `occurrence` and
/// `other` are confused along it (the surface/surface confusion operator); the accepted
/// implementation edges go into `cache`, made when null.
KyrSubdBoolean KyrSubdFaceConfusionTest(KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration,
                                        KyrSubdOccurence* occurrence, KyrSubdOccurence* other,
                                        KyrSubdArrayVqCellP* common, KyrSubdOccurence* element,
                                        double resolution, KyrCellHashTable*& cache);
/// TRUE when `element` of `occurrence` and `other` is the collision of their older cells found
/// in `olderCollisions`; UNSET when neither cell has an older cell other than itself.
KyrSubdBoolean KyrSubdOlderCollisionTest(KyrGeoFactory* factory,
                                         KyrSoftwareConfiguration* configuration,
                                         KyrSubdOccurence* element, KyrSubdOccurence* occurrence,
                                         KyrSubdOccurence* other,
                                         KyrOrxHashTableWithAssoc* olderCollisions);
/// TRUE when the caller's options accept `element` of `occurrence` and `other`; FALSE or UNSET
/// otherwise.
KyrSubdBoolean KyrSubdOptionTest(KyrSubdOccurence* element, KyrSubdOccurence* occurrence,
                                 KyrSubdOccurence* other, KyrOrxVoBOptionControl* options);
