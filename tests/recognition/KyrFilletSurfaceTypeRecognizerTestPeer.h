#pragma once

#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrListTypes.h"

class KyrFilletSurface;
class KyrGMLiveFilletRadiusData;
class KyrOffsetSurface;

/// Reaches the private steps of the fillet surface-type recognizer from the tests.
class KyrFilletSurfaceTypeRecognizerTestPeer {
 public:
  /// The support faces of `face` (the offset form when `offset` is given).
  static long Supports(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face,
                       KyrFilletSurface* fillet, KyrOffsetSurface* offset, bool triTangent,
                       KyrListPtrKyrFace supports[2]) {
    return offset ? recognizer.ComputeOffsetSupportFaces(face, fillet, offset, triTangent, supports)
                  : recognizer.ComputeSupportFaces(face, fillet, triTangent, supports);
  }
  /// The logical tri-tangent recognition of `face`, without offset correction.
  static long TriTangency(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face, int direction,
                          KyrListPtrKyrFace supports[2], bool& triTangent, bool& constant,
                          bool& variable, double& angle, KyrGMLiveFilletRadiusData& radii) {
    return recognizer.RecognizeLogicalTriTangency(face, 0.0, direction, supports, triTangent,
                                                  constant, variable, 0.0, angle, radii);
  }
};
