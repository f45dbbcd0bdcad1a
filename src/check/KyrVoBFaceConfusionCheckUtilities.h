#pragma once

class KyrCellHashTable;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSubdArrayVqCellP;
class KyrSubdOccurence;

/// The check, during a volume-of-body check, of an intersection edge between two connected
/// faces: it rebuilds the closed boundary of the zone the edge belongs to (the chain of
/// intersection edges and the common edges of the faces) and asks whether the two surfaces are
/// confused inside it. Only a boundary inside which the surfaces are not confused refuses the
/// edge.
class KyrVoBFaceConfusionCheckUtilities {
 public:
  /// 1 accepted, 0 refused. `confusedEdges` (in/out, owned by the caller) holds the model edges
  /// of the intersection edges the chain walks passed.
  static unsigned char CheckConfusionOfAdjacentFaces(KyrGeoFactory* factory,
                                                     KyrSoftwareConfiguration* configuration,
                                                     KyrSubdOccurence* a, KyrSubdOccurence* b,
                                                     KyrSubdArrayVqCellP* common,
                                                     KyrSubdOccurence* element, double tolerance,
                                                     KyrCellHashTable** confusedEdges);
};
