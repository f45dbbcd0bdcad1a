#pragma once

class KyrFace;
class KyrGeoFactory;
class KyrSoftwareConfiguration;
class KyrSubdOccurence;

/// Services of the intersection checks on the engine's intersection elements.
class KyrIntersectionCheckUtilities {
 public:
  /// Whether the intersection element `occurrence` (an intersection edge or vertex) meets
  /// `face`: 1 when it does, 2 otherwise (also for any other element or a null argument).
  static int CheckSplitByIntersection(KyrGeoFactory* factory,
                                      KyrSoftwareConfiguration* configuration,
                                      KyrSubdOccurence* occurrence, KyrFace* face);
  /// The same for an intersection edge: its model edge cloned with the face and split by it on
  /// the clones (the input cells are never changed); 2 when neither its p-curve nor its paired
  /// edge's lies on the face's surface.
  static int CheckSplitByIntersectionEdge(KyrGeoFactory* factory,
                                          KyrSoftwareConfiguration* configuration,
                                          KyrSubdOccurence* occurrence, KyrFace* face);
  /// The same for an intersection vertex: 1 when its model vertex lies in the face, its
  /// boundary counting ("SplitVertexInter" traced).
  static int CheckSplitByIntersectionVertex(KyrGeoFactory* factory,
                                            KyrSoftwareConfiguration* configuration,
                                            KyrSubdOccurence* occurrence, KyrFace* face);
};
