#pragma once

#include "KyrFilletSurfaceTypeRecognizer.h"
#include "KyrListTypes.h"

class KyrCurve;
class KyrFilletSurface;
class KyrMathPlane;
class KyrMathPoint;
class KyrPCurve;
class KyrRawColldouble;
class KyrSurface;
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
  /// The spine parameter where `spine` crosses `plane` nearest to `reference`.
  static long SpineCrossing(KyrFilletSurfaceTypeRecognizer& recognizer, KyrCurve* spine,
                            const KyrMathPlane& plane, const KyrMathPoint& reference,
                            double& parameter) {
    return recognizer.GetSpineCurveLimitParam(spine, plane, reference, parameter);
  }
  /// The two side lines of `face` for the parameter `index`.
  static long SideLines(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face, int index,
                        KyrPCurve*& line1, KyrPCurve*& line2) {
    return recognizer.ComputeSideLines(face, index, line1, line2);
  }
  /// The largest opening angle of `face` at `positions` across the parameter `index`.
  static long MaxOpeningAngle(KyrFilletSurfaceTypeRecognizer& recognizer, KyrFace* face,
                              KyrSurface* surface, int index, const KyrRawColldouble& positions,
                              double& angle) {
    return recognizer.GetMaxOpeningAngle(face, surface, index, positions, angle);
  }
};
