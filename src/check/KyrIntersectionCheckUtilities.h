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
};
