#pragma once

class KyrFace;
class KyrGeoFactory;
class KyrSoftwareConfiguration;

/// Services of the direct-edit layer about faces.
class KyrTessformServices {
 public:
  /// Whether the two faces are geometrically the same face (the face-editing journal
  /// utilities' equality).
  static bool AreVisuallyIdenticalFaces(KyrFace* first, KyrFace* second, KyrGeoFactory* factory,
                                        KyrSoftwareConfiguration* configuration);
};
